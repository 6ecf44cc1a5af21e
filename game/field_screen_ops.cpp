// The field's parts of the game screen's operations: new game, demo play,
// pause, options, keys, mouse, and the notes a record in progress keeps.
#include <algorithm>
#include <cstdio>

#include "data/settings_file.h"
#include "game/field.h"
#include "game/game_record.h"

// Turns player and screen actions into changes of the field, and lets a recorded game be played
// back through the same methods. Each operation first hands Note an input holding its arguments,
// then changes the global, session or world state. Apply goes the other way: it takes such an
// input and calls the operation it stands for, so live play and replay share one path. Operations
// that read or write settings also need a store, which the caller passes or the one-argument Apply
// builds.
void CField::Note(const CFieldInput& input) {
    touched = true;
    // While inTick is set nothing is recorded, though the field still counts as touched.
    if (recorder && !inTick) recorder->Add(input);
}

namespace {
// Visits an input with the overload that takes its kind.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
}  // namespace

void CField::Apply(const CFieldInput& input) {
    namespace in = field_input;
    // A replayed settings input brings what the store held then.
    OConfig scratch;
    if (const auto* restore = std::get_if<in::RestoreSnapshot>(&input)) {
        char text[40];
        // Seventeen significant digits bring a double back exactly; the longest such text, about
        // 24 characters, fits the buffer.
        std::snprintf(text, sizeof text, "%.17g", restore->gravity);
        scratch.values[std::string(settings_key::kGravity)] = text;
    } else if (const auto* load = std::get_if<in::LoadSettings>(&input)) {
        // This is the text LoadSettings noted from the store it was given.
        scratch.Parse(load->settings);
    }
    // Whatever SaveSettings or TakeSnapshot writes to scratch is dropped on return, so a replay
    // leaves the player's settings alone.
    Apply(input, scratch);
}

void CField::Apply(const CFieldInput& input, OConfig& settings) {
    namespace in = field_input;
    // Counted for every input, even a Tick with count 0; a Key counts twice, since OnKeyDown adds
    // its own.
    ++changeCount;
    std::visit(Overloaded{
                   [&](const in::Tick& t) {
                       // A run of equal steps is one input: count 3 with ms 20 calls Tick(20)
                       // three times.
                       for (long long i = 0; i < t.count; ++i) Tick(t.ms);
                   },
                   [&](const in::Cursor&) {},
                   [&](const in::MouseMove& m) { OnMouseMove(m.x, m.y); },
                   [&](const in::Press& p) { OnLButtonDown(p.x, p.y); },
                   // The screen pauses on the field's request; its Pause is an
                   // input of its own.
                   [&](const in::Key& k) { OnKeyDown(k.key); },
                   [&](const in::SetOptions& o) { SetOptions(o.options); },
                   [&](const in::AcceptOptions& o) { ApplyOptions(o.options, o.gravityStep, o.speedStep); },
                   [&](const in::NewGame&) { NewGame(); },
                   [&](const in::StartDemo&) { StartDemo(); },
                   [&](const in::StopDemo&) { StopDemo(); },
                   [&](const in::Pause&) { Pause(); },
                   [&](const in::Resume&) { Resume(); },
                   [&](const in::GameOverShown& g) { SetGameOverShown(g.shown); },
                   [&](const in::ScreenScore& z) { SetScreenScore(z.value); },
                   [&](const in::SaveSettings&) { SaveSettings(settings); },
                   [&](const in::TakeSnapshot&) { TakeSnapshot(settings); },
                   [&](const in::RestoreSnapshot&) { RestoreSnapshot(settings); },
                   [&](const in::LoadSettings& l) { LoadSettings(settings, l.autosave); },
                   [&](const in::WorldTuningSet& w) { SetWorldTuning(w.gravity, w.speedFactor); },
                   [&](const in::TopStrip& t) { SetTopStrip(t.height); },
               },
               input);
}

void CField::SetTopStrip(int height) {
    Note(field_input::TopStrip{height});
    // OnLButtonDown passes this height to PressOnField when checksPressPlace is set, so a replay
    // needs it before the presses.
    global.topStrip = height;
}

void CField::OnMouseMove(int x, int y) {
    Note(field_input::MouseMove{x, y});
    mouseX = x;
    mouseY = y;
}

// True asks the caller to pause; nothing is paused here.
bool CField::OnKeyDown(int key) {
    ++changeCount;
    Note(field_input::Key{key});
    if (key == kKeyEscape && session.options().gameKind == 1 && !global.demoPlay && !session.paused()) return true;
    // Giving up counts only while the field is being played: pressed during
    // the fly-out of a won field it would turn the win into a loss.
    if (key == kKeyF5 && !global.fieldOver) {
        global.result = 1;
        EndField();
    }
    return false;
}

bool CField::ButtonUpPasses(bool dragInProgress) const {
    // A pause or a drag in progress lets the release through even while atoms are flying in or
    // out.
    return (!world.waveAppear && !world.flyOut && !world.restoreAppear) || session.paused() || dragInProgress;
}

void CField::NewGame() {
    Note(field_input::NewGame{});
    CGlobal& g = global;
    session.score_ = 0;  // the game screen's part
    session.gameOverShown_ = false;
    host.HideMessage();
    g.demoPlay = false;
    host.ShowLevel(session.options().level);
    // A level outside the table is pulled to its nearest end, so -1 plays as 0.
    g.current_gm = std::clamp(session.options().level, 0, kLevelCount - 1);
    world.badShoots = 0;
    g.time_elapse = 0;
    // Atoms still on the field must leave first, so the new field is only marked as pending; an
    // empty field is refilled at once.
    if (!world.atoms.empty()) {
        EndField();
        newFieldPending = true;  // once the fly-out is over
    } else {
        NewField();
        global.result = 0;
    }
    RefreshCounters();
}

void CField::StartDemo() {
    Note(field_input::StartDemo{});
    StartDemoField();
}

// Notes nothing itself; StartDemo does that before calling it.
void CField::StartDemoField() {
    CGlobal& g = global;
    g.demoPlay = true;
    host.HideMessage();
    if (!world.atoms.empty()) {
        // The score is left alone on this path; only an empty field resets it at once.
        EndField();
    } else {
        NewField();
        global.result = 0;
        g.score = 0;
        session.score_ = 0;
    }
    g.demoPlay = true;  // NewField clears it
}

void CField::StopDemo() {
    Note(field_input::StopDemo{});
    host.HideMessage();
    // demoPlay stays as it was; NewGame is what clears it.
    global.result = 0;
}

void CField::Pause() {
    Note(field_input::Pause{});
    cursor.visible = false;
    session.paused_ = true;
}

void CField::Resume() {
    Note(field_input::Resume{});
    session.paused_ = false;
}

void CField::ApplyOptions(const CFieldOptions& chosen, int gravitySlider, int speedSlider) {
    Note(field_input::AcceptOptions{chosen, gravitySlider, speedSlider});
    CGlobal& g = global;
    session.options_ = chosen;
    // Must follow the whole-struct copy, which would otherwise bring back the unclamped level.
    session.options_.level = std::clamp(chosen.level, 0, kLevelCount - 1);
    // The slider steps, not the resulting values, are what was noted, so a replay works them out
    // again from the configured limits.
    g.gravity = TuningValue(gravitySlider, g.cfg.gmin, g.cfg.gmax);
    g.kv = TuningValue(speedSlider, g.cfg.kvmin, g.cfg.kvmax);
    g.current_gm = session.options().level;  // each level record keeps its own stage
    world.badShoots = 0;
    // Read after current_gm is set, so the count comes from the newly chosen level's stage.
    g.Nbad = g.Mode().Steps(g.Mode().gm_color);
    host.ShowLevel(session.options().level);
    world.soundOn = session.options().sound;
}

// Stores the choice without touching the running field: current_gm, gravity and Nbad keep their
// values, and NewGame picks up the level.
void CField::SetOptions(const CFieldOptions& chosen) {
    Note(field_input::SetOptions{chosen});
    session.options_ = chosen;
    session.options_.level = std::clamp(chosen.level, 0, kLevelCount - 1);
}

void CField::SetGameOverShown(bool shown) {
    Note(field_input::GameOverShown{shown});
    session.gameOverShown_ = shown;
}

void CField::SetWorldTuning(double gravity, double speedFactor) {
    Note(field_input::WorldTuningSet{gravity, speedFactor});
    // Taken as given, with no slider conversion or limits.
    global.gravity = gravity;
    global.kv = speedFactor;
}

void CField::SetScreenScore(int value) {
    Note(field_input::ScreenScore{value});
    // Changes the session's score only; global.score is separate.
    session.score_ = value;
}
