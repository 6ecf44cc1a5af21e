// A field written into a property store and rebuilt from one (the saved game
// in the settings file and the snapshot kept across demo play), and the
// field's parts of the settings and snapshot operations.
//
// Atom sections: the main atom at index j of `atoms` is "Mol<j>", member k of
// its molecule "Mol<200 (j + 1) + k>". A saved field is player-side data that
// may be damaged or edited: the rebuild refuses a store whose atoms hold
// numbers it cannot play with (a new field starts instead) and repairs field
// keys out of range to their defaults.
#include <algorithm>
#include <cmath>
#include <string>

#include "data/settings_file.h"
#include "game/field.h"
#include "game/game_record.h"
#include "game/numeric.h"

namespace {

constexpr int kMembersPerBlock = 200;     // member sections of main j start at 200 (j + 1) + 1
constexpr int kMaxSavedAtoms = 201;       // main sections 0 .. 200 never meet a member section
constexpr double kMaxCoordinate = 1e6;    // far beyond anything a game reaches
constexpr double kRestoreDistance = 500;  // restored atoms fly in from this far out
constexpr double kRestoreSpeed = 17;      // at this speed
constexpr int kLastSizeFrame = 68;
constexpr double kOffFieldX = -60, kOffFieldY = -50;  // a sprite not placed yet

std::string Section(int number) { return "Mol" + std::to_string(number); }

void PutVector(OConfig& store, const std::string& key, const OVector& v) {
    store.SetDouble(key + "x", v.x);
    store.SetDouble(key + "y", v.y);
    store.SetDouble(key + "z", v.z);
}

// Reads three coordinates; false when one is not finite or beyond reach.
bool GetVector(OConfig& store, const std::string& key, OVector& v) {
    v = {store.GetDouble(key + "x", 0), store.GetDouble(key + "y", 0), store.GetDouble(key + "z", 0)};
    for (double c : {v.x, v.y, v.z})
        if (!std::isfinite(c) || std::fabs(c) > kMaxCoordinate) return false;
    return true;
}

bool GetFlag(OConfig& store, const std::string& key) { return store.GetInt(key, 0) == 1; }

// One saved atom, or none when a value is out of reach or not a number.
std::unique_ptr<CMolecule> ReadAtom(OConfig& store, int number) {
    const std::string s = Section(number);
    auto a = std::make_unique<CMolecule>();
    if (!GetVector(store, s + ".angle", a->angle) || !GetVector(store, s + ".center", a->center) ||
        !GetVector(store, s + ".pos", a->pos) || !GetVector(store, s + ".vel", a->vel) ||
        !GetVector(store, s + ".startPoint", a->startPoint) || !GetVector(store, s + ".endPoint", a->endPoint))
        return nullptr;
    a->isAppearEffect = GetFlag(store, s + ".isAppearEffect");
    a->IsEntered = GetFlag(store, s + ".IsEntered");
    a->isNormal = GetFlag(store, s + ".isNormal");
    a->neededDelete = GetFlag(store, s + ".neededDelete");
    a->isFireBall = GetFlag(store, s + ".isFireBall");
    a->isFireBallForAi = GetFlag(store, s + ".isFireBallForAi");
    a->m_color = store.GetInt(s + ".m_color", 0);
    a->Vsize = store.GetDouble(s + ".Vsize", 0);
    a->AppearRadius = store.GetInt(s + ".AppearRadius", 0);
    if (a->m_color < 0 || a->m_color > 5 || !std::isfinite(a->Vsize)) return nullptr;
    return a;
}

}  // namespace

void CField::SaveField(OConfig& store) {
    store.Clear();
    const int n = AtomsCount();
    store.SetInt("MolSize", n);
    int fireNum = -1, molecules = 0;
    auto write = [&](int number, const CMolecule& a) {
        const std::string s = Section(number);
        // While a new field flies in, its atoms are written as they will be
        // once arrived; so are restored atoms flying back to their places.
        const bool arriving = &a != world.fireBall && (world.waveAppear || world.restoreAppear);
        PutVector(store, s + ".angle", a.angle);
        PutVector(store, s + ".center", a.center);
        PutVector(store, s + ".pos", arriving ? a.endPoint : a.pos);
        PutVector(store, s + ".vel", arriving ? a.finalVel : a.vel);
        const bool waveRule = arriving && world.waveAppear;
        store.SetInt(s + ".isAppearEffect", waveRule ? 0 : a.isAppearEffect);
        store.SetInt(s + ".IsEntered", waveRule ? 1 : a.IsEntered);
        store.SetInt(s + ".isNormal", waveRule ? 1 : a.isNormal);
        store.SetInt(s + ".neededDelete", a.neededDelete);
        PutVector(store, s + ".startPoint", a.startPoint);
        PutVector(store, s + ".endPoint", a.endPoint);
        store.SetInt(s + ".child", static_cast<int>(a.members.size()));
        store.SetInt(s + ".isFireBall", a.isFireBall);
        store.SetInt(s + ".isFireBallForAi", a.isFireBallForAi);
        store.SetInt(s + ".isMain", a.isMain);
        store.SetInt(s + ".m_color", a.m_color);
        store.SetDouble(s + ".Vsize", a.Vsize);
        store.SetInt(s + ".AppearRadius", a.AppearRadius);
    };
    for (int j = 0; j < n; ++j) {
        const CMolecule& a = *world.atoms[j];
        if (&a == world.fireBall) fireNum = j;
        if (!a.isMain) continue;
        ++molecules;
        write(j, a);
        for (std::size_t k = 1; k < a.members.size(); ++k)
            write(kMembersPerBlock * (j + 1) + static_cast<int>(k), *a.members[k]);
    }
    // Atoms waiting to explode leave the running field; they explode after a
    // restore. The count follows them, so the running field's explosions
    // keep scoring from zero.
    for (int i = n - 1; i >= 0; --i)
        if (world.atoms[i]->neededDelete) DeleteAtomAt(i);
    RecountExplodeCount();

    const CGlobal& g = global;
    store.SetInt("MolM", molecules);
    store.SetInt("FireNum", fireNum);
    store.SetInt("speedx", g.cfg.vx);
    store.SetInt("speedy", g.cfg.vy);
    store.SetInt("speedz", g.cfg.vz);
    store.SetInt("anglex", g.cfg.ax);
    store.SetInt("angley", g.cfg.ay);
    store.SetInt("anglez", g.cfg.az);
    store.SetDouble("kv", g.kv);
    store.SetInt("Nbad", g.Nbad);
    store.SetInt("badShoots", world.badShoots);
    store.SetInt("score", g.score);
    store.SetInt("current_gm", g.current_gm + 1);
    store.SetInt("isFinalCount", world.isFinalCount);
    store.SetInt("gm_color", g.Mode().gm_color);
    store.SetInt("time_elapse", static_cast<int>(g.time_elapse));
    store.SetInt("time_on_scr", g.time_on_scr);
    store.SetInt("NlostTime", g.NlostTime);
    if (preview) store.SetInt("NextColor", preview->m_color);
}

bool CField::LoadField(OConfig& store) {
    ++changeCount;
    CGlobal& g = global;
    newFieldPending = false;
    world.flyOut = false;
    world.explodeCount = 0;
    g.fieldOver = false;
    global.result = 0;
    world.atoms.clear();
    world.fireBall = nullptr;

    // Nothing to restore, or a store that cannot be played: a new field of
    // the chosen level starts instead.
    auto startNewField = [&] {
        world.atoms.clear();
        world.fireBall = nullptr;
        g.current_gm = std::clamp(session.options().level, 0, kLevelCount - 1);
        NewField();
        global.result = 0;
        session.score_ = g.score;  // a new game's score, not the one of the game that had ended
        return false;
    };

    if (!ReadMolecules(store)) return startNewField();
    world.waveAppear = false;
    world.restoreAppear = true;
    StartRestoreFlight();
    ReadFieldKeys(store);

    const int drawn = random.Mod(6);
    int colour = store.GetInt("NextColor", drawn);
    if (colour < 0 || colour > 5) colour = drawn;
    auto next = std::make_unique<CMolecule>();
    next->m_color = colour;
    next->sprite = NewSprite(colour);
    SetPreview(std::move(next));
    world.previewGrowing = true;
    ShowAtomsCount();

    // A restored field starts with the count of its own marked atoms and the
    // pull its number of atoms gives.
    RecountExplodeCount();
    UpdateGravityFactor();
    return true;
}

// Reads the saved molecules into the world, the shot among them; false when
// the store holds none or one that cannot be played.
bool CField::ReadMolecules(OConfig& store) {
    const int size = store.GetInt("MolSize", 0);
    if (size <= 0 || size > kMaxSavedAtoms) return false;
    const int fireNum = store.GetInt("FireNum", -1);

    CMolecule* fireBall = nullptr;
    for (int p = 0; p < size; ++p) {
        if (!store.HasSection(Section(p))) continue;
        auto main = ReadAtom(store, p);
        if (!main) return false;
        CMolecule& a = *main;
        world.atoms.push_back(std::move(main));
        // The molecule's shape comes from the numbering, whatever its flags say.
        a.isMain = true;
        const int child = store.GetInt(Section(p) + ".child", 0);
        if (child > kMembersPerBlock) return false;
        for (int i = 1; i < child; ++i) {
            const int number = kMembersPerBlock * (p + 1) + i;
            if (!store.HasSection(Section(number))) continue;  // a member that is not there
            auto member = ReadAtom(store, number);
            if (!member || AtomsCount() >= kMaxSavedAtoms) return false;
            member->isMain = false;
            member->main = &a;
            a.members.push_back(member.get());
            world.atoms.push_back(std::move(member));
        }
        // Atoms waiting to explode are always lone; one inside a molecule
        // cannot be exploded without breaking the molecule apart.
        if (a.members.size() > 1)
            for (CMolecule* m : a.members)
                if (m->neededDelete) return false;
        if (p == fireNum && a.members.size() == 1) fireBall = &a;
        if (AtomsCount() > kMaxSavedAtoms) return false;
    }
    if (world.atoms.empty()) return false;
    world.fireBall = fireBall;
    return true;
}

// Every restored atom but the shot flies back to its place from far out;
// all of them get their sprites.
void CField::StartRestoreFlight() {
    const CFieldConfig& c = global.cfg;
    const CMolecule* fireBall = world.fireBall;
    for (const auto& atom : world.atoms) {
        CMolecule& a = *atom;
        if (&a != fireBall) {
            // Fly back from 500 units out, along the ray from the centre (an
            // atom saved at the centre itself comes from in front).
            a.endPoint = a.pos;
            const double length = Length(a.endPoint);
            const OVector out = length > 0 ? a.endPoint / length : OVector{0, 0, 1};
            a.startPoint = a.endPoint + kRestoreDistance * out;
            const double depth = c.Zscreen + world.zc - a.endPoint.z;
            const double size = depth > 0 ? c.Zscreen * 2 * c.Radius / depth : kLastSizeFrame;
            a.AppearRadius = std::clamp(TruncToInt(size), 1, kLastSizeFrame);
            a.Vsize = Length(a.startPoint - a.endPoint) / a.AppearRadius;
            a.finalVel = a.vel;
            a.vel = -a.startPoint / Length(a.startPoint) * kRestoreSpeed;
            a.pos = a.startPoint;
        }
        a.sprite = NewSprite(a.m_color);
        a.sprite.Show(&a == fireBall ? 2 : 10);
        // Shown where the atom stands until the first step places it (a
        // field restored paused waits so, far out or at the launch point);
        // one at or behind the eye stays off the field, as a new atom does.
        if (c.Zscreen + world.zc - a.pos.z > 0) {
            const OVector shown = Project(*this, a.pos);
            a.sprite.x = shown.x - CSprite::kHalfBox;
            a.sprite.y = shown.y - CSprite::kHalfBox;
            a.sprite.depth = 1000 - a.pos.z;
        } else {
            a.sprite.x = kOffFieldX;
            a.sprite.y = kOffFieldY;
        }
    }
}

// The field-wide keys of a saved field; values out of range keep their defaults.
void CField::ReadFieldKeys(OConfig& store) {
    CGlobal& g = global;
    const CFieldConfig& c = g.cfg;
    auto positive = [&](const char* key, int& value) {
        const int read = store.GetInt(key, value);
        if (read > 0) value = read;  // they divide random draws
    };
    positive("speedx", g.cfg.vx);
    positive("speedy", g.cfg.vy);
    positive("speedz", g.cfg.vz);
    positive("anglex", g.cfg.ax);
    positive("angley", g.cfg.ay);
    positive("anglez", g.cfg.az);
    const double middleKv = (c.kvmin + c.kvmax) * 0.5;
    g.kv = store.GetDouble("kv", middleKv);
    if (!std::isfinite(g.kv) || g.kv < 0 || g.kv > 100) g.kv = middleKv;
    constexpr int kCountLimit = 1000000;  // keeps the shot counters' sums within range
    g.Nbad = std::clamp(store.GetInt("Nbad", g.Nbad), -kCountLimit, kCountLimit);
    world.badShoots = std::clamp(store.GetInt("badShoots", world.badShoots), -kCountLimit, kCountLimit);
    g.score = std::max(0, store.GetInt("score", g.score));
    session.score_ = g.score;
    world.isFinalCount = store.GetInt("isFinalCount", 0) == 1;
    g.time_elapse = static_cast<std::uint32_t>(store.GetInt("time_elapse", 5));
    g.time_on_scr = store.GetInt("time_on_scr", 10);
    g.NlostTime = std::clamp(store.GetInt("NlostTime", 0), 0, kCountLimit);
    const int level = store.GetInt("current_gm", 1) - 1;
    g.current_gm = level >= 0 && level < kLevelCount ? level : kNovice;
    host.ShowLevel(g.current_gm);
    const int stage = store.GetInt("gm_color", 5);
    g.Mode().gm_color = stage >= 0 && stage <= 5 ? stage : 5;
}

void CField::SaveSettings(OConfig& settings) {
    Note(field_input::SaveSettings{});
    settings.Clear();
    // An ended field keeps the field saved before the demo (if any); a field
    // still flying back is written as it will be once arrived.
    if (global.fieldOver)
        settings.Parse(snapshotStore.ToText());
    else
        SaveField(settings);
    settings.SetDouble(settings_key::kGravity, global.gravity);
}

void CField::LoadSettings(OConfig& settings, bool autosave) {
    Note(field_input::LoadSettings{autosave, settings.ToText()});
    world.soundOn = session.options().sound;
    const double gravity = settings.GetDouble(settings_key::kGravity, global.gravity);
    if (std::isfinite(gravity)) global.gravity = gravity;
    host.HideMessage();
    host.ShowLevel(session.options().level);
    if (autosave) {
        OConfig restore;
        restore.Parse(settings.ToText());
        LoadField(restore);
        global.fillMode = false;
        global.fieldOver = false;
    }
}

void CField::TakeSnapshot(OConfig& settings) {
    Note(field_input::TakeSnapshot{});
    settings.SetDouble(settings_key::kGravity, global.gravity);
    SaveField(snapshotStore);
}

void CField::RestoreSnapshot(OConfig& settings) {
    host.HideMessage();
    const double gravity = settings.GetDouble(settings_key::kGravity, global.gravity);
    if (std::isfinite(gravity)) global.gravity = gravity;
    restorePending = true;
    Note(field_input::RestoreSnapshot{global.gravity});
}
