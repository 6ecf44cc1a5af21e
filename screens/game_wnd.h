#pragma once
// The game screen. Sections:
//   game_wnd.cpp           construction, Init, layout, tick
//   game_wnd_input.cpp     mouse, keys, buttons, dialogs closing
//   game_wnd_modes.cpp     new game, game over, pause, demo and its snapshot
//   game_wnd_settings.cpp  the settings file
#include <array>
#include <memory>
#include <string>

#include "data/config.h"
#include "data/scores_table.h"
#include "data/settings_file.h"
#include "data/settings_guard.h"
#include "game/session.h"
#include "graphics/clip.h"
#include "graphics/clip_button.h"
#include "screens/clip_num.h"
#include "screens/dialog_set.h"
#include "shell/app.h"
#include "shell/engine.h"

// The screen the player spends the game in: the play field on the left in
// its frame, the panel with the buttons and the score on the right. It owns
// the session (options, score, scores table, ...), keeps the settings file,
// starts new games, pauses, runs the demo mode and opens the dialogs.
//
// The game field derives from it and fills in its hooks; a hook left empty
// here is part of the contract:
//
//   hook                 here                    the field
//   Init                 LoadFieldResources,     reads the resource configuration first
//                        then BuildLayout
//   LoadFieldResources   nothing                 atom sprites, sounds, panel displays
//   SaveFieldSettings    nothing                 the field in play (or its snapshot),
//                                                gravity and speed, into the settings
//   LoadFieldSettings    nothing                 sound, gravity and speed, displays, the
//                                                saved field when autosave is on
//   NewGame              score and state reset   builds a new field
//   TakeSnapshot /       options and score       the field itself
//   RestoreSnapshot      as text
//   StartDemo / StopDemo overlays, snapshot      the computer plays / a new game
//   Pause                overlays                hides the 3D cursor first
//   ApplyOptions         nothing                 level, game kind, sound, and gravity
//                                                and speed from the accepted bar steps
//   GetGameResult        0                       1 lost, 2 won
//   GetWorldTuning,      a record of its own,    the world's gravity and speed factor,
//   GetWorldTuningRange  the shipped ranges      and their configured ranges (what
//                                                the options screen shows)
//   SetWorldTuning       the accepted bars'      nothing: ApplyOptions takes the
//                        values into the session steps
class AGameWnd : public OEngine {
public:
    // The panel's buttons, in the order they are laid out.
    enum Button { kCornerWeb, kRestart, kOptions, kTop10, kWeb, kDemo, kExit, kMinimise, kHelp, kButtonCount };

    // The session: options, score, pause, demo and game-over flags, the
    // player's name, the scores table, the world tuning. This screen owns it;
    // the field and the dialogs get it by reference when they are built.
    GameSession session;
    // Where the settings file is: set before Init (the program's settings
    // folder unless told otherwise).
    std::string settingsFileName = SettingsFilePath(App().settingsFolder);

    // `dialogs` names the dialog screens it opens; null: none opens.
    AGameWnd(OWindow* window, int x, int y, int width, int height, const DialogSet* dialogs = nullptr);
    ~AGameWnd() override;

    int Tick(int elapsed) override;
    OClipControl* OnRButtonDown(int mouseX, int mouseY) override;
    OClipControl* OnLButtonDown(int mouseX, int mouseY) override;
    OClipControl* OnLButtonUp(int mouseX, int mouseY) override;
    void OnKeyDown(int key, int modifiers) override;
    void OnControl(OClipControl* control) override;
    void OnChildClosed(OEngine* child, int result) override;

    virtual void Init();
    virtual void BuildLayout();
    virtual void NewGame();
    virtual void SaveSettings();
    virtual void LoadSettings();
    virtual void TakeSnapshot();
    virtual void RestoreSnapshot();
    virtual void StartDemo();
    virtual void StopDemo();
    virtual void GameOver();
    virtual void ApplyOptions() {}
    virtual void Pause();
    virtual void Resume();
    virtual void LoadFieldResources() {}
    virtual int GetGameResult() { return 0; }
    // The field's part of the settings file, in the middle of a save (after
    // the store was emptied, before the options) and at the end of a load.
    virtual void SaveFieldSettings(OConfig& /*store*/) {}
    virtual void LoadFieldSettings(OConfig& /*store*/) {}
    // The world's gravity and speed factor, and the configured range of each;
    // the options screen shows them, and sets them when it is accepted.
    virtual WorldTuning GetWorldTuning() const { return session.worldTuning; }
    virtual WorldTuningRange GetWorldTuningRange() const { return session.worldTuningRange; }
    virtual void SetWorldTuning(const WorldTuning& tuning) { session.worldTuning = tuning; }

    OClipButton* ButtonAt(Button which) const { return buttons[which]; }

    // What the screen shows, to read: the frame's pieces in the draw list
    // (null where a shared clip was missing), the pause and demo overlays
    // (null while not paused, not in demo mode) and the score's digits.
    struct FramePieces {
        const OClip* rightPanel;
        const OClip* fieldBackdrop;
        const OClip* topLeftPiece;
        const OClip* leftPiece;
        const OClip* topStrip;
        const OClip* bottomLeftPiece;
        const OClip* bottomStrip;
        std::array<const OClip*, 5> decorations;
    };
    FramePieces Frame() const;
    const std::array<OClip*, 2>& PauseOverlays() const { return pauseOverlays; }
    const std::array<OClip*, 2>& DemoOverlays() const { return demoOverlays; }
    const AClipNum* ScoreDisplay() const { return scoreDisplay.get(); }
    // The options and score kept over a demo, as text; empty when none is kept.
    const std::string& Snapshot() const { return snapshot; }
    bool SnapshotTaken() const { return snapshotTaken; }
    // The window is being dragged by the top strip.
    bool Dragging() const { return dragging; }

    // Why the last save of the settings file failed ("could not save
    // quarkfall.dat: No space left on device"); empty when it succeeded or
    // none was made.
    const std::string& SaveFailure() const { return saveFailure_; }

protected:
    OConfig settings;  // what the settings file was read into and is written from
    // The frame, in the draw list (null where a shared clip was missing).
    OClip* rightPanel = nullptr;
    OClip* fieldBackdrop = nullptr;
    OClip* topLeftPiece = nullptr;
    OClip* leftPiece = nullptr;
    OClip* topStrip = nullptr;  // also the handle that drags the window
    OClip* bottomLeftPiece = nullptr;
    OClip* bottomStrip = nullptr;
    std::array<OClip*, 5> decorations{};
    bool dragging = false;  // the window is being dragged by the top strip

    // Opens dialog `id` over this screen; nothing while it does not exist.
    void OpenDialog(DialogId id);
    bool IsDialog(const OEngine* screen, DialogId id) const { return dialogs_ && dialogs_->Is(screen, id); }
    // Copies the accepted options from the options screen: level, sound,
    // autosave, game kind and 3D cursor, and the gravity and speed bars
    // through SetWorldTuning.
    void TakeAcceptedOptions(OEngine* optionsScreen);

private:
    void PlaceFrame();
    void PlaceButtons();
    void DragWindow();
    void BlinkAndShowScore(int elapsed);
    void RemoveOverlays(std::array<OClip*, 2>& overlays);
    void OpenReferralPage();
    OClipControl* PressInDemo(OClipControl* pressed);
    Button Which(const OClipControl* control) const;
    void ReportSaveFailure(const std::string& reason);
    void KeepDamagedSettings();

    std::array<OClipButton*, kButtonCount> buttons{};
    std::array<OClip*, 2> pauseOverlays{};  // only while paused
    std::array<OClip*, 2> demoOverlays{};   // only in demo mode
    std::unique_ptr<AClipNum> scoreDisplay;
    std::string snapshot;  // the options and score kept over a demo
    bool snapshotTaken = false;
    int dragStartX = 0, dragStartY = 0;

    const DialogSet* dialogs_;
    int blinkTime_ = 0;  // milliseconds towards the next blink
    // The score the digits last rolled to: not a copy of the score but what
    // the display has been told, so that a change starts the roll once.
    int shownScore_ = 0;
    bool scoreShown_ = false;  // shownScore_ has been taken from the score
    std::string saveFailure_;  // see SaveFailure
};
