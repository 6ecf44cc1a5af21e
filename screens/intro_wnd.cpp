/*
 * Shows a picture and a version line until time runs out, a key is pressed or the left button is
 * released, then hands the window to the next screen. The constructor puts both clips on the draw
 * list, and Open restarts the clock that Tick advances. Each way out goes through Close, which
 * closes this screen first, then resizes the window and opens the next screen on the same
 * current-screen variable.
 */
#include "screens/intro_wnd.h"

#include <memory>

#include "screens/screen_clips.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr const char* kPictureFile = "clp/i1.clp";
// The version line: dark blue 11-point Arial, left-aligned, at the picture's
// lower left, in front of everything.
constexpr int kVersionX = 13, kVersionY = 350;
constexpr int kVersionWidth = 150, kVersionHeight = 100;
constexpr double kVersionDepth = -1000;
constexpr const char* kVersionText = "Version 1.2 \n";

}  // namespace

std::string IntroVersionLine() {
    // The trailing newline goes first, then the space before it, which leaves "Version 1.2"; the
    // space inside the line stays because the loop stops at the 2.
    std::string line = kVersionText;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    return line;
}

AIntroWnd::AIntroWnd(OWindow* owner, int left, int top, int w, int h, OEngine* nextScreen)
    : OEngine(owner, left, top, w, h), nextScreen_(nextScreen) {
    auto image = std::make_unique<OClip>();
    if (!image->Load(kPictureFile)) FatalExit("", "File i1.clp not found!!!", kExitFileMissing);
    // Done while image still owns the clip: the move into AddToScreen below leaves it empty.
    SetFramesTransparentColour(*image, kPictureKey);

    auto version = std::make_unique<AClipText>(nullptr, 0, 0, kVersionWidth, kVersionHeight);
    version->shadow = false;
    version->Clear();
    version->style = TextStyle::Make(0x000037, 0xFFFFFF, 0, 11, "Arial");
    version->SetPosition(kVersionX, kVersionY, kVersionDepth);
    version->Write(kVersionText, AClipText::kLeft, 0);

    picture = AddToScreen(*this, std::move(image));
    versionLine = AddToScreen(*this, std::move(version));
    if (versionLine) ShowClip(versionLine, true);
}

void AIntroWnd::Open(OEngine** currentScreen) {
    elapsed = 0;
    OEngine::Open(currentScreen);
}

int AIntroWnd::Tick(int elapsedMs) {
    elapsed += elapsedMs;
    // Exactly 5000 still counts as showing: 4990 plus a tick of 16 gives 5006 and closes.
    if (elapsed <= kShowMs) return OEngine::Tick(elapsedMs);
    Close(0);
    elapsed = 0;
    return 0;
}

OClipControl* AIntroWnd::OnLButtonUp(int, int) {
    Close(0);
    return nullptr;
}

void AIntroWnd::OnKeyDown(int key, int modifiers) {
    Close(0);
    OEngine::OnKeyDown(key, modifiers);
}

// The intro has no screen under it: the next screen takes the window alone.
void AIntroWnd::Close(int result) {
    if (!backBuffer) return;  // not open
    // Read before the base class closes, because the next screen is opened on this same variable.
    OEngine** currentScreen = currentScreenVariable;
    if (currentScreen) *currentScreen = nullptr;
    OEngine::Close(result);
    if (!nextScreen_ || !window) return;
    int desktopWidth = 0, desktopHeight = 0;
    window->GetScreenSize(desktopWidth, desktopHeight);
    // Half the space left over goes on each side: a 640 by 480 screen on a 1024 by 768 desktop
    // lands at 192, 144.
    window->MoveTo((desktopWidth - nextScreen_->width) / 2, (desktopHeight - nextScreen_->height) / 2,
                   nextScreen_->width, nextScreen_->height);
    nextScreen_->Open(currentScreen);
}
