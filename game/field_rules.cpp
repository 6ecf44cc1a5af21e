// The rules of play on every tick: timed rounds, losing and winning, shot
// waves, the launcher; the colour census after explosions; the start and end
// of a field; the final-phase message and the counters on the panel.
#include <algorithm>
#include <cstdio>

#include "game/field.h"
#include "game/game_record.h"
#include "game/numeric.h"

namespace {
// Each timed wave makes the next round this much shorter, in seconds.
constexpr int kRoundShortening = 5;
}  // namespace

// One tick: a field waiting to start (or to be restored) starts, the rules
// of play run while the field is not over, then the 3D cursor, the physics
// step and, once an ended game has flown away, the game over.
void CField::Tick(std::uint32_t elapsed) {
    touched = true;
    if (session.paused() || session.gameOverShown()) {
        if (recorder) recorder->AddTick(elapsed);
        return;
    }
    ++changeCount;
    inTick = true;
    StartWaitingField();
    if (!global.fieldOver) PlayRules(elapsed);
    UpdateCursor();
    const bool wasFlyingOut = world.flyOut;
    WorldStep();
    // The fly-out of an ended game is over: the game-over screen. Not when
    // the fly-out cleared the way for a new game or a restored field, which
    // has nothing to report.
    if (!global.demoPlay && wasFlyingOut && !world.flyOut && !newFieldPending && !restorePending) {
        session.gameOverShown_ = true;
        host.GameOver();
    }
    inTick = false;
    if (recorder) recorder->AddTick(elapsed);
}

// Once the field in play has gone (no atoms, no fragments): the snapshot
// kept over a demo comes back, a demo field follows a demo field, or the new
// field a new game asked for starts.
void CField::StartWaitingField() {
    const int n0 = AtomsCount(), m0 = DebrisCount();
    CGlobal& g = global;
    if (restorePending && n0 == 0) {
        restorePending = false;
        g.fieldOver = false;
        LoadField(snapshotStore);
        // Spent: a later save of an ended field must not bring it back again.
        snapshotStore.Clear();
    }
    if (g.demoPlay && g.fieldOver && n0 == 0 && m0 == 0) StartDemoField();
    if (newFieldPending && g.fieldOver && n0 == 0 && m0 == 0) {
        newFieldPending = false;
        NewField();
    }
}

// The rules of a field in play, with the number of atoms it started the tick
// with: the round clock of time-limited play, the end of the field or a wave,
// then the computer player's turn or a new launcher.
void CField::PlayRules(std::uint32_t elapsed) {
    CGlobal& g = global;
    const int n = AtomsCount();
    if (!g.demoPlay && session.options().gameKind == 1) TimedRound(elapsed);
    EndOrWave(n);
    if (g.demoPlay && !g.fieldOver)
        AiTurn();
    else if (!world.fireBall && !g.fieldOver && world.debris.empty())
        AddAtom(true);
}

// Time-limited play: the round clock runs while no fragment flies; when the
// time is up the field is lost in the final phase, else a timed wave comes.
void CField::TimedRound(std::uint32_t elapsed) {
    CGlobal& g = global;
    const bool final = world.isFinalCount;
    const int limit = g.Mode().TimeLimit(final ? 2 : g.Mode().gm_color);
    if (world.debris.empty()) g.time_elapse += elapsed;
    if (final) ShowFinalMessage();
    const std::uint32_t left = SecondsLeft(limit, g.time_elapse);
    if (left < static_cast<std::uint32_t>(g.time_on_scr)) {
        g.time_on_scr = static_cast<int>(left);
        host.ShowAttempts(g.time_on_scr);
    }
    if (TimeIsUp(limit, g.time_elapse)) {
        if (final) {
            global.result = 1;
            EndField();
        } else {
            // A timed wave; each makes the next round shorter until
            // less than a few seconds would be left.
            const int stage = g.Mode().gm_color;
            for (int i = g.Mode().Add(stage); i > 0; --i) AddAtom(false);
            ++g.NlostTime;
            if (static_cast<long long>(limit) - static_cast<long long>(kRoundShortening) * g.NlostTime <
                kRoundShortening)
                g.NlostTime = 0;
            g.time_elapse = static_cast<std::uint32_t>(g.NlostTime) * (kRoundShortening * 1000u);
            g.time_on_scr = limit;
            host.ShowAttempts(g.time_on_scr);
        }
    }
}

// Too many atoms lose the field, only the launcher left wins it (the score
// doubled); in strategy play with one colour left the last shots decide,
// else enough missed shots bring a wave.
void CField::EndOrWave(int n) {
    CGlobal& g = global;
    if (n > g.cfg.Nmax) {  // too many atoms
        global.result = 1;
        EndField();
        world.badShoots = 0;
    }
    if (n <= 1 && world.debris.empty()) {  // cleared: only the launcher left
        global.result = 2;
        session.score_ = SaturatingDouble(session.score_);
        g.score = SaturatingDouble(g.score);
        EndField();
        world.badShoots = 0;
    }
    if (g.Mode().gm_color < 1 && session.options().gameKind == 0) {
        // Strategy play with one colour left: the last shots.
        ShowFinalMessage();
        if (world.badShoots > g.Nbad && world.debris.empty()) {
            global.result = 1;
            EndField();
        }
    } else if (world.badShoots > g.Nbad && world.debris.empty()) {
        // A shot wave.
        world.badShoots = 0;
        if (session.options().gameKind == 0 || g.demoPlay)
            for (int i = g.Mode().Add(g.Mode().gm_color); i > 0; --i) AddAtom(false);
        if (--g.Nbad < 0) g.Nbad = g.Mode().Steps(g.Mode().gm_color);
        RefreshCounters();
    }
}

void CField::ColourCensus() {
    CGlobal& g = global;
    int counts[6];
    CountColours(counts, true);
    const int k = static_cast<int>(std::count_if(counts, counts + 6, [](int n) { return n > 0; }));
    if (session.options().gameKind == 1 && k < 2 && !world.isFinalCount) {
        g.time_elapse = 0;
        g.NlostTime = 0;
        world.isFinalCount = true;
        g.time_on_scr = g.Mode().TimeLimit(2);
    }
    if (k > 0 && g.Mode().gm_color != k - 1) {
        // A colour has gone: a wave of the colours left and the score doubled.
        g.Mode().gm_color = k - 1;
        PlaySound(kSoundColourGone, false);
        for (int i = g.Mode().Add(g.Mode().gm_color); i > 0; --i) AddAtom(false);
        session.score_ = SaturatingDouble(session.score_);
        g.score = SaturatingDouble(g.score);
        if (k == 1) {
            world.badShoots = 0;
            g.Nbad = g.Mode().Steps(g.Mode().gm_color);
        } else {
            g.NlostTime = 0;
            g.time_elapse = 0;
            g.time_on_scr = g.Mode().TimeLimit(g.Mode().gm_color);
        }
    }
}

void CField::EndField() {
    CGlobal& g = global;
    if (world.waveAppear)
        for (int i = AtomsCount() - 1; i >= 0; --i) DeleteAtomAt(i);
    world.waveAppear = false;
    world.flyOut = true;
    g.fieldOver = true;
    world.isFinalCount = false;
    if (world.atoms.empty()) return;
    for (int i = AtomsCount() - 1; i >= 0; --i) {
        CMolecule& a = *world.atoms[i];
        if (&a == world.fireBall) {
            DeleteAtomAt(i);
            continue;
        }
        a.main = &a;
        a.isMain = true;
        a.IsEntered = true;
        a.members.assign(1, &a);
        // Straight out from the centre; an atom at the centre itself flies
        // towards the viewer.
        const double length = Length(a.pos);
        const OVector out = length > 0 ? a.pos / length : OVector{0, 0, 1};
        a.vel = out * g.cfg.Vout;
        a.startPoint = a.pos;
        a.pos += a.vel;
        a.endPoint = {};
        a.AppearRadius = a.sprite.frame;
        a.Vsize = g.cfg.ESVmin;
    }
    host.ShowAttempts(0);
    RemovePreview();
}

void CField::NewField() {
    CGlobal& g = global;
    g.fieldOver = false;
    g.fillMode = true;
    for (int i = 0; i < g.cfg.Ndop; ++i) AddAtom(false);
    g.fillMode = false;
    AddAtom(true);
    g.score = 0;
    g.demoPlay = false;
    if (session.paused_) {
        session.paused_ = false;
        host.PauseEnded();
    }
    world.waveAppear = true;
    world.flyOut = false;
    world.isFinalCount = false;
    g.Nbad = g.Mode().Steps(5);
    g.Mode().gm_color = 5;
    world.badShoots = 0;
    host.ShowAttempts(AttemptsLeft());
    g.time_elapse = 0;
    ResetCounters();
    host.ShowLevel(g.current_gm);
    newFieldPending = false;
    // Atoms of an ended field may have been marked when it ended: the count
    // starts from this field's own marked atoms (none).
    RecountExplodeCount();
}

void CField::ShowFinalMessage() {
    char text[96];
    if (session.options().gameKind == 0 || global.demoPlay) {
        std::snprintf(text, sizeof text, "You have %d unsuccessful attemps to explode all atoms",
                      std::max(0, AttemptsLeft()));
    } else {
        PlaySound(kSoundFinal, false);
        std::snprintf(text, sizeof text, "You have %d seconds to explode all atoms", global.time_on_scr);
    }
    host.ShowMessage(text);
}

void CField::RefreshCounters() {
    CGlobal& g = global;
    ShowAtomsCount();
    if (session.options().gameKind == 1 && !g.demoPlay) {
        const std::uint32_t left = SecondsLeft(g.Mode().TimeLimit(g.Mode().gm_color), g.time_elapse);
        if (left < static_cast<std::uint32_t>(g.time_on_scr))
            g.time_on_scr =
                static_cast<int>(world.isFinalCount ? SecondsLeft(g.Mode().TimeLimit(2), g.time_elapse) : left);
        host.ShowAttempts(g.time_on_scr);
    } else {
        host.ShowAttempts(AttemptsLeft());
    }
    UpdateDangerIndicator();
}

void CField::ResetCounters() {
    CGlobal& g = global;
    if (session.options().gameKind == 0 || g.demoPlay) {
        host.ShowAttempts(g.Mode().Steps(g.Mode().gm_color));
    } else {
        g.time_on_scr = g.Mode().TimeLimit(g.Mode().gm_color);
        host.ShowAttempts(g.time_on_scr);
    }
}
