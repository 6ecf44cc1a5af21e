#pragma once
#include <cstdint>

// When an open sound device may rest. An open device keeps a thread of its
// own waking tens of times a second to hand over silence, which is most of
// what a still screen costs; closing it while nothing sounds and the window
// stands still saves that, and reopening it (at the next sound, or once the
// window moves again) costs a few milliseconds.
//
// The backend reports every tick of the frame loop (whether the window
// changed, whether any voice sounds) and does what Frame answers; a sound it
// starts counts through Heard. The device rests once every voice has been
// silent for kQuietMs and the tick changed nothing on the window, and wakes
// at the kWakeFrames-th tick in a row that changed it.
namespace plat {

class AudioRest {
public:
    enum class Step { Stay, Rest, Wake };
    static constexpr std::uint32_t kQuietMs = 2000;
    static constexpr int kWakeFrames = 3;

    // A voice was started since the last tick.
    void Heard() { heard_ = true; }
    // One tick at `nowMs` (a millisecond clock that may wrap); `resting` is
    // whether the device rests now.
    Step Frame(std::uint32_t nowMs, bool windowChanged, bool sounding, bool resting);

private:
    bool started_ = false;  // quietSince_ holds a time
    bool heard_ = false;
    std::uint32_t quietSince_ = 0;  // when the last sound was seen
    int changedRun_ = 0;            // ticks in a row that changed the window
};

}  // namespace plat
