#pragma once
// Whether a press of the left button falls where a shot may be aimed: on the
// play field's square (600 × 600 from the window's corner) below the strip
// that drags the window. The game screen decides with it whether a press is
// a shot; the computer player aims by it.
inline constexpr int kPlayFieldSide = 600;

inline bool PressOnField(int x, int y, int topStripHeight) {
    return x < kPlayFieldSide && y < kPlayFieldSide && y > topStripHeight;
}
