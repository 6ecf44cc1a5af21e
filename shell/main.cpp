/*
 * Installs the platform, then runs the window and destroys it before resetting.
 */
#include "shell/app.h"
#include "shell/main_window.h"

int main() {
    ResetApp(plat::MakeSystemPlatform());
    int exitCode;
    {
        OMainWindow window;
        exitCode = RunQuarkfall(window);
    }
    ResetApp({});
    return exitCode;
}
