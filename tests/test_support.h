#pragma once
#include <stdexcept>
#include <string>

#include "platform/fake/fake_platform.h"
#include "shell/app.h"

// Thrown in place of ending the process when code under test hits a fatal
// start-up failure.
struct FatalExitCalled : std::runtime_error {
    int exitCode;
    explicit FatalExitCalled(int code) : std::runtime_error("fatal exit"), exitCode(code) {}
};

// Resets the application object onto fresh fakes and makes FatalExit throw.
// Returns typed access to the fakes.
plat::FakePlatform UseFakePlatform();

// A fresh empty folder under the system's temporary folder, for file tests.
std::string MakeTempDir();
