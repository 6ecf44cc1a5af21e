#include "shell/app.h"

#include <cstdlib>

#include "graphics/graphics_state.h"
#include "screens/shared_resources.h"
#include "sound/sound_state.h"

namespace {
Application& Instance() {
    static Application app;
    return app;
}
}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application& App() { return Instance(); }

void ResetApp(plat::Platform platform) {
    Application& app = Instance();
    // The shared sounds go while the audio service they were loaded into
    // is still there.
    app.screenResources.reset();
    app.platform = std::move(platform);
    ResetGraphics(app.platform.text.get());
    ResetSound(app.platform.audio.get());
    app.terminate = [](int exitCode) { std::exit(exitCode); };
    app.newGameNeeded = false;
    app.productPageAddress = Application::kProductPage;
    app.referralPageAddress = Application::kReferralPage;
    app.scoreServerAddress = Application::kScoreServer;
}

void FatalExit(const std::string& caption, const std::string& text, int exitCode) {
    Application& app = App();
    if (app.platform.video) app.video().ShowMessageBox(caption, text);
    if (app.terminate) app.terminate(exitCode);
    std::exit(exitCode);
}
