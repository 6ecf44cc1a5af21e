#pragma once
#include <string>

#include "screens/clip_text.h"
#include "screens/framed_wnd.h"

// The rules of the game, justified in pages, with buttons and keys to turn
// them.
//
//   input                          effect
//   previous-page button, Up,      the page before (only while it has one:
//   Page Up                        the button is hidden on the first page)
//   next-page button, Down,        the page after (hidden on the last page)
//   Page Down
//   close button, Enter            close with 0
//   Escape                         close with 1
class AHelpWnd : public AFramedWnd {
public:
    OClipButton* closeButton = nullptr;  // also the accept control
    OClipButton* previousButton = nullptr;
    OClipButton* nextButton = nullptr;
    OClip* sidePicture = nullptr;  // placed at each opening
    OClip* cornerPicture = nullptr;
    AClipText* text = nullptr;  // owned by the draw list once laid out
    int page = 0;
    int lastPage = 0;

    AHelpWnd(OWindow* window, int x, int y, int width, int height);
    ~AHelpWnd() override;

    bool BuildLayout() override;
    void Open(OEngine** currentScreen) override;
    void OnKeyDown(int key, int modifiers) override;
    void OnControl(OClipControl* control) override;
    void OnAccept() override { Close(0); }
    void OnCancel() override { Close(1); }

private:
    void TypesetPage();
    void ShowPageButtons();
    void TurnTo(int newPage);
};

// The text the help screen shows.
const std::string& HelpText();
