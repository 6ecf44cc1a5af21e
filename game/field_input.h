#pragma once
// The inputs a field takes, as values: what the game screen hands it, what a
// game record keeps and what a replay gives back. A field notes each input
// it receives (CField::Note) and a replay applies each through one entry
// point (CField::Apply); the record file (game_record.cpp) is the only place
// an input becomes text.
#include <cstdint>
#include <string>
#include <variant>

#include "game/field_config.h"

// The options the game screen holds and the field reads.
struct CFieldOptions {
    int level = kNovice;   // 0 Novice, 1 Expert, 2 Master
    int gameKind = 0;      // 0 strategy, 1 time-limited
    bool cursor3d = true;  // the 3D cursor over the field
    bool sound = true;     // game sounds on

    bool operator==(const CFieldOptions&) const = default;
};

namespace field_input {
// `count` ticks of `ms` milliseconds each (a record keeps a run as one).
struct Tick {
    std::uint32_t ms = 0;
    long long count = 1;
};
// The live mouse position the following ticks read (through the host).
struct Cursor {
    int x = 0, y = 0;
};
struct MouseMove {
    int x = 0, y = 0;
};
// A press of the left button over the field: aims and fires the launcher.
struct Press {
    int x = 0, y = 0;
};
struct Key {
    int key = 0;
};
// Options changed without the options screen (settings file, snapshot).
struct SetOptions {
    CFieldOptions options;
};
// Options accepted on the options screen, with its bar steps 0 .. 4.
struct AcceptOptions {
    CFieldOptions options;
    int gravityStep = 0, speedStep = 0;
};
struct NewGame {};
struct StartDemo {};
struct StopDemo {};
struct Pause {};
struct Resume {};
struct GameOverShown {
    bool shown = false;
};
struct ScreenScore {
    int value = 0;
};
struct SaveSettings {};
struct TakeSnapshot {};
// The snapshot restored, with the gravity the settings store held.
struct RestoreSnapshot {
    double gravity = 0;
};
// The settings loaded: the autosave flag and the settings store as text.
struct LoadSettings {
    bool autosave = false;
    std::string settings;
};
// The world's gravity and speed factor as the settings file gave them.
struct WorldTuningSet {
    double gravity = 0, speedFactor = 0;
};
// The height of the game screen's top strip: presses at or above it move the
// window.
struct TopStrip {
    int height = 0;
};
}  // namespace field_input

using CFieldInput =
    std::variant<field_input::Tick, field_input::Cursor, field_input::MouseMove, field_input::Press, field_input::Key,
                 field_input::SetOptions, field_input::AcceptOptions, field_input::NewGame, field_input::StartDemo,
                 field_input::StopDemo, field_input::Pause, field_input::Resume, field_input::GameOverShown,
                 field_input::ScreenScore, field_input::SaveSettings, field_input::TakeSnapshot,
                 field_input::RestoreSnapshot, field_input::LoadSettings, field_input::WorldTuningSet,
                 field_input::TopStrip>;
