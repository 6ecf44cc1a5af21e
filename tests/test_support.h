#pragma once
#include <memory>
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
// The same, with a real text or audio service in place of the fake one where
// one is given (its typed access is then null).
plat::FakePlatform UseFakePlatformWith(std::unique_ptr<plat::TextRasterizer> text, std::unique_ptr<plat::Audio> audio);

// A fresh empty folder under the system's temporary folder, for file tests.
std::string MakeTempDir();

// The build's runtime folder (clp/, wav/, quarkfall.cfg made by qfassets).
std::string RuntimeDir();

// Runs the rest of a scope in another working directory, as the game runs
// in its runtime folder, and goes back at its end.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::string& path);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::string previous_;
};

class OBitmap;
class OClip;
// A bitmap of one colour.
std::unique_ptr<OBitmap> SolidBitmap(int width, int height, int colour);
// A new clip with one frame of one colour (the caller owns it until a screen takes it).
OClip* SolidClip(int width, int height, int colour);

// Checks why a file call failed, as the system words it. The tests name the
// POSIX words; Windows words its reasons its own way (and in the user's
// language), so there the reason need only be given.
void ExpectSystemReason(const std::string& reason, const std::string& posixWords);
