#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/config.h"
#include "game/field_input.h"

class CField;

// A game record: the configuration, the generator's seed and every input a
// field received, in order, from its construction on. Replaying it on a new
// field gives the same final state bit for bit. Kept in the property text
// form:
//
//   Record.version=2          Record.seed=<generator state>   Record.topStrip=<px>
//   Config.<key>=<value>      every configuration key, full precision
//   Events.count=<n>          Events.e000000="<event>" ...
//   Expect.result, Expect.score, Expect.digest   (optional: what a replay must give)
//
// Events, one input each (numbers in decimal); the inputs themselves are
// values (field_input.h), and these texts exist only in the record:
//
//   T ms n       n ticks of ms milliseconds each
//   C x y        the live mouse position the following ticks read
//   M x y        mouse move            D x y     a press the screen took for a shot
//                                                (version 1: any left-button press
//                                                over the field; the field decided)
//   K key        key pressed (the field's part)
//   O level kind cursor3d sound          options set
//   A level kind cursor3d sound g s      options accepted with slider positions
//   N new game   S demo started   X demo stopped   P pause   R resume
//   G 0|1        game-over screen shown or gone    Z score  screen score set
//   SS settings saved   TS snapshot taken   RS gravity  snapshot restored
//   LS 0|1 text  settings loaded (autosave flag, the settings text)
//   W gravity speed   gravity and speed factor from the settings file
class CGameRecorder {
public:
    // Starts recording a field that has received no input yet; false (and
    // nothing recorded) for one that has.
    bool Begin(CField& field);
    // Stops recording; the events stay.
    void End();

    // Called by the field.
    void Add(const CFieldInput& input);
    void AddTick(std::uint32_t elapsed);
    void Cursor(int x, int y);

    // The whole record in a store (header, configuration, events).
    void WriteTo(OConfig& record) const;

    std::vector<CFieldInput> events;

private:
    CField* field = nullptr;
    std::uint32_t seed = 0;
    int topStrip = 0;
    OConfig config;        // the configuration keys
    bool runOpen = false;  // the last event is a tick run that may grow
    bool cursorKnown = false;
    int cursorX = 0, cursorY = 0;
};

// What a replay gives.
struct CReplayResult {
    bool ok = false;
    std::string error;  // why the record could not be replayed
    int result = 0;     // 0 none, 1 lost, 2 won
    int score = 0;
    std::uint64_t digest = 0;
    long long ticks = 0;
    int gameOvers = 0;
};

// An input's text in a record, and the input a record's text stands for
// (false for text that is no input).
std::string InputText(const CFieldInput& input);
bool ReadInput(const std::string& text, CFieldInput& input);

// Replays a record on a new field with a headless host.
CReplayResult ReplayRecord(OConfig& record);

// A digest of a field's whole state: atoms, fragments, sprites, counters,
// flags and the generator.
std::uint64_t FieldDigest(const CField& field);
std::string DigestText(std::uint64_t digest);
