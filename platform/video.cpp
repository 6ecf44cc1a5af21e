#include "platform/video.h"

namespace plat {

// The desktop loop: between steps it sleeps until an event arrives or the
// next tick is due.
void Video::RunFrameLoop(const std::function<int()>& step) {
    for (;;) {
        const int waitMs = step();
        if (waitMs < 0) return;
        if (waitMs > 0) WaitForEvent(waitMs);
    }
}

}  // namespace plat
