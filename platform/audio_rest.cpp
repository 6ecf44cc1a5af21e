#include "platform/audio_rest.h"

namespace plat {

AudioRest::Step AudioRest::Frame(std::uint32_t nowMs, bool windowChanged, bool sounding, bool resting) {
    if (sounding || heard_ || !started_) quietSince_ = nowMs;
    started_ = true;
    heard_ = false;
    changedRun_ = windowChanged ? changedRun_ + 1 : 0;
    if (resting) {
        // Once per run of changed ticks: a device that cannot be reopened is
        // not tried again at every tick.
        if (changedRun_ != kWakeFrames) return Step::Stay;
        quietSince_ = nowMs;  // a woken device gets a whole quiet spell before it rests again
        return Step::Wake;
    }
    if (!windowChanged && nowMs - quietSince_ >= kQuietMs) return Step::Rest;
    return Step::Stay;
}

}  // namespace plat
