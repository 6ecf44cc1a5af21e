#pragma once
#include <memory>

#include "data/settings_file.h"
#include "graphics/clip_check_box.h"
#include "screens/dialog_set.h"
#include "screens/framed_wnd.h"
#include "screens/option_widgets.h"

class AGameWnd;
class GameSession;

// The options: level, game kind, speed and gravity in five steps, sound,
// autosave and the 3D cursor. The screen edits copies loaded from the game
// at each opening; the game takes them only when the screen closes with 0.
//
//   input                        effect
//   a level, kind, bar or box    that copy changes
//   accept button, Enter         level and kind as at the opening: close with 0;
//                                otherwise the restart confirmation opens over
//                                this screen
//     its yes                    close with 0 (the game applies the options, and
//                                the confirmation asks for a new game)
//     its no                     level and kind back as at the opening; stay open
//   cancel button, Escape        close with 1; nothing reaches the game
class AOptionsWnd : public AFramedWnd {
public:
    static constexpr int kSteps = kTuningSteps;  // segments of the speed and gravity bars

    // What the screen holds, as the game takes it when accepted.
    struct Values {
        int level = 0;
        int gameKind = 0;
        bool sound = true;
        bool autosave = false;
        bool cursor3d = true;
        int speedStep = 0;
        int gravityStep = 0;
    };

    OClipButton* acceptButton = nullptr;
    OClipButton* cancelButton = nullptr;
    std::unique_ptr<ARadioGroup> levelGroup;  // Novice, Expert, Master
    std::unique_ptr<ARadioGroup> kindGroup;   // strategy, time-limited
    std::unique_ptr<AProgressBar> speedBar;
    std::unique_ptr<AProgressBar> gravityBar;
    OClipCheckBox* soundBox = nullptr;
    OClipCheckBox* autosaveBox = nullptr;
    OClipCheckBox* cursorBox = nullptr;
    int savedLevel = 0;  // the game's level and kind when the screen opened
    int savedKind = 0;
    int level = 0;  // the level chosen here

    // `session` gives the options shown; `game` the world's gravity and speed
    // factor and their ranges; `dialogs` holds the restart confirmation.
    AOptionsWnd(OWindow* window, int x, int y, int width, int height, GameSession& session, AGameWnd* game,
                const DialogSet* dialogs);
    ~AOptionsWnd() override;

    bool BuildLayout() override;
    void Open(OEngine** currentScreen) override;
    OClipControl* OnLButtonUp(int mouseX, int mouseY) override;
    void OnChildClosed(OEngine* child, int result) override;
    void OnAccept() override;
    void OnCancel() override { Close(1); }

    Values Chosen() const;

private:
    void PlaceBars();
    GameSession& session_;
    AGameWnd* game_;
    const DialogSet* dialogs_;
};

// The bar steps and the values they stand for: TuningStep and TuningValue
// (data/settings_file.h), the one formula the field uses too.
