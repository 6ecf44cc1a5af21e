#include "program/main_window.h"
#include "program/reset_app.h"
#include "shell/app.h"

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
