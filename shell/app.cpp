/*
 * Holds the one Application object, made at the first call of App, and provides its reset and the
 * fatal exit. ResetApplication has to install a platform before the service accessors are used,
 * while FatalExit also copes with having no video service.
 */
#include "shell/app.h"

#include <cstdlib>

namespace {
Application& Instance() {
    static Application app;
    return app;
}
}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application& App() { return Instance(); }

void ResetApplication(plat::Platform platform) {
    Application& app = Instance();
    app.platform = std::move(platform);
    app.terminate = [](int exitCode) { std::exit(exitCode); };
    app.newGameNeeded = false;
    app.productPageAddress = Application::kProductPage;
    app.referralPageAddress = Application::kReferralPage;
    app.scoreServerAddress = Application::kScoreServer;
    app.settingsFolder.clear();
}

void FatalExit(const std::string& caption, const std::string& text, int exitCode) {
    Application& app = App();
    if (app.platform.video) app.video().ShowMessageBox(caption, text);
    if (app.terminate) app.terminate(exitCode);
    // Reached when terminate is empty or returns, which keeps the noreturn promise; a terminate
    // that throws leaves before this.
    std::exit(exitCode);
}
