// Layouts of the three questions. W and H are the dialog's size, w( ) and
// h( ) a clip's; buttons at depth -4, captions at -10:
//
//   exit       yes (button 0), no (button 1), web (button 3) centred on x 55,
//              150 and 245, their middles on y 126; captions bg 59, bg 58,
//              bg 53 centred under them at y 144
//              title bg 27 at 19, 15
//   restart    yes 25, H - h - 30          no W - w - 30, on yes's middle line
//              title bg 28 10 left of centre, at y 12
//   clear      yes w(left edge) + 15,      no x(right edge) - w - 15 - w(right edge),
//              on the bottom edge          on yes's middle line
//              title bg 29 just under the top edge
//   restart and clear: captions bg 59, bg 58 centred under their buttons,
//   18 below the middle line
#include "screens/confirm_wnd.h"

#include "screens/screen_clips.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr double kButtonDepth = -4;
constexpr double kCaptionDepth = -10;
constexpr int kYesCaption = 59, kNoCaption = 58;
// Button rows: every button's middle on one line, every caption centred
// under its button on one line this far below it (under the tallest gem).
constexpr double kCaptionBelowMiddle = 18;
constexpr double kExitColumns[3] = {55, 150, 245}, kExitMiddle = 126, kExitCaptions = 144;

// Sets the dialog's yes and no buttons and title before its base layout.
void SetQuestion(AFramedWnd& dialog, int title) {
    dialog.titleClip = CopyBackground(title).release();
    dialog.acceptControl = CopyButton(0).release();
    dialog.cancelControl = CopyButton(1).release();
}

double X(const OClip* clip) { return clip ? clip->x : 0; }
double Y(const OClip* clip) { return clip ? clip->y : 0; }
int W(const OClip* clip) { return clip ? clip->width : 0; }
int H(const OClip* clip) { return clip ? clip->height : 0; }

}  // namespace

bool AExitWnd::BuildLayout() {
    SetQuestion(*this, 27);
    auto web = CopyButton(3);
    AFramedWnd::BuildLayout();
    yesButton = acceptControl;
    noButton = cancelControl;
    // Three evenly spaced columns, the buttons on one middle line and the
    // captions on one line under the tallest.
    if (yesButton) yesButton->SetPosition(kExitColumns[0] - W(yesButton) / 2, 95, kButtonDepth);
    if (noButton) noButton->SetPosition(kExitColumns[1] - W(noButton) / 2, 95, kButtonDepth);
    web->SetPosition(kExitColumns[2] - web->width / 2, 95, kButtonDepth);
    OClip* noCaption = AddPicture(*this, kNoCaption, 0, 0, kCaptionDepth);
    OClip* yesCaption = AddPicture(*this, kYesCaption, 0, 0, kCaptionDepth);
    OClip* webCaption = AddPicture(*this, 53, 0, 0, kCaptionDepth);
    AlignButtonRow({{yesButton, yesCaption}, {noButton, noCaption}, {web.get(), webCaption}}, kExitMiddle,
                   kExitCaptions);
    webButton = AddControlToScreen(*this, std::move(web));
    if (titleClip) titleClip->SetPosition(19, 15);
    SortByDepth();
    return true;
}

// The web button leaves the dialog open: the window closes under it.
void AExitWnd::OnControl(OClipControl* control) {
    if (control && control == webButton) {
        App().video().OpenWebAddress(App().referralPageAddress);
        if (window) window->Close();
        return;
    }
    AFramedWnd::OnControl(control);
}

bool ARestartWnd::BuildLayout() {
    SetQuestion(*this, 28);
    AFramedWnd::BuildLayout();
    yesButton = acceptControl;
    noButton = cancelControl;
    if (yesButton) yesButton->SetPosition(25, height - H(yesButton) - 30, kButtonDepth);
    if (noButton) noButton->SetPosition(width - W(noButton) - 30, height - H(noButton) - 30, kButtonDepth);
    if (titleClip) titleClip->SetPosition(titleClip->x - 10, 12);
    OClip* noCaption = AddPicture(*this, kNoCaption, 0, 0, kCaptionDepth);
    OClip* yesCaption = AddPicture(*this, kYesCaption, 0, 0, kCaptionDepth);
    const double middle = Y(yesButton) + H(yesButton) / 2;
    AlignButtonRow({{yesButton, yesCaption}, {noButton, noCaption}}, middle, middle + kCaptionBelowMiddle);
    SortByDepth();
    return true;
}

void ARestartWnd::OnAccept() {
    Close(0);
    App().newGameNeeded = true;
}

void ARestartWnd::OnCancel() {
    App().newGameNeeded = false;
    Close(1);
}

bool AClearTop10Wnd::BuildLayout() {
    SetQuestion(*this, 29);
    AFramedWnd::BuildLayout();
    const OClip* left = framePieces[kLeftEdge];
    const OClip* right = framePieces[kRightEdge];
    const OClip* bottom = framePieces[kBottomEdge];
    OClipButton* yes = acceptControl;
    OClipButton* no = cancelControl;
    if (yes) yes->SetPosition(W(left) + 15, Y(bottom) - H(yes), kButtonDepth);
    if (no) no->SetPosition(X(right) - W(no) - 15 - W(right), Y(bottom) - H(no), kButtonDepth);
    OClip* noCaption = AddPicture(*this, kNoCaption, 0, 0, kCaptionDepth);
    OClip* yesCaption = AddPicture(*this, kYesCaption, 0, 0, kCaptionDepth);
    const double middle = Y(yes) + H(yes) / 2;
    AlignButtonRow({{yes, yesCaption}, {no, noCaption}}, middle, middle + kCaptionBelowMiddle);
    if (titleClip) titleClip->y = H(framePieces[kTopEdge]);
    SortByDepth();
    return true;
}
