#pragma once
#include "screens/framed_wnd.h"

// The three yes/no questions. In each the yes button is the accept control
// and the no button the cancel control, so Enter answers yes and Escape no.

// "Quit the game?", opened by the game screen's exit button.
//
//   answer               effect
//   yes, Enter           close with 0 (the game screen then closes the window)
//   no, Escape           close with 1
//   web button           the referral page opens, and the window is asked to
//                        close at once, with this dialog still open
class AExitWnd : public AFramedWnd {
public:
    OClipButton* yesButton = nullptr;
    OClipButton* noButton = nullptr;
    OClipButton* webButton = nullptr;

    AExitWnd(OWindow* window, int x, int y, int width, int height) : AFramedWnd(window, x, y, width, height) {}

    bool BuildLayout() override;
    void OnControl(OClipControl* control) override;
    void OnAccept() override { Close(0); }
    void OnCancel() override { Close(1); }
};

// "Abandon this game?", opened by the restart button with a score above 0 and
// by the options screen when the level or game kind changed. It sets the
// new-game flag itself:
//
//   answer               effect, in this order
//   yes, Enter           close with 0 (the screen below reacts at once); a new game is asked for
//   no, Escape           a pending new game is called off; close with 1
class ARestartWnd : public AFramedWnd {
public:
    OClipButton* yesButton = nullptr;
    OClipButton* noButton = nullptr;

    ARestartWnd(OWindow* window, int x, int y, int width, int height) : AFramedWnd(window, x, y, width, height) {}

    bool BuildLayout() override;
    void OnAccept() override;
    void OnCancel() override;
};

// "Clear this table?", opened by the top-ten screen's clear button: yes
// (result 0) clears the table shown there, no (result 1) keeps it.
class AClearTop10Wnd : public AFramedWnd {
public:
    AClearTop10Wnd(OWindow* window, int x, int y, int width, int height) : AFramedWnd(window, x, y, width, height) {}

    bool BuildLayout() override;
    void OnAccept() override { Close(0); }
    void OnCancel() override { Close(1); }
};
