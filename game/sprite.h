#pragma once
#include <cstdint>

// What the player sees of an atom, a fragment, the preview atom or the 3D
// cursor, kept by the simulation as a plain record. The simulation reads its
// own sprites back (the depth of the last placement is the atom's previous z;
// the launcher's growth and a fragment's life are counted in frames), so the
// records are simulation state; the game screen mirrors them into clips of
// its draw list after every tick and never changes them.
//
// Every sprite set is built from 69 pre-scaled sizes: frame k is the picture
// k + 1 pixels wide (at least 8) centred in a 70 by 70 box, so a sprite's top
// left corner lies 35 pixels left of and above the point it shows. Frames are
// always held: the screen never animates these clips.
struct CSprite {
    static constexpr int kFrameCount = 69;  // frames of every sized sprite set
    static constexpr int kBox = 70;         // the square every frame is centred in
    static constexpr int kHalfBox = 35;     // from the box corner to the drawn centre
    static constexpr int kNoSet = -1;       // frames not copied from any set yet
    static constexpr int kCursorSet = 6;    // the 3D cursor's set; 0 .. 5 are the colours

    std::uint32_t id = 0;    // unique within a field while the sprite lives
    int colourSet = kNoSet;  // whose frames it shows: colour 0 .. 5 or the cursor set
    int frame = 0;           // shown frame, 0 .. kFrameCount - 1
    double x = 0, y = 0;     // top-left corner in screen pixels (drawn sub-pixel)
    double depth = 0;        // larger lies further back
    bool visible = true;

    // Shows frame k, held. Like a clip, an index outside the set shows frame 0.
    void Show(int k) { frame = (k < 0 || k >= kFrameCount) ? 0 : k; }
};
