/*
 * Puts the application object on fake services for a test and offers small helpers for folders,
 * bitmaps and clips. UseFakePlatform goes through UseFakePlatformWith, which resets the
 * application and makes a fatal exit throw FatalExitCalled. A test calls one of them before the
 * code it checks, then watches the returned fakes.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include "graphics/clip.h"
#include "program/reset_app.h"

#include <cstdlib>
#include <filesystem>
#include <random>

plat::FakePlatform UseFakePlatform() { return UseFakePlatformWith(nullptr, nullptr); }

plat::FakePlatform UseFakePlatformWith(std::unique_ptr<plat::TextRasterizer> text, std::unique_ptr<plat::Audio> audio) {
    plat::FakePlatform fake = plat::MakeFakePlatform();
    // The typed pointers are copied before the platform is moved into the application object.
    // Where a real service replaces a fake, the pointer in the view becomes null, since that fake
    // is no longer in use.
    plat::FakePlatform view{fake.video, fake.text, fake.audio, {}};
    if (text) fake.platform.text = std::move(text), view.text = nullptr;
    if (audio) fake.platform.audio = std::move(audio), view.audio = nullptr;
    ResetApp(std::move(fake.platform));
    App().terminate = [](int code) { throw FatalExitCalled(code); };
    return view;
}

std::string MakeTempDir() {
#ifdef _WIN32
    // No mkdtemp: a random name, taken only if the folder did not exist.
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = std::filesystem::temp_directory_path() / ("quarkfall-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) return path.generic_string();
    }
    return {};
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "quarkfall-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in place, so pattern has to be a
    // writable buffer; failure gives an empty string.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
#endif
}

std::string RuntimeDir() { return QF_RUNTIME_DIR; }

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
    // A destructor must not throw, so a failed change back is ignored through the error code.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::unique_ptr<OBitmap> SolidBitmap(int width, int height, int colour) {
    auto bitmap = std::make_unique<OBitmap>();
    bitmap->Create(width, height, colour);
    return bitmap;
}

OClip* SolidClip(int width, int height, int colour) {
    auto* clip = new OClip;
    clip->AddFrame(SolidBitmap(width, height, colour));
    return clip;
}

void ExpectSystemReason(const std::string& reason, const std::string& posixWords) {
#ifdef _WIN32
    static_cast<void>(posixWords);
    EXPECT_FALSE(reason.empty());
#else
    EXPECT_EQ(reason, posixWords);
#endif
}
