#pragma once
// The game screen with its field. Sections:
//   ball_field.cpp           construction, Init, the field's pictures and sounds
//   ball_field_mirror.cpp    the simulation's sprite records mirrored into clips
//   ball_field_ops.cpp       tick, mouse and keys, new game, demo, pause, options
//   ball_field_host.cpp      what the simulation reaches: sounds, panel displays,
//                            message, game over; the settings file and the snapshot
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "game/field.h"
#include "game/field_host.h"
#include "screens/clip_num.h"
#include "screens/clip_text.h"
#include "screens/game_wnd.h"
#include "sound/sound.h"

// `CBallField`: the game screen extended by the field of atoms. It owns one
// simulation (`CField`, built in Init from the resource configuration) and is
// its host. The field's pixels come only from clips of this screen's draw
// list: after every change of the simulation the screen mirrors each sprite
// record the field lists into a clip (matched by its id) and sorts by depth.
//
// The field reads the screen's session (options, paused, game over shown,
// the score) by reference and hears each change of it through the session's
// listener, so that a game record of the field sees every change; nothing is
// copied between them.
//
//   screen operation   the field's part
//   Tick               the field's tick first (rules, one physics step),
//                      then the sprites mirrored, unless the field did not
//                      step and nothing changed since the last mirroring
//   OnMouseMove        the mouse position, before the screen's part
//   OnLButtonDown      aiming and firing, after the screen's part, unless the
//                      press was taken by a button or opened a dialog
//   OnLButtonUp        reaches the screen only while no field flies in, back
//                      or out, or while paused or dragging
//   OnKeyDown          F5 gives up; Escape pauses in time-limited play; then
//                      the screen's keys
//   OnChildClosed      the next tick mirrors the sprites again
//   NewGame            after the screen's part: a new field (after a fly-out)
//   StartDemo          after the screen's part: the computer plays
//   StopDemo           before the screen's part, then NewGame
//   Pause / Resume     the overlays; the session tells the field (the 3D
//                      cursor hidden); a new field ends a pause (PauseEnded)
//   ApplyOptions       the accepted bars (gravity, speed), level, sound
//   GetWorldTuning,    the field's gravity and speed factor, and their
//   GetWorldTuningRange  configured ranges, for the options screen
class CBallField : public AGameWnd, public CFieldHost {
public:
    // Texts and exit codes of the two start-up failures.
    static constexpr const char* kResourcesMessage =
        "Unable loading game resources! (\"quarkfall.cfg\")\n Please reinstall.";
    static constexpr const char* kFilesMissingMessage = "Some files was not found. Please reinstall.";
    static constexpr int kBackgroundColour = 0xCCCCFF;

    CBallField(OWindow* window, int x, int y, int width, int height, const DialogSet* dialogs = nullptr);
    ~CBallField() override;

    // The simulation; null before Init.
    CField* Field() const { return field_.get(); }
    // The clip that shows a sprite record, or null.
    OClip* ClipOf(std::uint32_t spriteId) const;
    // The sprite sets: colours 0 .. 5, then the 3D cursor.
    const OClip* SpriteSet(int set) const;

    // Panel displays and the message (null before LoadFieldResources).
    AClipNum* atomsDisplay() const { return atomsDisplay_.get(); }
    AClipNum* attemptsDisplay() const { return attemptsDisplay_.get(); }
    OClip* dangerIndicator() const { return dangerIndicator_; }
    OClip* levelIndicator() const { return levelIndicator_; }
    AClipText* message() const { return message_; }
    const OClip* launcherCue() const { return launcherCue_; }
    const OClip* colourClearedCue() const { return colourClearedCue_; }
    // The legend's empty socket over colour 0 .. 5 (shown while that colour
    // is out of play) and the next-wave display's unit (frame 0 shots,
    // 1 seconds); null before LoadFieldResources or without their pictures.
    const OClip* legendSocket(int colour) const { return legendSockets_[colour]; }
    const OClip* waveUnit() const { return waveUnit_; }
    const std::string& messageText() const { return messageText_; }
    OClip* backdropLayer() const { return backdropLayer_; }
    OSound& gameSounds() { return gameSounds_; }

    // ---- The game screen's operations, extended.
    int Tick(int elapsed) override;
    OClipControl* OnMouseMove(int mouseX, int mouseY) override;
    OClipControl* OnLButtonDown(int mouseX, int mouseY) override;
    OClipControl* OnLButtonUp(int mouseX, int mouseY) override;
    void OnKeyDown(int key, int modifiers) override;
    void OnChildClosed(OEngine* child, int result) override;
    void Init() override;
    void NewGame() override;
    void TakeSnapshot() override;
    void RestoreSnapshot() override;
    void StartDemo() override;
    void StopDemo() override;
    void ApplyOptions() override;
    WorldTuning GetWorldTuning() const override;
    WorldTuningRange GetWorldTuningRange() const override;
    void SetWorldTuning(const WorldTuning& tuning) override;
    void Pause() override;
    void LoadFieldResources() override;
    int GetGameResult() override;
    void SaveFieldSettings(OConfig& store) override;
    void LoadFieldSettings(OConfig& store) override;

    // The game screen's, and the field's call when a game has ended.
    void GameOver() override;

private:
    // ---- CFieldHost: what the simulation reaches on this screen (through
    // the field's reference to its host alone).
    void PlaySound(int id, bool restart) override;
    bool IsCurrentScreen() override;
    void CursorPos(int& x, int& y) override;
    void ShowAtoms(int count) override;
    void ShowAttempts(int value) override;
    void ShowDanger(int frame) override;
    void ShowLevel(int frame) override;
    void ShowMessage(const std::string& text) override;
    void HideMessage() override;
    void PauseEnded() override;

    // Mirrors every sprite record into its clip and sorts the draw list.
    void MirrorSprites();
    // What the last mirroring saw: the field's change count, and whether
    // nothing has happened on this screen since that could call for another
    // (an input, a clip the engine removed, a dialog closed over it). A tick
    // whose field did not step (paused, or past the game-over screen) then
    // leaves the clips as they are.
    std::uint64_t mirroredChanges_ = 0;
    bool mirrorCurrent_ = false;

    void OpenSoundDevice();
    struct Mirror {
        OClip* clip = nullptr;  // in the draw list, which owns it
        int set = CSprite::kNoSet;
        std::uint32_t pass = 0;  // the last mirroring that saw the record
    };

    void BuildBackdropLayer();
    std::unique_ptr<OClip> BuildSpriteSet(const char* file);
    OClip* AddIndicator(int backgroundClip, double x, double y);
    void MirrorOne(const CSprite& sprite, std::uint32_t previewId);

    std::unique_ptr<CField> field_;
    std::array<std::unique_ptr<OClip>, 7> spriteSets_;  // colours 0 .. 5, cursor
    std::unordered_map<std::uint32_t, Mirror> mirrors_;
    std::uint32_t mirrorPass_ = 0;
    // A ring round the launcher while a press would not fire (the launcher
    // atom still growing or the shot still out): shown after each mirror.
    OClip* launcherCue_ = nullptr;
    bool launcherCuePlaced_ = false;
    bool launcherCueTried_ = false;
    void ShowLauncherCue();
    // A banner over the field for a moment when a colour has gone (the
    // score doubled): the colours the field had at the last mirror.
    int coloursSeen_ = -1;
    OClip* colourClearedCue_ = nullptr;
    void ShowColourCleared();
    void OnClipRemoved(OClip* clip) override;
    // A flash where a group explodes: the fragments already seen (cleared
    // when none fly), so that each new burst gets one flash at its middle.
    std::unordered_set<std::uint32_t> fragmentsSeen_;
    // The fragments of the current mirroring, drawn larger than their frame.
    std::unordered_set<std::uint32_t> fragmentIds_;
    void ShowExplosionFlash();
    // The panel's keys to what it shows: the legend lists only the colours
    // in play (an atom in the field or the next colour), and the next-wave
    // display says whether it counts shots or seconds.
    std::array<OClip*, 6> legendSockets_{};
    OClip* waveUnit_ = nullptr;
    void ShowPanelKeys();
    std::unique_ptr<AClipNum> atomsDisplay_;
    std::unique_ptr<AClipNum> attemptsDisplay_;
    int atomsShown_ = -1, attemptsShown_ = -1;  // the values on the displays
    OClip* dangerIndicator_ = nullptr;
    OClip* levelIndicator_ = nullptr;
    AClipText* message_ = nullptr;  // owned by the draw list
    std::string messageText_;       // what the message shows
    OClip* backdropLayer_ = nullptr;
    OSound gameSounds_;
};
