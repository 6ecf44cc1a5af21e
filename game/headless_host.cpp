/*
 * Counts the sounds a field plays and, if asked, lists them.
 */
#include "game/headless_host.h"

void CHeadlessHost::PlaySound(int id, bool restart) {
    // The range check guards the eight-entry array; other ids can still be listed.
    if (id >= 0 && id < 8) ++soundCount[id];
    if (recordSounds) sounds.push_back({id, restart});
}
