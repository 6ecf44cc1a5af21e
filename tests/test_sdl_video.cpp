#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backends.h"
#include "test_support.h"

// The SDL window on SDL's dummy video driver: a real SDL window without a
// display. The driver can save every window update as a BMP file, which lets
// these tests see what reached the window.

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SdlVideoTest : public testing::Test {
protected:
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<plat::Video> video = plat::MakeSdlVideo();

    bool Create(int width = 64, int height = 48, int background = 0x102030) {
        plat::WindowDesc desc;
        desc.title = "3D Quarkfall";
        desc.width = width;
        desc.height = height;
        desc.backgroundColour = background;
        return video->CreateWindow(desc);
    }
    void Drain() {
        plat::Event event;
        while (video->PollEvent(event)) {}
    }
};

// The pixels of the newest frame the dummy driver saved in `dir`, as
// 0xRRGGBB, top-down. The driver writes 24-bit bottom-up BMP files.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool ReadNewestFrame(const std::string& dir, Frame& frame) {
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".bmp" && entry.path().filename() > newest.filename()) newest = entry.path();
    if (newest.empty()) return false;
    std::ifstream in(newest, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 54) return false;
    auto le32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                         (bytes[at + 3] << 24));
    };
    const std::size_t offset = le32(10);
    frame.width = le32(18);
    frame.height = le32(22);
    const int bpp = bytes[28];
    if (bpp != 24 && bpp != 32) return false;
    const int bytesPerPixel = bpp / 8;
    const std::size_t stride = (static_cast<std::size_t>(frame.width) * bytesPerPixel + 3) & ~std::size_t{3};
    if (bytes.size() < offset + stride * frame.height) return false;
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const unsigned char* p = &bytes[offset + (frame.height - 1 - y) * stride + x * bytesPerPixel];
            frame.pixels[static_cast<std::size_t>(y) * frame.width + x] = p[0] | (p[1] << 8) | (p[2] << 16);
        }
    return true;
}

TEST_F(SdlVideoTest, PresentShowsOnlyTheGivenRectangleOverTheBackground) {
    const std::string dir = MakeTempDir();
    const std::filesystem::path oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir);  // the driver saves frames in the working folder
    ScopedEnv save{"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"};

    ASSERT_TRUE(Create(64, 48, 0x102030));
    // A 20 x 10 image: left half 0xC08040, right half 0x4080C0, bottom-up BGR.
    const int width = 20, height = 10, stride = 60;
    std::vector<std::uint8_t> bits(stride * height);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const std::uint32_t c = col < 10 ? 0xC08040 : 0x4080C0;
            std::uint8_t* p = &bits[(height - 1 - row) * stride + col * 3];
            p[0] = c & 0xFF;
            p[1] = (c >> 8) & 0xFF;
            p[2] = c >> 16;
        }
    // Columns 5..14, rows 2..7 of the image, with the image placed at (30, 4).
    video->Present({bits.data(), width, height, stride}, 30, 4, {5, 2, 15, 8});

    Frame frame;
    const bool read = ReadNewestFrame(dir, frame);
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(read);
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint32_t want = 0x102030;
            if (x >= 35 && x < 45 && y >= 6 && y < 12) want = x < 40 ? 0xC08040 : 0x4080C0;
            ASSERT_EQ(frame.At(x, y), want) << "window pixel " << x << "," << y;
        }
}

TEST_F(SdlVideoTest, WindowIsMadeOnceAndResizedByMove) {
    ASSERT_TRUE(Create(800, 600));
    EXPECT_FALSE(Create(800, 600));  // there is one window
    int width = 0, height = 0;
    video->GetClientSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    Drain();

    video->MoveWindow(10, 20, 400, 300);
    video->GetClientSize(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    // The size change is pending: waiting returns at once and leaves it queued.
    const std::uint32_t before = video->NowMs();
    video->WaitForEvent(5000);
    EXPECT_LT(video->NowMs() - before, 2000u);
    bool resized = false;
    plat::Event event;
    while (video->PollEvent(event)) resized = resized || event.type == plat::EventType::Resized;
    EXPECT_TRUE(resized);

    // Presenting a full 800 x 600 image into the smaller window is clipped to it.
    std::vector<std::uint8_t> bits(800 * 3 * 600, 0x7F);
    video->Present({bits.data(), 800, 600, 800 * 3}, 0, 0, {0, 0, 800, 600});
    video->Present({bits.data(), 800, 600, 800 * 3}, -100, 250, {0, 0, 800, 600});
}

TEST_F(SdlVideoTest, WaitForEventSleepsUntilTheTimeout) {
    ASSERT_TRUE(Create());
    Drain();
    const std::uint32_t before = video->NowMs();
    video->WaitForEvent(60);
    EXPECT_GE(video->NowMs() - before, 55u);
}

TEST(SdlVideo, MessageBoxWithoutADisplayGoesToStandardError) {
    ScopedEnv noX{"DISPLAY", nullptr};
    ScopedEnv noWayland{"WAYLAND_DISPLAY", nullptr};
    std::unique_ptr<plat::Video> video = plat::MakeSdlVideo();
    testing::internal::CaptureStderr();
    video->ShowMessageBox("Error", "Can't create window");
    video->ShowMessageBox("", "Caf\xE9 closed");  // Latin-1 text, no caption
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Can't create window\nCaf\xC3\xA9 closed\n");
}

// After a failed start the shell still shows a message and shuts down:
// every call must be safe without a window.
TEST(SdlVideo, CreatingTheWindowFailsCleanlyWithoutADisplay) {
    ScopedEnv x11{"SDL_VIDEODRIVER", "x11"};
    ScopedEnv noX{"DISPLAY", nullptr};
    std::unique_ptr<plat::Video> video = plat::MakeSdlVideo();
    plat::WindowDesc desc;
    desc.title = "3D Quarkfall";
    EXPECT_FALSE(video->CreateWindow(desc));
    int width = -1, height = -1;
    video->GetClientSize(width, height);
    EXPECT_EQ(width, 0);
    video->GetDesktopSize(width, height);
    EXPECT_EQ(width, 0);
    video->GetCursorPos(width, height);
    EXPECT_FALSE(video->IsForeground());
    plat::Event event;
    EXPECT_FALSE(video->PollEvent(event));
    video->WaitForEvent(5);
    EXPECT_TRUE(video->ClipboardText().empty());
    std::vector<std::uint8_t> bits(4 * 3 * 4);
    video->Present({bits.data(), 4, 4, 12}, 0, 0, {0, 0, 4, 4});
    video->ShowCursor(false);
    video->ShowCursor(true);
    video->MoveWindow(0, 0, 800, 600);
    video->Minimize(false);
    video->ShowWindow();
    video->DestroyWindow();
}

}  // namespace
