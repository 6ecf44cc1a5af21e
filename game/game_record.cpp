#include "game/game_record.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "data/settings_file.h"
#include "game/field.h"
#include "game/headless_host.h"

namespace {

constexpr int kRecordVersion = 1;
// A replay plays at most this many ticks (about two days of play), so that a
// damaged record cannot keep it busy for ever.
constexpr long long kMaxReplayTicks = 5'000'000;

std::string EventKey(long long index) {
    char key[32];
    std::snprintf(key, sizeof key, "Events.e%06lld", index);
    return key;
}

}  // namespace

bool CGameRecorder::Begin(CField& target) {
    if (target.touched) return false;
    field = &target;
    seed = target.random.State();
    topStrip = target.topStripHeight;
    config.Clear();
    WriteFieldConfig(target.global.cfg, config, "Config.");
    events.clear();
    runOpen = false;
    cursorKnown = false;
    target.recorder = this;
    return true;
}

void CGameRecorder::End() {
    if (field && field->recorder == this) field->recorder = nullptr;
    field = nullptr;
}

void CGameRecorder::Add(const std::string& event) {
    runOpen = false;
    events.push_back(event);
}

void CGameRecorder::AddTick(std::uint32_t elapsed) {
    if (runOpen && runMs == elapsed) {
        ++runCount;
        events.back() = "T " + std::to_string(runMs) + " " + std::to_string(runCount);
        return;
    }
    events.push_back("T " + std::to_string(elapsed) + " 1");
    runOpen = true;
    runMs = elapsed;
    runCount = 1;
}

void CGameRecorder::Cursor(int x, int y) {
    if (cursorKnown && x == cursorX && y == cursorY) return;
    cursorKnown = true;
    cursorX = x;
    cursorY = y;
    Add("C " + std::to_string(x) + " " + std::to_string(y));
}

void CGameRecorder::WriteTo(OConfig& record) const {
    record.Clear();
    record.SetInt("Record.version", kRecordVersion);
    record.values["Record.seed"] = std::to_string(seed);
    record.SetInt("Record.topStrip", topStrip);
    for (const auto& [key, value] : config.values) record.values[key] = value;
    record.SetInt("Events.count", static_cast<int>(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i) record.SetString(EventKey(static_cast<long long>(i)), events[i]);
}

CReplayResult ReplayRecord(OConfig& record) {
    CReplayResult out;
    auto fail = [&](const std::string& why) {
        out.ok = false;
        out.error = why;
        return out;
    };
    if (record.GetInt("Record.version", 0) != kRecordVersion) return fail("not a game record of version 1");
    CFieldConfig config = ReadFieldConfig(record, "Config.");
    std::string reason;
    if (!ValidateFieldConfig(config, reason)) return fail("configuration refused: " + reason);
    const std::string seedText = record.values.count("Record.seed") ? record.values["Record.seed"] : "";
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(seedText.c_str(), &end, 10);
    if (seedText.empty() || *end != '\0' || seed > 0xFFFFFFFFull) return fail("no seed");

    CHeadlessHost host;
    host.recordSounds = false;
    CField field(config, host, static_cast<std::uint32_t>(seed));
    field.topStripHeight = record.GetInt("Record.topStrip", field.topStripHeight);

    const long long count = record.GetInt("Events.count", -1);
    if (count < 0 || count > static_cast<long long>(record.values.size())) return fail("no event count");
    for (long long i = 0; i < count; ++i) {
        const std::string key = EventKey(i);
        if (!record.values.count(key)) return fail("event " + std::to_string(i) + " missing");
        const std::string event = record.GetString(key);
        std::istringstream in(event);
        std::string kind;
        in >> kind;
        long long a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        auto bad = [&] { return fail("bad event " + std::to_string(i) + ": " + event); };
        if (kind == "T") {
            if (!(in >> a >> b) || a < 0 || a > 0xFFFFFFFFll || b < 0) return bad();
            if (out.ticks + b > kMaxReplayTicks) return fail("too many ticks");
            for (long long t = 0; t < b; ++t) field.Tick(static_cast<std::uint32_t>(a));
            out.ticks += b;
        } else if (kind == "C") {
            if (!(in >> a >> b)) return bad();
            host.cursorX = static_cast<int>(a), host.cursorY = static_cast<int>(b);
        } else if (kind == "M" || kind == "D") {
            if (!(in >> a >> b)) return bad();
            if (kind == "M")
                field.OnMouseMove(static_cast<int>(a), static_cast<int>(b));
            else
                field.OnLButtonDown(static_cast<int>(a), static_cast<int>(b));
        } else if (kind == "K") {
            if (!(in >> a)) return bad();
            if (field.OnKeyDown(static_cast<int>(a))) {
                // The screen pauses on the field's request; its Pause is a
                // separate event in the record.
            }
        } else if (kind == "O" || kind == "A") {
            if (!(in >> a >> b >> c >> d)) return bad();
            const CFieldOptions options{static_cast<int>(a), static_cast<int>(b), c != 0, d != 0};
            if (kind == "O") {
                field.SetOptions(options);
            } else {
                if (!(in >> e >> f)) return bad();
                field.ApplyOptions(options, static_cast<int>(e), static_cast<int>(f));
            }
        } else if (kind == "N") {
            field.NewGame();
        } else if (kind == "S") {
            field.StartDemo();
        } else if (kind == "X") {
            field.StopDemo();
        } else if (kind == "P") {
            field.Pause();
        } else if (kind == "R") {
            field.Resume();
        } else if (kind == "G") {
            if (!(in >> a)) return bad();
            field.SetGameOverShown(a != 0);
        } else if (kind == "Z") {
            if (!(in >> a)) return bad();
            field.SetScreenScore(static_cast<int>(a));
        } else if (kind == "SS" || kind == "TS") {
            OConfig settings;
            if (kind == "SS")
                field.SaveSettings(settings);
            else
                field.TakeSnapshot(settings);
        } else if (kind == "RS") {
            double gravity = 0;
            if (!(in >> gravity)) return bad();
            OConfig settings;
            settings.values[std::string(settings_key::kGravity)] = event.substr(3);
            field.RestoreSnapshot(settings);
        } else if (kind == "LS") {
            if (!(in >> a) || event.size() < 5) return bad();
            OConfig settings;
            settings.Parse(event.substr(5));
            field.LoadSettings(settings, a != 0);
        } else {
            return bad();
        }
    }
    out.ok = true;
    out.result = field.GetGameResult();
    out.score = field.global.score;
    out.digest = FieldDigest(field);
    out.gameOvers = host.gameOvers;
    return out;
}

namespace {

// FNV-1a over the bytes of every value, in a fixed order.
struct Digest {
    std::uint64_t hash = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    void Int(long long value) { Bytes(&value, sizeof value); }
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
        Int(field.world.IndexOf(a.main));
        Int(static_cast<long long>(a.members.size()));
        for (const CMolecule* m : a.members) Int(field.world.IndexOf(m));
    }
};

}  // namespace

std::uint64_t FieldDigest(const CField& field) {
    Digest d;
    const CGlobal& g = field.global;
    const CCube& w = field.world;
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
    d.Int(field.preview != nullptr);
    if (field.preview) d.Int(field.preview->m_color), d.Sprite(field.preview->sprite);
    d.Sprite(field.cursor);
    d.Int(field.result), d.Int(field.mouseX), d.Int(field.mouseY), d.Int(field.newFieldPending);
    d.Int(field.restorePending), d.Int(field.options.level), d.Int(field.options.gameKind);
    d.Int(field.options.cursor3d), d.Int(field.options.sound), d.Int(field.paused), d.Int(field.gameOverShown);
    d.Int(field.screenScore), d.Int(field.nextSpriteId);
    return d.hash;
}

std::string DigestText(std::uint64_t digest) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}
