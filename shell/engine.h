#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/clip.h"

class OWindow;

// A screen: a rectangle of the main window with its own back buffer, a draw
// list of clips in depth order and a list of controls that receive input.
// Screens stack: one opened over the current one hands control back to it,
// with a result, when it closes. Only the current screen gets ticks and input.
//
// Redraw modes (set after construction):
//   kFullRedraw   the whole back buffer is drawn and presented every tick
//   kDirtyRedraw  only the rectangles where clips changed are drawn and presented
//   anything else nothing is drawn at the end of a tick
class OEngine {
public:
    static constexpr int kFullRedraw = 1;
    static constexpr int kDirtyRedraw = 3;
    static constexpr double kMaxMotionSteps = 5.0;  // a long stall must not make clips jump far

    OWindow* window;                               // not owned
    std::vector<ORect> dirtyList;                  // changed boxes, screen coordinates, not yet redrawn
    std::vector<std::unique_ptr<OClip>> drawList;  // drawing order, first drawn first
    std::vector<OClipControl*> controlList;        // also in the draw list, which owns them
    int redrawMode = kFullRedraw;
    int backgroundColour = 0;
    int width;
    int height;
    int x;  // left edge in window client coordinates
    int y;
    bool autoPresent = true;  // present what was drawn at once
    bool leftButtonHeld = false;
    std::unique_ptr<OBitmap> backBuffer;  // exists only while the screen is open
    OEngine* parentScreen = nullptr;      // the screen this one was opened over
    bool skipRedraw = false;              // skip the next end-of-tick redraw once
    OEngine** currentScreenVariable = nullptr;

    OEngine(OWindow* window, int x, int y, int width, int height);
    OEngine(const OEngine&) = delete;
    OEngine& operator=(const OEngine&) = delete;
    virtual ~OEngine();

    // Take ownership of a clip (or control) that has frames or sub-clips;
    // false, and the caller keeps it, otherwise.
    virtual bool AddClip(OClip* clip);
    virtual bool AddControl(OClipControl* control);
    virtual int Tick(int elapsed);
    virtual OClipControl* OnMouseMove(int mouseX, int mouseY);
    virtual OClipControl* OnRButtonDown(int /*mouseX*/, int /*mouseY*/) { return nullptr; }
    virtual OClipControl* OnRButtonUp(int /*mouseX*/, int /*mouseY*/) { return nullptr; }
    virtual OClipControl* OnLButtonDown(int mouseX, int mouseY);
    virtual OClipControl* OnLButtonUp(int mouseX, int mouseY);
    virtual void OnKeyDown(int key, int modifiers);
    virtual void OnKeyUp(int /*key*/, int /*modifiers*/) {}
    virtual void OnControl(OClipControl* /*control*/) {}
    virtual void OnChar(unsigned char character, int modifiers);
    virtual void OnChildClosed(OEngine* /*child*/, int /*result*/) {}
    virtual void OnClipRemoved(OClip* /*clip*/) {}
    virtual void Open(OEngine** currentScreen);
    virtual void Close(int result);

    // Marks the clip's area dirty, takes it out of the draw list and destroys
    // it. Returns the draw-list index that now follows it (the list's size
    // when the clip was not in it). The control list is not touched.
    std::size_t RemoveClip(OClip* clip);
    void RemoveControl(OClipControl* control);
    void ShowClip(OClip* clip, bool show) { clip->visible = show; }

    void Redraw();
    void RedrawDirty();
    void CollectDirty(OClip* clip);
    void RepaintStack();
    // Far clips first, equal depths in the order they stand.
    void SortByDepth();
    // Marks `box` (screen coordinates) to be drawn again by the dirty redraw.
    void MarkDirty(const ORect& box) {
        if (!box.Empty()) dirtyList.push_back(box);
    }
    // The area to redraw for the changed `boxes`, inside `bounds`: the
    // boxes cut into strips of kDirtyStripRows rows (on a grid from row 0),
    // in each strip their columns as spans (two spans closer than
    // kDirtySpanGap made one), and a span joined to the one it continues
    // from the strip above while that draws at most kDirtyWaste pixels more.
    // The rectangles do not overlap.
    static constexpr int kDirtyStripRows = 16;
    static constexpr int kDirtySpanGap = 16;
    static constexpr long long kDirtyWaste = 256;
    static std::vector<ORect> DirtyRegion(const std::vector<ORect>& boxes, const ORect& bounds);

private:
    // One layer as the last full redraw drew it: its pixels (held weakly, so
    // that a store made later at the same address cannot pass for them) and
    // their change count, and everything else that decides how it is drawn.
    struct DrawnLayer {
        std::weak_ptr<OPixelStore> store;
        std::uint64_t version = 0;
        double x = 0, y = 0;
        int xOffset = 0, yOffset = 0, extraTransparency = 0, transparentColour = -1;
        bool subPixel = false;
    };
    // The picture of the last full redraw, or empty when there was none.
    std::vector<DrawnLayer> drawnPicture;
    int drawnBackground = -1;
    bool drawnPresented = false;
    bool hasDrawnPicture = false;
    // Whether a full redraw now would draw what the last one drew.
    bool SameAsDrawn() const;
    void NoteDrawn();

    void DrawLayer(const OClip& clip, const OBitmap& layer, const ORect* part);
    // A visible layer as it lands on the screen: its place, the part of it
    // inside its clip's box, and whether it is drawn whole-pixel with every
    // pixel opaque.
    struct ScreenLayer {
        const OClip* clip;
        const OBitmap* layer;
        ORect place, box;
        bool cover;
    };
    std::vector<ScreenLayer> screenLayers_;
    void NoteScreenLayers(const OClip& clip);
    void RedrawDirtyRect(const ORect& rect);
    int FrameInterval() const;
};
