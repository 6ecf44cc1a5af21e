/*
 * Turns the inputs a field receives into a list of events, stores that list with the starting
 * configuration and seed as keys and text, and plays such a record back on a new field. A
 * recording begins with Begin, which takes the starting state; the field's calls then append
 * events, and WriteTo turns them into text. ReplayRecord goes the other way: it checks the header,
 * builds a field, applies the events in order and digests the final state. Both directions share
 * one table of text forms, looked up by variant index for writing and by the leading letters for
 * reading.
 */
#include "game/game_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <type_traits>

#include "game/field.h"
#include "game/headless_host.h"

namespace {

// Version 2: the game screen alone decides whether a press is a shot, so a
// record holds only the presses that are. Version 1 records also hold the
// presses the field refused itself (off its square, during a pause): their
// replay has the field decide again, as when they were made.
constexpr int kRecordVersion = 2;
constexpr int kFieldCheckedPresses = 1;
// A replay plays at most this many ticks (about two days of play), so that a
// damaged record cannot keep it busy for ever.
constexpr long long kMaxReplayTicks = 5'000'000;

// Index 12 gives "Events.e000012". Six digits is a minimum width, so index 1000000 simply gets
// seven and the keys stay distinct. Writing and replay both build the key from the index, so
// neither depends on how the store sorts its keys.
std::string EventKey(long long index) {
    char key[32];
    std::snprintf(key, sizeof key, "Events.e%06lld", index);
    return key;
}

}  // namespace

// Takes the state a replay has to start from, which is why a field that has already been touched
// is refused: its earlier inputs would be absent from the events. A refused call leaves the
// recorder as it was.
bool CGameRecorder::Begin(CField& target) {
    if (target.touched) return false;
    field = &target;
    // Every draw changes the generator's state, so it has to be taken before play starts.
    seed = target.random.State();
    topStrip = target.global.topStrip;
    config.Clear();
    WriteFieldConfig(target.global.cfg, config, "Config.");
    events.clear();
    // The event list is empty now, so AddTick must not look for a last event. Forgetting the
    // cursor makes its first position go into the record even if it equals the last one of an
    // earlier recording.
    runOpen = false;
    cursorKnown = false;
    target.recorder = this;
    return true;
}

// Detaches only if the field still points here, so a recorder begun later on the same field keeps
// its connection. The field must still exist when this runs; a second call does nothing.
void CGameRecorder::End() {
    if (field && field->recorder == this) field->recorder = nullptr;
    field = nullptr;
}

// An input added here closes the tick run, so ticks before and after it stay separate events and
// the order of play is kept.
void CGameRecorder::Add(const CFieldInput& input) {
    runOpen = false;
    events.push_back(input);
}

// Joins ticks of equal length that follow one another: lengths 16, 16, 16, 17 become "T 16 3" and
// "T 17 1". A change of length starts a new run.
void CGameRecorder::AddTick(std::uint32_t elapsed) {
    if (runOpen) {
        // An open run means that the last event is a Tick; with any other kind there, std::get
        // would throw.
        auto& run = std::get<field_input::Tick>(events.back());
        if (run.ms == elapsed) {
            ++run.count;
            return;
        }
    }
    events.push_back(field_input::Tick{elapsed, 1});
    runOpen = true;
}

// A position equal to the last one is dropped before it reaches Add. Otherwise a mouse at rest
// would close the tick run each time it was reported, and the record would grow with every tick.
void CGameRecorder::Cursor(int x, int y) {
    if (cursorKnown && x == cursorX && y == cursorY) return;
    cursorKnown = true;
    cursorX = x;
    cursorY = y;
    Add(field_input::Cursor{x, y});
}

// Empties the store first, so nothing it held before survives. The recorder itself is not changed,
// so a record can be written while recording goes on.
void CGameRecorder::WriteTo(OConfig& record) const {
    record.Clear();
    record.SetInt("Record.version", kRecordVersion);
    // Written as decimal text because the seed is unsigned: 4000000000 fits its 32 bits but not a
    // signed int of that width. ReplayRecord parses the same text with strtoull.
    record.values["Record.seed"] = std::to_string(seed);
    record.SetInt("Record.topStrip", topStrip);
    // The keys already carry the "Config." prefix given in Begin, so they are copied as they
    // stand.
    for (const auto& [key, value] : config.values) record.values[key] = value;
    record.SetInt("Events.count", static_cast<int>(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i)
        record.SetString(EventKey(static_cast<long long>(i)), InputText(events[i]));
}

namespace {

namespace in = field_input;

// Numbers("C", {3, 4}) gives "C 3 4".
std::string Numbers(const char* kind, std::initializer_list<long long> numbers) {
    std::string text = kind;
    for (long long n : numbers) text.append(" ").append(std::to_string(n));
    return text;
}

// One kind of input in the record's text: its letters, how it is written and
// how it is read back (from the words after the letters; `text` is the whole
// event, for the inputs that keep part of it as it stands).
struct InputForm {
    const char* kind;
    // Expects an input of this entry's own kind; InputText sees to that by indexing the table with
    // the variant's index.
    std::string (*write)(const CFieldInput& input);
    // Assigns the input only once its words have been read, so a false result leaves the caller's
    // input unchanged.
    bool (*read)(std::istringstream& words, const std::string& text, CFieldInput& input);
};

// Throws std::bad_variant_access when the input holds another kind, so an entry placed out of
// order fails here instead of writing another input's numbers.
template <class T>
const T& As(const CFieldInput& input) {
    return std::get<T>(input);
}

// Two numbers after the letters, for the inputs that are a place.
template <class T>
bool ReadPlace(std::istringstream& words, const std::string&, CFieldInput& input) {
    long long x = 0, y = 0;
    if (!(words >> x >> y)) return false;
    input = T{static_cast<int>(x), static_cast<int>(y)};
    return true;
}

// One number after the letters, for the inputs that are one value.
template <class T>
bool ReadNumber(std::istringstream& words, const std::string&, CFieldInput& input) {
    long long n = 0;
    if (!(words >> n)) return false;
    // GameOverShown takes a bool, and brace initialization does not allow a long long to narrow to
    // one, hence the comparison. Any number but 0 reads as shown.
    if constexpr (std::is_same_v<T, in::GameOverShown>)
        input = T{n != 0};
    else
        input = T{static_cast<int>(n)};
    return true;
}

// For inputs that are their letters alone; words after the letters are not looked at.
template <class T>
bool ReadNothing(std::istringstream&, const std::string&, CFieldInput& input) {
    input = T{};
    return true;
}

// Shared by "O" and "A". It leaves the stream just after the fourth number, where the reader of
// "A" goes on with its two slider steps.
bool ReadOptions(std::istringstream& words, CFieldOptions& options) {
    long long level = 0, kind = 0, cursor3d = 0, sound = 0;
    if (!(words >> level >> kind >> cursor3d >> sound)) return false;
    options = {static_cast<int>(level), static_cast<int>(kind), cursor3d != 0, sound != 0};
    return true;
}

// Level 2, kind 1, 3D cursor on, sound off and the steps {4, 2} give "A 2 1 1 0 4 2". The order
// must match ReadOptions.
std::string OptionsText(const char* kind, const CFieldOptions& o, std::initializer_list<long long> more) {
    std::string text = Numbers(kind, {o.level, o.gameKind, o.cursor3d, o.sound});
    for (long long n : more) text.append(" ").append(std::to_string(n));
    return text;
}

// The kinds in the order of the CFieldInput alternatives.
const InputForm kInputForms[] = {
    {"T",
     [](const CFieldInput& i) {
         return Numbers("T", {As<in::Tick>(i).ms, As<in::Tick>(i).count});
     },
     [](std::istringstream& w, const std::string&, CFieldInput& i) {
         long long ms = 0, count = 0;
         // The upper bound is the largest 32-bit tick length, so the cast below loses nothing. A
         // negative count is refused because it would lower the replay's running total of ticks; 0
         // is accepted.
         if (!(w >> ms >> count) || ms < 0 || ms > 0xFFFFFFFFll || count < 0) return false;
         i = in::Tick{static_cast<std::uint32_t>(ms), count};
         return true;
     }},
    {"C",
     [](const CFieldInput& i) {
         return Numbers("C", {As<in::Cursor>(i).x, As<in::Cursor>(i).y});
     },
     ReadPlace<in::Cursor>},
    {"M",
     [](const CFieldInput& i) {
         return Numbers("M", {As<in::MouseMove>(i).x, As<in::MouseMove>(i).y});
     },
     ReadPlace<in::MouseMove>},
    {"D",
     [](const CFieldInput& i) {
         return Numbers("D", {As<in::Press>(i).x, As<in::Press>(i).y});
     },
     ReadPlace<in::Press>},
    {"K", [](const CFieldInput& i) { return Numbers("K", {As<in::Key>(i).key}); }, ReadNumber<in::Key>},
    {"O", [](const CFieldInput& i) { return OptionsText("O", As<in::SetOptions>(i).options, {}); },
     [](std::istringstream& w, const std::string&, CFieldInput& i) {
         in::SetOptions set;
         if (!ReadOptions(w, set.options)) return false;
         i = set;
         return true;
     }},
    {"A",
     [](const CFieldInput& i) {
         const auto& a = As<in::AcceptOptions>(i);
         return OptionsText("A", a.options, {a.gravityStep, a.speedStep});
     },
     [](std::istringstream& w, const std::string&, CFieldInput& i) {
         in::AcceptOptions accept;
         long long gravity = 0, speed = 0;
         if (!ReadOptions(w, accept.options) || !(w >> gravity >> speed)) return false;
         accept.gravityStep = static_cast<int>(gravity), accept.speedStep = static_cast<int>(speed);
         i = accept;
         return true;
     }},
    {"N", [](const CFieldInput&) { return std::string("N"); }, ReadNothing<in::NewGame>},
    {"S", [](const CFieldInput&) { return std::string("S"); }, ReadNothing<in::StartDemo>},
    {"X", [](const CFieldInput&) { return std::string("X"); }, ReadNothing<in::StopDemo>},
    {"P", [](const CFieldInput&) { return std::string("P"); }, ReadNothing<in::Pause>},
    {"R", [](const CFieldInput&) { return std::string("R"); }, ReadNothing<in::Resume>},
    {"G", [](const CFieldInput& i) { return std::string(As<in::GameOverShown>(i).shown ? "G 1" : "G 0"); },
     ReadNumber<in::GameOverShown>},
    {"Z", [](const CFieldInput& i) { return Numbers("Z", {As<in::ScreenScore>(i).value}); },
     ReadNumber<in::ScreenScore>},
    {"SS", [](const CFieldInput&) { return std::string("SS"); }, ReadNothing<in::SaveSettings>},
    {"TS", [](const CFieldInput&) { return std::string("TS"); }, ReadNothing<in::TakeSnapshot>},
    // The gravity as the settings store reads it (strtod of what follows the
    // letters); the words only have to hold a number.
    {"RS",
     [](const CFieldInput& i) {
         char text[48];
         // Seventeen significant digits are enough to read a double back bit for bit, which an
         // exact replay needs. The "W" form prints its two values the same way.
         std::snprintf(text, sizeof text, "RS %.17g", As<in::RestoreSnapshot>(i).gravity);
         return std::string(text);
     },
     [](std::istringstream& w, const std::string& text, CFieldInput& i) {
         double gravity = 0;
         if (!(w >> gravity)) return false;
         // The number found above means the text has at least the two letters, a space and a
         // digit, so taking it from position 3 cannot throw.
         i = in::RestoreSnapshot{std::strtod(text.substr(3).c_str(), nullptr)};
         return true;
     }},
    // The settings text is everything after "LS 1 ".
    {"LS",
     [](const CFieldInput& i) {
         const auto& l = As<in::LoadSettings>(i);
         // The settings go last and unescaped: they may contain spaces, which reading word by word
         // would lose.
         return std::string("LS ") + (l.autosave ? "1 " : "0 ") + l.settings;
     },
     [](std::istringstream& w, const std::string& text, CFieldInput& i) {
         long long autosave = 0;
         // The flag is written as one digit, so the settings begin at position 5: "LS 1 a=b" gives
         // "a=b". Empty settings still leave the five characters "LS 1 ", which pass the size
         // check.
         if (!(w >> autosave) || text.size() < 5) return false;
         i = in::LoadSettings{autosave != 0, text.substr(5)};
         return true;
     }},
    {"W",
     [](const CFieldInput& i) {
         char text[64];
         const auto& w = As<in::WorldTuningSet>(i);
         std::snprintf(text, sizeof text, "W %.17g %.17g", w.gravity, w.speedFactor);
         return std::string(text);
     },
     [](std::istringstream& w, const std::string&, CFieldInput& i) {
         in::WorldTuningSet set;
         if (!(w >> set.gravity >> set.speedFactor)) return false;
         i = set;
         return true;
     }},
    {"H", [](const CFieldInput& i) { return Numbers("H", {As<in::TopStrip>(i).height}); }, ReadNumber<in::TopStrip>},
};
// This checks the number of entries, not their order. A new alternative needs its entry at the
// same position as in the variant, or InputText picks the wrong writer.
static_assert(std::size(kInputForms) == std::variant_size_v<CFieldInput>, "one form for every kind of input");

}  // namespace

std::string InputText(const CFieldInput& input) { return kInputForms[input.index()].write(input); }

// The first word is compared whole, so "S" and "SS" cannot be confused whatever the order of the
// table. The reader gets the stream placed after the letters. Empty text matches no entry and
// gives false.
bool ReadInput(const std::string& text, CFieldInput& input) {
    std::istringstream words(text);
    std::string kind;
    words >> kind;
    for (const InputForm& form : kInputForms)
        if (kind == form.kind) return form.read(words, text, input);
    return false;
}

// Stops at the first problem with `ok` false and the reason in `error`. The result, score and
// digest then keep their defaults, while `ticks` may already count the events accepted before it.
CReplayResult ReplayRecord(OConfig& record) {
    CReplayResult out;
    auto fail = [&](const std::string& why) {
        out.ok = false;
        out.error = why;
        return out;
    };
    // A record without a version reads as 0 and is refused below.
    const int version = record.GetInt("Record.version", 0);
    if (version != kRecordVersion && version != kFieldCheckedPresses)
        return fail("not a game record of version 1 or 2");
    CFieldConfig config = ReadFieldConfig(record, "Config.");
    std::string reason;
    if (!ValidateFieldConfig(config, reason)) return fail("configuration refused: " + reason);
    // Looked up with count first, because indexing a missing key would add it to the caller's
    // record.
    const std::string seedText = record.values.count("Record.seed") ? record.values["Record.seed"] : "";
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
    // The whole text has to be the number: for "12x" the end pointer stops at the x. Empty text
    // needs its own test, since it would give 0 with the end on the terminator. A number too large
    // for strtoull comes back as the largest value and fails the 32-bit bound.
    if (seedText.empty() || *end != '\0' || seed > 0xFFFFFFFFull) return fail("no seed");

    CHeadlessHost host;
    // The result uses no sounds, and keeping them would let the list grow through the whole
    // replay.
    host.recordSounds = false;
    CField field(config, host, static_cast<std::uint32_t>(seed));
    // This and the press check must be set before the first event, as they bear on how presses are
    // judged. A record without the key keeps the field's own strip height.
    field.global.topStrip = record.GetInt("Record.topStrip", field.global.topStrip);
    field.checksPressPlace = version == kFieldCheckedPresses;

    const long long count = record.GetInt("Events.count", -1);
    // Every event has a key of its own, so a count above the number of stored values cannot be
    // right. The default of -1 makes a missing count fail here too.
    if (count < 0 || count > static_cast<long long>(record.values.size())) return fail("no event count");
    for (long long i = 0; i < count; ++i) {
        const std::string key = EventKey(i);
        if (!record.values.count(key)) return fail("event " + std::to_string(i) + " missing");
        const std::string event = record.GetString(key);
        CFieldInput input;
        if (!ReadInput(event, input)) return fail("bad event " + std::to_string(i) + ": " + event);
        if (const auto* ticks = std::get_if<in::Tick>(&input)) {
            // Tested before the event is applied, so one event with a huge count is refused before
            // any of its ticks run. After 4999000 ticks, an event of 2000 more would make 5001000
            // and ends the replay.
            if (out.ticks + ticks->count > kMaxReplayTicks) return fail("too many ticks");
            out.ticks += ticks->count;
        }
        // The live mouse position is the host's; the field reads it.
        if (const auto* cursor = std::get_if<in::Cursor>(&input)) host.cursorX = cursor->x, host.cursorY = cursor->y;
        field.Apply(input);
    }
    out.ok = true;
    out.result = field.global.result;
    out.score = field.global.score;
    out.digest = FieldDigest(field);
    out.gameOvers = host.gameOvers;
    return out;
}

namespace {

// FNV-1a over the bytes of every value, in a fixed order.
struct Digest {
    std::uint64_t hash = 1469598103934665603ull;
    // Each byte is mixed into the running hash, so the result depends on the order of the values
    // as well as on the values. Bytes are taken as they lie in memory, so digests compare only
    // between machines with the same byte order.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    // Widening to long long makes a bool, an int and a size add the same number of bytes.
    void Int(long long value) { Bytes(&value, sizeof value); }
    // Hashes the bit pattern, so even a difference in the last bit shows, and 0.0 differs from
    // -0.0.
    void Real(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Vector(const OVector& v) { Real(v.x), Real(v.y), Real(v.z); }
    void Sprite(const CSprite& s) {
        Int(s.id), Int(s.colourSet), Int(s.frame), Real(s.x), Real(s.y), Real(s.depth), Int(s.visible);
    }
    void Atom(const CMolecule& a, const CField& field) {
        Vector(a.pos), Vector(a.vel), Int(a.neededDelete), Int(a.AppearRadius), Real(a.Vsize);
        Int(a.isAppearEffect), Int(a.isNormal), Sprite(a.sprite), Int(a.m_color), Int(a.isFireBall);
        Int(a.isFireBallForAi), Int(a.IsEntered), Int(a.isMain), Vector(a.center), Vector(a.startPoint);
        Vector(a.endPoint), Vector(a.finalVel), Vector(a.angle);
        // Addresses change from run to run, so links between atoms go in as positions in the
        // world's list. A link to something outside that list gives -1.
        Int(field.World().IndexOf(a.main));
        // The count goes in ahead of the members, so it is fixed where this list ends and the next
        // atom's values begin.
        Int(static_cast<long long>(a.members.size()));
        for (const CMolecule* m : a.members) Int(field.World().IndexOf(m));
    }
};

}  // namespace

// The values carry no names, only their order. Adding, removing or moving one changes the digests,
// and an Expect.digest stored earlier would no longer match.
std::uint64_t FieldDigest(const CField& field) {
    Digest d;
    const CGlobal& g = field.global;
    const CCube& w = field.world;
    // With the generator's state included, a replay that made one draw more or fewer differs even
    // when the atoms look alike.
    d.Int(field.random.State());
    d.Int(g.current_gm), d.Int(g.Nbad), d.Int(g.score), d.Int(g.time_elapse), d.Int(g.time_on_scr);
    d.Int(g.NlostTime), d.Real(g.kv), d.Real(g.gravity), d.Int(g.fieldOver), d.Int(g.fillMode), d.Int(g.demoPlay);
    for (const CGameMode& mode : g.cfg.modes) d.Int(mode.gm_color);
    d.Int(g.cfg.vx), d.Int(g.cfg.vy), d.Int(g.cfg.vz), d.Int(g.cfg.ax), d.Int(g.cfg.ay), d.Int(g.cfg.az);
    d.Int(w.soundOn), d.Int(w.previewGrowing), d.Int(w.isFinalCount), d.Int(w.restoreAppear), d.Int(w.waveAppear);
    d.Int(w.flyOut), d.Int(w.badShoots), d.Int(w.IndexOf(w.fireBall)), d.Int(w.explodeCount), d.Real(w.gravityFactor);
    d.Int(static_cast<long long>(w.atoms.size()));
    for (const auto& atom : w.atoms) d.Atom(*atom, field);
    d.Int(static_cast<long long>(w.debris.size()));
    for (const auto& fragment : w.debris) d.Atom(*fragment, field);
    // The presence goes in first, so a field without a preview still adds a value, and a null
    // preview is not followed.
    d.Int(field.preview != nullptr);
    if (field.preview) d.Int(field.preview->m_color), d.Sprite(field.preview->sprite);
    d.Sprite(field.cursor);
    d.Int(g.result), d.Int(field.mouseX), d.Int(field.mouseY), d.Int(field.newFieldPending);
    const GameSession& s = field.session;
    d.Int(field.restorePending), d.Int(s.level()), d.Int(s.gameKind());
    d.Int(s.cursor3d()), d.Int(s.sound()), d.Int(s.paused()), d.Int(s.gameOverShown());
    d.Int(s.score()), d.Int(field.nextSpriteId);
    return d.hash;
}

// Gives 16 lowercase digits with leading zeros, so digests compare as text: 255 becomes
// "00000000000000ff".
std::string DigestText(std::uint64_t digest) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}
