#pragma once
#include <limits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bitmap.h"

// A sprite: frames (or sub-clips, each a frame sequence of its own), a
// position, depth and velocity in doubles, a per-frame command language that
// drives its animation, and a lifetime. Screens own clips in their draw list,
// move them, call Update every tick and draw their layers.
class OClip {
public:
    // Frame commands, run when a frame's time is up.
    enum FrameCommand { kAdvance = 0, kStop = 1, kDie = 2, kGoTo = 3, kGoToAndStop = 4, kEvent = 5 };

    int width = 0;  // largest frame width added (offsets not counted)
    int height = 0;
    double x = 0, y = 0;
    double depth = 0;       // larger depth is drawn first (further back)
    double vx = 0, vy = 0;  // pixels per frame interval while moving
    double vdepth = 0;
    int frame = 0;  // shown frame (of the current sub-clip)
    int frameCount = 0;
    int subClip = 0;
    int subClipCount = 0;
    bool visible = true;
    bool stopped = false;   // the animation holds the current frame
    bool moving = true;     // the screen applies the velocity every tick
    bool subPixel = false;  // drawn at the exact position with DrawSubpixel
    std::vector<std::unique_ptr<OBitmap>> frames;
    std::vector<std::unique_ptr<OClip>> subClips;
    OClip* parentClip = nullptr;
    // What is drawn, in order; layer 0 is the shown frame (not owned here).
    // Controls append their overlays; null entries are skipped.
    std::vector<OBitmap*> layers{nullptr};
    int lifetime = -1;        // milliseconds; -1 unlimited; 0 removes the clip
    int frameDuration = 100;  // the animation steps at most once per this
    // Bookkeeping of the screen's dirty-rectangle redraw.
    int lastDrawnX = 0, lastDrawnY = 0;
    bool drawnVisible = false;
    int drawnX = 0, drawnY = 0;
    int lastFrameKey = 0;
    // Where the clip was last drawn, to the fraction: a sub-pixel clip looks
    // different at any other place (NaN until it is first drawn).
    double lastExactX = std::numeric_limits<double>::quiet_NaN();
    double lastExactY = std::numeric_limits<double>::quiet_NaN();
    int frameTime = 0;  // milliseconds since the frame last changed or stepped

    OClip();
    explicit OClip(const OClip& source);  // an independent copy sharing pixels
    OClip& operator=(const OClip&) = delete;
    virtual ~OClip();

    virtual bool Load(const std::string& path);
    // Loads the bytes of a clip file held in memory, exactly as Load does.
    bool LoadFromMemory(const std::uint8_t* data, std::size_t size);
    virtual void CopyFrom(const OClip* source);
    virtual void OnFrameEvent(int /*argument1*/, int /*argument2*/) {}
    virtual void OnRemove() {}
    virtual void Update(int elapsed);
    virtual void OnFrameChanged() {}

    void SetPosition(double newX, double newY) {
        x = newX;
        y = newY;
    }
    void SetPosition(double newX, double newY, double newDepth) {
        x = newX;
        y = newY;
        depth = newDepth;
    }
    void SetFrame(int newFrame, int newSubClip = -1);
    void SetFrameCommand(int command, int argument1, int argument2, int frameIndex, int subClipIndex = 0);
    void AddFrame(std::unique_ptr<OBitmap> bitmap);
    OClip* AddSubClip();
    void Release();

    // The key the screen compares to see whether the shown frame changed.
    int FrameKey() const;

protected:
    // Every field back to its initial value, one empty layer entry.
    void Reinitialise();
};

// A clip of pre-scaled, masked sizes of a sprite stored on black (frame 0)
// and on white (frame 1): frame i is the sprite at size smallest + i * step
// (at least 8 pixels), centred in a box x box square. None on failure.
// When the file has a precomputed set beside it (ScaledClipPath) made with
// the same parameters from the same bytes, that set is taken; any other
// such file is passed over and the set computed.
std::unique_ptr<OClip> MakeScaledClip(const std::string& path, int smallest, int box, int step);

// The same set computed from the bytes of the sprite's clip file.
std::unique_ptr<OClip> ScaleClipFile(const std::vector<std::uint8_t>& source, int smallest, int box, int step);

// Where the precomputed set of a sprite's clip file lives: "clp/3.clp" has
// "clp/3.sizes".
std::string ScaledClipPath(const std::string& path);

// The precomputed form of `set`, made by ScaleClipFile from `source` with
// these parameters; empty when the set is not laid out as such a set is.
std::vector<std::uint8_t> EncodeScaledClip(const std::vector<std::uint8_t>& source, const OClip& set, int smallest,
                                           int box, int step);

// The set a precomputed file holds; none unless it was made with these
// parameters from exactly these source bytes and has exactly the length
// they give.
std::unique_ptr<OClip> DecodeScaledClip(const std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& source,
                                        int smallest, int box, int step);

// Input slots a screen hands to the controls of its control list.
class OClipControl : public OClip {
public:
    bool pressed = false;     // a left-button press started on the control
    bool focused = false;     // has the keyboard focus (text fields only)
    bool pixelExact = false;  // points over transparent pixels are not on it

    virtual bool OnMouseMove(int /*x*/, int /*y*/, bool /*leftButtonHeld*/) { return false; }
    virtual bool OnLButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnLButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual int OnKeyDown(int /*key*/, int /*modifiers*/) { return 0; }
    virtual void OnChar(unsigned char /*character*/, int /*modifiers*/) {}
    virtual void SetFocus(bool /*focus*/) {}
};
