#include "shell/app.h"

#include <cstdlib>

#include "screens/shared_resources.h"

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
    app.sharedSoundVoice = -1;
    app.textStyle = TextStyle{};
    app.terminate = [](int exitCode) { std::exit(exitCode); };
    app.caretBlinkTime = 0;
}

void FatalExit(const std::string& caption, const std::string& text, int exitCode) {
    Application& app = App();
    if (app.platform.video) app.video().ShowMessageBox(caption, text);
    if (app.terminate) app.terminate(exitCode);
    std::exit(exitCode);
}
