#include "shell/engine.h"

#include <algorithm>
#include <cmath>

#include "shell/window.h"

OEngine::OEngine(OWindow* owner, int left, int top, int w, int h)
    : window(owner), width(w), height(h), x(left), y(top) {}

OEngine::~OEngine() = default;

bool OEngine::AddClip(OClip* clip) {
    if (!clip || (clip->frames.empty() && clip->subClips.empty())) return false;
    drawList.emplace_back(clip);
    return true;
}

bool OEngine::AddControl(OClipControl* control) {
    if (!AddClip(control)) return false;
    controlList.push_back(control);
    return true;
}

int OEngine::FrameInterval() const { return window && window->frameInterval > 0 ? window->frameInterval : 1; }

// Motion is scaled by whole frame intervals, so speed does not depend on the
// tick rate: with a 30 ms interval, 30..59 ms move a clip once, 60..89 twice,
// and 150 ms or more five times.
int OEngine::Tick(int elapsed) {
    const double steps = std::min(static_cast<double>(elapsed / FrameInterval()), kMaxMotionSteps);
    std::size_t i = 0;
    while (i < drawList.size()) {
        OClip* clip = drawList[i].get();
        if (clip->moving) {
            clip->x += clip->vx * steps;
            clip->y += clip->vy * steps;
            clip->depth += clip->vdepth * steps;
        }
        clip->Update(elapsed);
        if (clip->lifetime == 0) {
            OnClipRemoved(clip);
            clip->OnRemove();
            // A control can die too (a die command in its frames); the control
            // list must not keep a pointer to what the draw list destroys.
            controlList.erase(std::remove(controlList.begin(), controlList.end(), clip), controlList.end());
            i = RemoveClip(clip);
        } else {
            ++i;
        }
    }
    if (skipRedraw) {
        skipRedraw = false;
        // Another screen came or went over this one: the next tick draws in
        // full again rather than trust that the window still shows the last
        // picture.
        hasDrawnPicture = false;
        return 0;
    }
    // A full redraw that would draw the same picture again is left out: the
    // window already shows it.
    if (redrawMode == kFullRedraw) {
        if (!SameAsDrawn()) Redraw();
    } else if (redrawMode == kDirtyRedraw)
        RedrawDirty();
    return 0;
}

std::size_t OEngine::RemoveClip(OClip* clip) {
    auto it = std::find_if(drawList.begin(), drawList.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == drawList.end()) return drawList.size();
    // The rectangle covering both where each layer was last drawn and where it
    // is now, so whatever showed it gets repainted.
    for (const OBitmap* layer : clip->layers) {
        if (!layer) continue;
        const int oldX = layer->xOffset + clip->lastDrawnX, oldY = layer->yOffset + clip->lastDrawnY;
        const int newX = static_cast<int>(layer->xOffset + clip->x), newY = static_cast<int>(layer->yOffset + clip->y);
        dirtyList.push_back({std::min(oldX, newX), std::min(oldY, newY), std::max(oldX, newX) + layer->Width(),
                             std::max(oldY, newY) + layer->Height()});
    }
    const std::size_t index = static_cast<std::size_t>(it - drawList.begin());
    drawList.erase(it);
    return index;
}

void OEngine::RemoveControl(OClipControl* control) {
    RemoveClip(control);
    controlList.erase(std::remove(controlList.begin(), controlList.end(), control), controlList.end());
}

// Far clips first; clips of equal depth keep the order they stand in, so
// that what was added later (the pause's line over its veil) is drawn later,
// and a list already in order is left as it is. The list is mostly in order
// (a few atoms change places from tick to tick): each clip out of place is
// moved back past the clips nearer than it.
void OEngine::SortByDepth() {
    const auto farther = [](const auto& a, const auto& b) { return a->depth > b->depth; };
    for (auto it = drawList.begin(); it != drawList.end(); ++it) {
        if (it == drawList.begin() || !farther(*it, *(it - 1))) continue;
        std::rotate(std::upper_bound(drawList.begin(), it, *it, farther), it, it + 1);
    }
}

void OEngine::RepaintStack() {
    if (!parentScreen) return;
    parentScreen->RepaintStack();
    parentScreen->Redraw();
}

void OEngine::Open(OEngine** currentScreen) {
    backBuffer = std::make_unique<OBitmap>(width, height);
    hasDrawnPicture = false;
    if (!currentScreen) return;
    currentScreenVariable = currentScreen;
    parentScreen = *currentScreen;
    *currentScreen = this;
    // The parent may be in the middle of its own tick or input handler; it
    // must not draw over this screen when that returns.
    if (parentScreen) parentScreen->skipRedraw = true;
    SortByDepth();
    Redraw();
    if (window) {
        int cursorX = 0, cursorY = 0;
        window->GetCursorPos(cursorX, cursorY);
        OnMouseMove(cursorX, cursorY);
    }
}

void OEngine::Close(int result) {
    backBuffer.reset();
    hasDrawnPicture = false;
    if (!parentScreen || !currentScreenVariable) return;
    *currentScreenVariable = parentScreen;
    parentScreen->Redraw();
    if (window) {
        int cursorX = 0, cursorY = 0;
        window->GetCursorPos(cursorX, cursorY);
        parentScreen->OnMouseMove(cursorX, cursorY);
    }
    parentScreen->OnChildClosed(this, result);
    parentScreen = nullptr;
    currentScreenVariable = nullptr;
    skipRedraw = true;
}
