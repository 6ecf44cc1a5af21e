#pragma once
#include "game/random.h"

class CField;

// A player for headless games: it plays through the same mouse presses a
// person makes, so it plays both game kinds (the computer player of demo play
// never meets the clock of time-limited play). It chooses like the computer
// player: a same-coloured atom with a clear line and the largest group, at
// once when the group would explode, otherwise now and then. It reads the
// field but never changes it, and draws from its own generator, so a game it
// plays replays from its presses alone.
class CFieldBot {
public:
    // `idleChance`: thousandths per tick of firing without a group of three;
    // `thinkTicks`: ticks it looks at a ready launcher before it fires (a
    // person needs a second or two to aim).
    explicit CFieldBot(std::uint32_t seed, int idleChance = 15, int thinkTicks = 0)
        : random(seed), idleChance(idleChance), thinkTicks(thinkTicks) {}

    // Where to press this tick, if anywhere.
    bool Decide(const CField& field, int& x, int& y);

private:
    CRandom random;
    int idleChance;
    int thinkTicks;
    int readyFor = 0;  // ticks the launcher has been ready
};
