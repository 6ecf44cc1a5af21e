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
#include "graphics/clip.h"
#include "graphics/clip_button.h"
#include "screens/clip_num.h"
#include "screens/dialog_set.h"
#include "shell/app.h"
#include "shell/engine.h"

// The screen the player spends the game in: the play field on the left in
// its frame, the panel with the buttons and the score on the right. It holds
// the options, the score and the scores table, keeps the settings file,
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
//   SetWorldTuning       the accepted bars'      (not overridden: ApplyOptions takes
//                        values into the record  the steps)
class AGameWnd : public OEngine {
public:
    // The panel's buttons, in the order they are laid out.
    enum Button { kCornerWeb, kRestart, kOptions, kTop10, kWeb, kDemo, kExit, kMinimise, kHelp, kButtonCount };

    std::string playerName;          // last name entered on the game-over screen
    TScoresTable scores;
    OConfig settings;                // what the settings file was read into and is written from
    std::string settingsFileName = SettingsFilePath(App().settingsFolder);

    // The frame, in the draw list (null where a shared clip was missing).
    OClip* rightPanel = nullptr;
    OClip* fieldBackdrop = nullptr;
    OClip* topLeftPiece = nullptr;
    OClip* leftPiece = nullptr;
    OClip* topStrip = nullptr;       // also the handle that drags the window
    OClip* bottomLeftPiece = nullptr;
    OClip* bottomStrip = nullptr;
    std::array<OClip*, 4> decorations{};
    std::array<OClipButton*, kButtonCount> buttons{};
    std::array<OClip*, 2> pauseOverlays{};  // only while paused
    std::array<OClip*, 2> demoOverlays{};   // only in demo mode
    std::unique_ptr<AClipNum> scoreDisplay;

    bool gameOverShown = false;      // the game-over screen opened for this game
    bool cursor3d = true;
    DisplayChoice display;           // window or fullscreen, and the window's scale, as last chosen
    bool sound = true;
    bool autosave = false;
    bool demo = false;
    bool paused = false;
    int level = 0;                   // 0 Novice, 1 Expert, 2 Master
    int gameKind = 0;                // 0 strategy, 1 time-limited
    int gameSpeed = 3;               // kept in the settings file and the snapshot only
    int score = 0;
    std::string snapshot;            // the options and score kept over a demo
    bool snapshotTaken = false;
    bool dragging = false;           // the window is being dragged by the top strip
    int dragStartX = 0, dragStartY = 0;
    // Gravity and speed factor while no field keeps its own: the values the
    // resource configuration ships with ("gmax" to start, "kvmin" .. "kvmax"
    // and "gmin" .. "gmax").
    WorldTuning worldTuning{0.06, 1.0};
    WorldTuningRange worldTuningRange{{0.015, 0.7}, {0.06, 1.3}};
    // The options screen's gravity and speed bars as last accepted, steps
    // 0 to 4, for ApplyOptions (SetWorldTuning has the values they stand for).
    int acceptedGravityStep = 4;
    int acceptedSpeedStep = 2;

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
    virtual WorldTuning GetWorldTuning() const { return worldTuning; }
    virtual WorldTuningRange GetWorldTuningRange() const { return worldTuningRange; }
    virtual void SetWorldTuning(const WorldTuning& tuning) { worldTuning = tuning; }

    OClipButton* ButtonAt(Button which) const { return buttons[which]; }

    // Why the last save of the settings file failed ("could not save
    // quarkfall.dat: No space left on device"); empty when it succeeded or
    // none was made.
    const std::string& SaveFailure() const { return saveFailure_; }

protected:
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

    const DialogSet* dialogs_;
    int blinkTime_ = 0;              // milliseconds towards the next blink
    int shownScore_ = 0;             // the score on the display
    bool scoreShown_ = false;        // shownScore_ has been taken from the score
    // The top-ten records as the settings file held them when this copy last
    // read or wrote it: what another copy's later changes are told from.
    TScoresTable savedScores_;
    std::string saveFailure_;        // see SaveFailure
};
