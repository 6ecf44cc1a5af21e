#include "screens/help_wnd.h"

#include <algorithm>

#include "platform/events.h"
#include "screens/screen_clips.h"

namespace {

// The text box and its style: the dialogs' background behind dark blue.
constexpr int kTextX = 20;
constexpr int kTextWidth = 480;
constexpr int kTextHeight = 390;
constexpr double kTextDepth = -8;
constexpr int kTextColour = 0x00009B;
constexpr int kTextBackground = 0xA4A4FC;
constexpr int kTextSize = 11;
// The close button wears the neutral plate of every other dialog's Close
// (its caption names it), not the top ten's star.
constexpr int kCloseButtonClip = 1;
constexpr double kCloseCaptionY = 460;

}  // namespace

AHelpWnd::AHelpWnd(OWindow* owner, int left, int top, int w, int h) : AFramedWnd(owner, left, top, w, h) {
    text = new AClipText(nullptr, kTextX, 0, kTextWidth, kTextHeight);
}

// The text is the draw list's once laid out; before that it is still ours.
AHelpWnd::~AHelpWnd() {
    const bool placed =
        std::any_of(drawList.begin(), drawList.end(), [this](const auto& c) { return c.get() == text; });
    if (!placed) delete text;
}

bool AHelpWnd::BuildLayout() {
    titleClip = CopyBackground(21).release();
    closeButton = acceptControl = CopyButton(kCloseButtonClip).release();
    AFramedWnd::BuildLayout();
    closeButton = acceptControl;
    if (titleClip) titleClip->y = 20;
    if (closeButton) closeButton->SetPosition(500, 420, -10);

    auto side = CopyBackground(49);
    auto previous = CopyButton(12);
    auto next = CopyButton(13);
    previous->SetPosition(510, 0, -4);
    next->SetPosition(510, 0, -4);
    previousButton = AddControlToScreen(*this, std::move(previous));
    nextButton = AddControlToScreen(*this, std::move(next));
    sidePicture = AddToScreen(*this, std::move(side));
    // The caption under the close button, in the plate's clear band 40
    // pixels below its top, as under the other Close buttons.
    cornerPicture = AddPicture(*this, 56, 515, kCloseCaptionY, -15);

    SortByDepth();
    TypesetPage();
    AddClip(text);
    lastPage = text->pageCount;
    return true;
}

void AHelpWnd::TypesetPage() {
    text->Clear();
    const double top = titleClip ? titleClip->y + titleClip->height + 5 : 5;
    text->SetPosition(kTextX, top, kTextDepth);
    text->SetBox(kTextWidth, kTextHeight);
    text->style = TextStyle::Make(kTextColour, kTextBackground, 0, kTextSize, "Arial");
    text->shadow = false;
    text->penX = 0;
    text->Write(HelpText(), AClipText::kJustify, page);
}

void AHelpWnd::ShowPageButtons() {
    if (previousButton) ShowClip(previousButton, page > 0);
    if (nextButton) ShowClip(nextButton, page != lastPage);
}

void AHelpWnd::TurnTo(int newPage) {
    page = std::clamp(newPage, 0, lastPage);
    TypesetPage();
    ShowPageButtons();
    Redraw();
}

void AHelpWnd::Open(OEngine** currentScreen) {
    page = 0;
    TypesetPage();
    if (sidePicture) sidePicture->SetPosition(500, 355, 0);
    if (previousButton) previousButton->SetPosition(510, 200, -5);
    if (nextButton) nextButton->SetPosition(510, 240, -5);
    text->SetFrame(0);
    ShowPageButtons();
    AFramedWnd::Open(currentScreen);
}

void AHelpWnd::OnControl(OClipControl* control) {
    if (control && control == previousButton)
        TurnTo(page - 1);
    else if (control && control == nextButton)
        TurnTo(page + 1);
    AFramedWnd::OnControl(control);
}

void AHelpWnd::OnKeyDown(int key, int modifiers) {
    using namespace plat::vk;
    if ((key == Up || key == PageUp) && previousButton && previousButton->visible)
        TurnTo(page - 1);
    else if ((key == Down || key == PageDown) && nextButton && nextButton->visible)
        TurnTo(page + 1);
    page = std::clamp(page, 0, lastPage);
    ShowPageButtons();
    AFramedWnd::OnKeyDown(key, modifiers);
}
