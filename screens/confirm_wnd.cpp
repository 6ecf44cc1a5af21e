// Layouts of the three questions. W and H are the dialog's size, w( ) and
// h( ) a clip's; buttons at depth -4, captions at -10:
//
//   exit       yes (button 0) 10, 95       no (button 1) 85, 112     web (button 3) 178, 95
//              bg 59 yes + (15, 50)        bg 58 no + (25, 40)       bg 53 web + (15, 33)
//              title bg 27 at 19, 15
//   restart    yes 25, H - h - 30          no W - w - 30, H - h - 30
//              bg 59 47, H - h(yes) + 20   bg 58 W - w(no), H - h(no) + 7
//              title bg 28 10 left of centre, at y 12
//   clear      yes w(left edge) + 15,      no x(right edge) - w - 15 - w(right edge),
//              on the bottom edge          on the bottom edge
//              bg 59 yes + (20, 50)        bg 58 no + (25, 40)
//              title bg 29 just under the top edge
#include "screens/confirm_wnd.h"

#include "screens/screen_clips.h"
#include "shell/app.h"
#include "shell/window.h"

namespace {

constexpr double kButtonDepth = -4;
constexpr double kCaptionDepth = -10;
constexpr int kYesCaption = 59, kNoCaption = 58;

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
    if (yesButton) yesButton->SetPosition(10, 95, kButtonDepth);
    if (noButton) noButton->SetPosition(85, 112, kButtonDepth);
    web->SetPosition(178, 95, kButtonDepth);
    AddPicture(*this, kNoCaption, X(noButton) + 25, Y(noButton) + 40, kCaptionDepth);
    AddPicture(*this, kYesCaption, X(yesButton) + 15, Y(yesButton) + 50, kCaptionDepth);
    AddPicture(*this, 53, web->x + 15, web->y + 33, kCaptionDepth);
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
    AddPicture(*this, kNoCaption, width - W(noButton), height - H(noButton) + 7, kCaptionDepth);
    AddPicture(*this, kYesCaption, 47, height - H(yesButton) + 20, kCaptionDepth);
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
    AddPicture(*this, kNoCaption, X(no) + 25, Y(no) + 40, kCaptionDepth);
    AddPicture(*this, kYesCaption, X(yes) + 20, Y(yes) + 50, kCaptionDepth);
    if (titleClip) titleClip->y = H(framePieces[kTopEdge]);
    SortByDepth();
    return true;
}
