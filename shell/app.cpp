#include "shell/app.h"

#include <cstdlib>

namespace {
Application& Instance() {
    static Application app;
    return app;
}
}  // namespace

Application& App() { return Instance(); }

void ResetApp(plat::Platform platform) {
    Application& app = Instance();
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
