#pragma once
// CField: the game field's simulation, the half of the game screen
// `CBallField` that holds the world and its rules (see game/README.md for how
// the screen extends it). Sections of the implementation:
//
//   field.cpp             construction, sprites, the recorder hooks
//   field_atoms.cpp       new atoms, joining, centre and spin of molecules
//   field_physics.cpp     the physics step, contacts, walls, world rotation
//   field_appear.cpp      the restore and wave appearances, the fly-out
//   field_shooting.cpp    launcher, preview, aiming, group search
//   field_explosion.cpp   explosions, score, fragments
//   field_ai.cpp          the computer player
//   field_rules.cpp       the tick, waves, colour census, end and start of a field
//   field_screen_ops.cpp  new game, demo, pause, options, keys
//   field_projection.cpp  projection, sprite placement, 3D cursor, danger indicator
//   field_store.cpp       saving and rebuilding a field, settings and snapshot
//
// What the computer's players and the tools ask of a field (projection, a
// clear line to a target, the number of atoms) are free functions over its
// read-only views, in field_queries.h.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/config.h"
#include "game/field_config.h"
#include "game/field_host.h"
#include "game/field_input.h"
#include "game/field_queries.h"
#include "game/molecule.h"
#include "game/random.h"
#include "game/session.h"

class CGameRecorder;
struct CReplayResult;

// Field-wide configuration and state: the configuration values (vx .. az are
// replaced by a restored field), the three level records in the configuration
// and the variables of the running game, named after their saved keys.
struct CGlobal {
    CFieldConfig cfg;
    int current_gm = kNovice;       // index of the current level record in cfg.modes
    int Nbad = 0;                   // shots allowed before the next wave
    int score = 0;                  // score of the running game
    std::uint32_t time_elapse = 0;  // milliseconds of the current timed round
    int time_on_scr = 0;            // seconds shown on the time display
    int NlostTime = 0;              // timed waves since the time limit was last reset
    double kv = 1;                  // speed factor
    double gravity = 0;             // current gravity
    bool fieldOver = false;         // no more scoring and shooting
    bool fillMode = false;          // while a new field's atoms are made, every colour is allowed
    bool demoPlay = false;          // the computer plays this field
    int result = 0;                 // how the game ended: 0 not yet, 1 lost, 2 won
    // Presses at or above this height move the window (the game screen's top
    // strip); a record keeps it, and the field of a first-version record
    // refuses presses there.
    int topStrip = 10;

    CGameMode& Mode() { return cfg.modes[current_gm]; }
    const CGameMode& Mode() const { return cfg.modes[current_gm]; }
};

// What the sort by x reads of every atom, in the list's order: its x and
// main atom, whether some x is NaN and whether some atom is a shot within a
// molecule. A motion pass that visits every atom in that order takes them on
// the way (`taken`), so that the sort need not visit the atoms again.
struct CSortKeys {
    std::vector<double> x;
    std::vector<const CMolecule*> main;
    bool nan = false;
    bool joinedShot = false;
    bool taken = false;

    // Starts a list of n atoms.
    void Start(int n) {
        x.resize(n);
        main.resize(n);
        nan = joinedShot = false;
    }
    // Takes atoms[i] as it stands.
    void Take(int i, const CMolecule& atom) {
        x[i] = atom.pos.x;
        main[i] = atom.main;
        nan |= std::isnan(x[i]);
        joinedShot |= atom.isFireBall & !atom.isMain;
    }
};

// A target candidate of the computer player.
struct CTarget {
    int index;  // position of the atom in `atoms`
    int count;  // size of its same-colour group
};

// Virtual-key codes the field handles itself.
enum EFieldKey { kKeyEscape = 27, kKeyF5 = 116 };

class CField {
public:
    // A field of the game screen's session, which it hears changes of.
    CField(const CFieldConfig& config, CFieldHost& host, GameSession& session, std::uint32_t seed);
    // A field alone (tests, tools, replays), with a session of its own.
    CField(const CFieldConfig& config, CFieldHost& host, std::uint32_t seed);
    ~CField();
    CField(const CField&) = delete;
    CField& operator=(const CField&) = delete;

    // ---- Input: the operations the game screen calls. A record in progress
    // (`recorder`) notes each of them.

    // One tick of the field with the milliseconds since the last one; it runs
    // exactly one physics step whatever the time. Does nothing while paused or
    // once the game-over screen has been shown.
    void Tick(std::uint32_t elapsed);
    // Whether a press over the field would fire now: a launcher atom fully
    // grown and at rest, no field coming back or over.
    bool LauncherReady() const;
    // The field's own keys: F5 gives the field up as lost. True when the key
    // asks the screen to pause (Escape in time-limited play).
    bool OnKeyDown(int key);
    // Whether a button release may reach the screen's controls now.
    bool ButtonUpPasses(bool dragInProgress) const;

    // Every live sprite record: atoms, fragments, the preview atom, the cursor.
    void VisitSprites(const std::function<void(const CSprite&)>& visit) const;

    // Applies one input through the operation that takes it: the screen's
    // mouse moves, shots, new game, demo, pause and options changes, the top
    // strip, and every input of a replay. A cursor position is the host's,
    // and is left to the caller. The settings inputs (SaveSettings,
    // LoadSettings, TakeSnapshot, RestoreSnapshot: the field's parts of the
    // game screen's operations of those names) work on a store made from
    // what the input holds.
    void Apply(const CFieldInput& input);
    // The same, with the settings inputs working on the game screen's
    // settings store: SaveSettings writes the field into it, LoadSettings
    // reads it (the store stands for the input's text), TakeSnapshot and
    // RestoreSnapshot keep the gravity there.
    void Apply(const CFieldInput& input, OConfig& settings);

    // ---- The field's state: read through the views below, changed only
    // through the operations.
    // The options, the pause and game-over flags and the score the field
    // reads; the field changes them by its rules (a new game's score, the
    // game over) and hears through the session's listener what the screen
    // changed.
    const GameSession& Session() const { return session; }
    // The world and the field-wide variables, to read (the screen's mirror,
    // the tools, the queries of field_queries.h); they change only through
    // the operations.
    const CCube& World() const { return world; }
    const CGlobal& Global() const { return global; }
    // The next colour, shown on the panel (none before the first shot).
    const CMolecule* Preview() const { return preview.get(); }
    // Counts the calls that may have changed the field: every input (Apply,
    // OnKeyDown, LoadField, and so every change of the session it hears) and
    // every tick that ran a step. While it stays the same, so do the sprite
    // records, the world and the field-wide variables.
    std::uint64_t ChangeCount() const { return changeCount; }

    // ---- The saved field: a store the field writes, and rebuilds itself from.
    void SaveField(OConfig& store);
    bool LoadField(OConfig& store);

private:
    // The recorder attaches itself and reads the field's start; the digest
    // reads every value of the state.
    friend class CGameRecorder;
    friend std::uint64_t FieldDigest(const CField& field);
    // The replay of a record sets how the field of the record took presses.
    friend CReplayResult ReplayRecord(OConfig& record);
    // Tests and benchmarks arrange worlds and read the rules' results.
    friend struct FieldBuilder;
    // The screen-picture tool stages how a game ended, for the pictures of
    // both endings, without playing one to its end.
    friend struct FieldStaging;

    // The steps of the rules that tests and benchmarks drive (through FieldBuilder).
    // Atoms and molecules.
    void AddAtom(bool launcher);
    void ReleaseAtom(CMolecule& atom);
    void JoinMolecules(CMolecule& x, CMolecule& y);
    static void Recentre(CMolecule& main);
    static void Recentre(CMolecule& main, const OVector& sum);  // sum: of the members' places
    // Turns a molecule about its centre; returns the sum of its members'
    // places after the turn, in the order of its members.
    OVector SpinMolecule(CMolecule& main);
    // Physics.
    void WorldStep();
    // With `keys`, the motion takes them of every atom when it visits every
    // atom in the list's order after its last move (keys->taken).
    void MoveAtoms(int n, CSortKeys* keys = nullptr);
    bool ShotCanTouch() const;
    // True when a shot may have joined a molecule (the group test has
    // something to look for).
    // `keys`, when taken, are those of the list as it stands.
    bool FindContacts(int n, CSortKeys* keys = nullptr);
    // With `mains`, the places of the main atoms from the end of the list
    // (as the world's turn notes them), only those places are visited.
    void MoleculesStep(int n, const std::vector<int>* mains = nullptr);
    bool Collide(CMolecule& a, CMolecule& b);
    // With `mains`, notes the places of the main atoms from the end of the
    // list on the way.
    void RotateWorld(std::vector<int>* mains = nullptr);
    // Shooting and explosions.
    void GrowLauncher(CMolecule& launcher, int k);
    void SetPreview(std::unique_ptr<CMolecule> atom);
    void GrowPreview(int k);
    void ShrinkPreview(int k);
    void GroupSearch(CMolecule& a, CMolecule& main, int& count);
    void ExplosionProcessing(int n);
    void FragmentStep(double dt);
    void AiTurn();
    // Rules, projection and sprites.
    void EndField();
    void ResetCounters();
    void SizeFrame(CSprite& sprite) const;
    void PlaceSprites(int n, bool appearance);
    void UpdateDangerIndicator();
    void UpdateCursor();
    // Helpers.
    CSprite NewSprite(int colourSet);
    void DeleteAtomAt(int index);
    void UpdateGravityFactor();
    int DebrisCount() const { return static_cast<int>(world.debris.size()); }
    int AtomsCount() const { return static_cast<int>(world.atoms.size()); }

    std::unique_ptr<GameSession> ownSession_;  // a field alone's session
    CFieldHost& host;
    GameSession& session;

    CGlobal global;
    CCube world;
    CRandom random;
    std::unique_ptr<CMolecule> preview;  // the next colour, shown on the panel
    CSprite cursor;                      // the 3D cursor
    std::vector<CTarget> targets;        // the computer player's candidates
    bool newFieldPending = false;        // start a new field once the fly-out has ended
    bool restorePending = false;         // restore the snapshot store at the next tick with no atoms
    OConfig snapshotStore;               // the field kept across demo play
    // The field refuses presses off its square and while paused itself, as
    // the records of the first version were made (their replay sets it).
    bool checksPressPlace = false;

    // Derived once from the configuration.
    double contactDistance = 0;  // trunc(2 Radius + 2): atoms this close stick
    int groupDepth = 0;          // recursion depth of the group search

    int mouseX = 0, mouseY = 0;  // last mouse position over the field
    std::uint32_t nextSpriteId = 1;
    CGameRecorder* recorder = nullptr;  // notes every input while a game is recorded
    bool inTick = false;
    bool touched = false;  // some input has reached the field
    std::uint64_t changeCount = 0;

    void Build(const CFieldConfig& config);
    // The inputs that reach the field only through Apply.
    void OnMouseMove(int x, int y);
    // A press the screen took for a shot (PressOnField, not paused): aims
    // and fires the launcher when it is ready.
    void OnLButtonDown(int x, int y);
    void NewGame();    // the screen's part: screen score 0, game over cleared
    void StartDemo();  // after the screen's part: the computer plays
    void StopDemo();   // before the screen's part (which restores the snapshot and starts a new game)
    void Pause();      // hides the 3D cursor; paused
    void Resume();
    // Options accepted on the options screen, with its gravity and speed
    // slider positions 0 .. 4.
    void ApplyOptions(const CFieldOptions& chosen, int gravitySlider, int speedSlider);
    // Options changed without the options screen (settings file, snapshot).
    void SetOptions(const CFieldOptions& chosen);
    void SetGameOverShown(bool shown);
    void SetScreenScore(int value);
    // The gravity and speed factor the settings file keeps (already within
    // their configured ranges).
    void SetWorldTuning(double gravity, double speedFactor);
    void SetTopStrip(int height);
    // The field's parts of the screen's settings and snapshot operations.
    void SaveSettings(OConfig& settings);
    void LoadSettings(OConfig& settings, bool autosave);
    void TakeSnapshot(OConfig& settings);
    void RestoreSnapshot(OConfig& settings);
    // Atoms, physics, shooting and explosions.
    void PlaceAtom(CMolecule& atom);
    void CountColours(int counts[6], bool withPreview) const;
    void MoveAtomsTogether(CSortKeys* keys);
    static bool Pulled(const CMolecule& a);
    OVector PulledVelocity(const OVector& q, const OVector& vel, double speedLimit) const;
    void GroupTest(int n);
    void ShotAndWalls();
    void PushInside(CMolecule& atom, int axis, double limit);
    void SpendShot();
    void RestoreAppearStep();
    void WaveAppearStep();
    void FlyOutStep();
    void RemovePreview();
    int NextColour() const;
    void ExplodeAtom(CMolecule& atom);
    void GroupCount(CMolecule& main, CMolecule& a, int& count);
    // Rules, sprites and helpers.
    void StartWaitingField();
    void PlayRules(std::uint32_t elapsed);
    void TimedRound(std::uint32_t elapsed);
    void EndOrWave(int n);
    void NewField();
    // The parts of LoadField, in its order.
    bool ReadMolecules(OConfig& store);
    void StartRestoreFlight();
    void ReadFieldKeys(OConfig& store);
    void ColourCensus();
    void ShowFinalMessage();
    void RefreshCounters();
    void StartDemoField();
    void PlaceSprite(CMolecule& atom, bool appearance);
    // Stable sort by x, from keys taken of the list as it stands or taken
    // here; leaves every atom's x and main atom in keys, in the new order.
    // True when some atom is a shot within a molecule.
    bool SortAtomsByX(CSortKeys& keys);
    void SortAtomsByZ();
    void RecountExplodeCount();
    void PlaySound(int id, bool restart);
    void ShowAtomsCount();
    bool AtLaunchPoint(const CMolecule& atom) const;
    // Nbad - badShoots, the shots left before the next wave.
    int AttemptsLeft() const;
    // Notes an input in the record in progress; inputs that arrive while the
    // field's own tick runs (through a host callback) are its consequences
    // and are not noted.
    void Note(const CFieldInput& input);
    // The world point under a press at (x, y): an atom's centre when the
    // press is on one, else a point at the cube's back.
    OVector AimPoint(int x, int y);
};
