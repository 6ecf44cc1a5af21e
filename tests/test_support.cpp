#include "test_support.h"

#include "graphics/clip.h"
#include "program/reset_app.h"

#include <cstdlib>
#include <filesystem>

plat::FakePlatform UseFakePlatform() { return UseFakePlatformWith(nullptr, nullptr); }

plat::FakePlatform UseFakePlatformWith(std::unique_ptr<plat::TextRasterizer> text,
                                       std::unique_ptr<plat::Audio> audio) {
    plat::FakePlatform fake = plat::MakeFakePlatform();
    plat::FakePlatform view{fake.video, fake.text, fake.audio, {}};
    if (text) fake.platform.text = std::move(text), view.text = nullptr;
    if (audio) fake.platform.audio = std::move(audio), view.audio = nullptr;
    ResetApp(std::move(fake.platform));
    App().terminate = [](int code) { throw FatalExitCalled(code); };
    return view;
}

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quarkfall-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string RuntimeDir() { return QF_RUNTIME_DIR; }

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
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
