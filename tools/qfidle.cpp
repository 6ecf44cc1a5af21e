// qfidle [--present PIXELS]
//
// The game's window and frame loop with nothing of the game in them: the
// same platform backend, the same 800 x 600 borderless window and the same
// tick interval, and each tick presents PIXELS pixels (default 0, none) of a
// 24-bit picture in six rectangles that move by a pixel a tick, as the dirty
// redraw of a playing field does. What this costs is the part of the game's
// CPU figures that no drawing or game rule can lower on the machine at hand;
// tools/running_figures.sh measures it as the screens "loop" and
// "loop-present". The window's title is "3D Quarkfall frame loop"; closing it
// (or a Quit event) ends the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "program/main_window.h"
#include "program/reset_app.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kParts = 6;

class OIdleWindow : public OWindow {
public:
    explicit OIdleWindow(int pixels) : pixels_(pixels) {}

    bool OnCreate() override {
        if (!picture_.Create(kWidth, kHeight, 0x202830)) return false;
        // A picture that is not one colour, so that nothing along the way
        // could pass it on more cheaply than the game's own pictures.
        std::uint8_t* bits = picture_.Bits();
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth * 3; ++column)
                bits[row * picture_.Stride() + column] = static_cast<std::uint8_t>(row * 3 + column * 7);
        return true;
    }

    void OnTick(int /*elapsed*/) override {
        if (pixels_ <= 0) return;
        // Six rectangles 120 wide in two rows of three, tall enough together
        // for the pixels asked for; they shift right by a pixel a tick.
        constexpr int kPartWidth = 120;
        const int height = std::min(kHeight / 2, (pixels_ + kParts * kPartWidth - 1) / (kParts * kPartWidth));
        const int shift = static_cast<int>(ticks_++ % 40);
        parts_.clear();
        for (int part = 0; part < kParts; ++part) {
            const int left = 60 + (part % 3) * 240 + shift;
            const int top = 40 + (part / 3) * (kHeight / 2);
            parts_.push_back({left, top, left + kPartWidth, top + height});
        }
        PresentParts(&picture_, (shift % 2) - 1, 0, parts_);
    }

    void OnKeyDown(int key, int /*modifiers*/) override {
        if (key == plat::vk::Escape) Close();
    }

private:
    int pixels_;
    unsigned ticks_ = 0;
    OBitmap picture_;
    std::vector<ORect> parts_;
};

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--present PIXELS]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int pixels = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--present") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (!end || *end || value < 0 || value > kWidth * kHeight) return Usage(argv[0]);
            pixels = static_cast<int>(value);
        } else {
            return Usage(argv[0]);
        }
    }
    ResetApp(plat::MakeSystemPlatform());
    int exitCode = 0;
    {
        OIdleWindow window(pixels);
        window.backgroundColour = OMainWindow::kBackgroundColour;
        window.noCaption = true;
        window.fixedSize = true;
        if (window.Create("3D Quarkfall frame loop", kWidth, kHeight, 1)) {
            window.SetFrameInterval(OMainWindow::kFrameInterval);
            window.Show();
            exitCode = window.Run();
        }
    }
    ResetApp({});
    return exitCode;
}
