// Drawing of a screen: the full redraw and the dirty-rectangle redraw.
#include <algorithm>

#include "shell/engine.h"
#include "shell/window.h"

namespace {

// Strict: rectangles that only share an edge do not overlap.
bool Overlap(const ORect& a, const ORect& b) {
    return a.top < b.bottom && b.left < a.right && b.top < a.bottom && a.left < b.right;
}

ORect Intersect(const ORect& a, const ORect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

int Trunc(double value) { return static_cast<int>(value); }

bool Contains(const ORect& outer, const ORect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Where a layer of the clip lands on the screen, as the dirty redraw draws it.
ORect LayerRect(const OClip& clip, const OBitmap& layer) {
    return {Trunc(layer.xOffset + clip.x), Trunc(layer.yOffset + clip.y), Trunc(layer.Width() + layer.xOffset + clip.x),
            Trunc(layer.Height() + layer.yOffset + clip.y)};
}

ORect ClipBox(const OClip& clip) {
    return {clip.drawnX, clip.drawnY, clip.drawnX + clip.width, clip.drawnY + clip.height};
}

// A layer that Draw copies as it is: every pixel replaces what lies below.
bool Opaque(const OBitmap& layer) {
    return !layer.HasMask() && layer.extraTransparency <= 0 &&
           (layer.transparentColour < 0 || layer.transparentColour > 0xFFFFFF);
}

}  // namespace

void OEngine::DrawLayer(const OClip& clip, const OBitmap& layer, const ORect* part) {
    if (clip.subPixel)
        backBuffer->DrawSubpixel(&layer, layer.xOffset + clip.x, layer.yOffset + clip.y, part);
    else
        backBuffer->Draw(&layer, Trunc(layer.xOffset + clip.x), Trunc(layer.yOffset + clip.y), part);
}

void OEngine::Redraw() {
    if (!backBuffer) return;
    backBuffer->fillColour = backgroundColour;
    backBuffer->Fill();
    for (auto& owned : drawList) {
        OClip& clip = *owned;
        clip.lastDrawnX = clip.drawnX = Trunc(clip.x);
        clip.lastDrawnY = clip.drawnY = Trunc(clip.y);
        clip.lastExactX = clip.x;
        clip.lastExactY = clip.y;
        if (!clip.visible) continue;
        for (const OBitmap* layer : clip.layers)
            if (layer) DrawLayer(clip, *layer, nullptr);
    }
    if (autoPresent && window) window->Present(backBuffer.get(), x, y);
    NoteDrawn();
}

// Every visible layer in drawing order with what decides its pixels.
void OEngine::NoteDrawn() {
    drawnPicture.clear();
    for (const auto& owned : drawList) {
        const OClip& clip = *owned;
        if (!clip.visible) continue;
        for (const OBitmap* layer : clip.layers)
            if (layer)
                drawnPicture.push_back({layer->store, layer->store->version, clip.x, clip.y, layer->xOffset,
                                        layer->yOffset, layer->extraTransparency, layer->transparentColour,
                                        clip.subPixel});
    }
    drawnBackground = backgroundColour;
    drawnPresented = autoPresent && window;
    hasDrawnPicture = backBuffer != nullptr;
}

bool OEngine::SameAsDrawn() const {
    if (!hasDrawnPicture || drawnBackground != backgroundColour || drawnPresented != (autoPresent && window))
        return false;
    std::size_t k = 0;
    for (const auto& owned : drawList) {
        const OClip& clip = *owned;
        if (!clip.visible) continue;
        for (const OBitmap* layer : clip.layers) {
            if (!layer) continue;
            if (k == drawnPicture.size()) return false;
            const DrawnLayer& d = drawnPicture[k++];
            // Positions compare bit for bit; a NaN never matches, so it is drawn again as before.
            // The store is compared by its owner, without taking a reference
            // (a counter shared between threads) for every layer every tick:
            // the weak reference keeps the owner's record, so a store made
            // later cannot share it.
            if (d.store.owner_before(layer->store) || layer->store.owner_before(d.store) ||
                d.version != layer->store->version || !(d.x == clip.x) || !(d.y == clip.y) ||
                d.xOffset != layer->xOffset || d.yOffset != layer->yOffset ||
                d.extraTransparency != layer->extraTransparency || d.transparentColour != layer->transparentColour ||
                d.subPixel != clip.subPixel)
                return false;
        }
    }
    return k == drawnPicture.size();
}

// Merging is a single forward pass: every entry the box overlaps is removed
// and swallowed. Entries that come to overlap only after the box has grown
// stay in the list; that costs some repeated drawing, nothing more.
void OEngine::MergeDirty(ORect box) {
    for (auto it = dirtyList.begin(); it != dirtyList.end();) {
        if (Overlap(*it, box)) {
            box = {std::min(box.left, it->left), std::min(box.top, it->top), std::max(box.right, it->right),
                   std::max(box.bottom, it->bottom)};
            it = dirtyList.erase(it);
        } else {
            ++it;
        }
    }
    if (!box.Empty()) dirtyList.push_back(box);
}

void OEngine::CollectDirty(OClip* clip) {
    const int frameKey = clip->FrameKey();
    const int newX = Trunc(clip->x), newY = Trunc(clip->y);
    // A sub-pixel clip changes with any change of its exact place.
    const bool movedExactly = clip->subPixel && !(clip->lastExactX == clip->x && clip->lastExactY == clip->y);
    const bool changed = movedExactly || clip->drawnVisible != clip->visible || clip->lastDrawnX != newX ||
                         clip->lastDrawnY != newY || clip->lastFrameKey != frameKey;
    if (changed) {
        if (clip->drawnVisible)
            MergeDirty(
                {clip->lastDrawnX, clip->lastDrawnY, clip->lastDrawnX + clip->width, clip->lastDrawnY + clip->height});
        MergeDirty({newX, newY, newX + clip->width, newY + clip->height});
    }
    clip->lastDrawnX = clip->drawnX = newX;
    clip->lastDrawnY = clip->drawnY = newY;
    clip->drawnVisible = clip->visible;
    clip->lastFrameKey = frameKey;
    clip->lastExactX = clip->x;
    clip->lastExactY = clip->y;
}

// The last layer in drawing order that covers all of `rect` with opaque
// pixels, drawn whole-pixel, hides the background and everything drawn
// before it there: the rectangle's drawing starts with it. The draw list's
// size when no layer does.
OEngine::Cover OEngine::FindCover(const ORect& rect) const {
    Cover cover{drawList.size(), 0};
    for (std::size_t c = 0; c < drawList.size(); ++c) {
        const OClip& clip = *drawList[c];
        if (!clip.visible || clip.subPixel || !Contains(ClipBox(clip), rect)) continue;
        for (std::size_t l = 0; l < clip.layers.size(); ++l) {
            const OBitmap* layer = clip.layers[l];
            if (layer && layer->HasImage() && Opaque(*layer) && Contains(LayerRect(clip, *layer), rect)) cover = {c, l};
        }
    }
    return cover;
}

void OEngine::RedrawDirty() {
    if (!backBuffer) return;
    hasDrawnPicture = false;  // the back buffer no longer holds a full redraw's picture
    for (auto& clip : drawList) CollectDirty(clip.get());
    backBuffer->fillColour = backgroundColour;
    for (const ORect& rect : dirtyList) {
        const Cover cover = FindCover(rect);
        if (cover.clip == drawList.size()) backBuffer->Fill(&rect);
        for (std::size_t c = cover.clip == drawList.size() ? 0 : cover.clip; c < drawList.size(); ++c) {
            const OClip& clip = *drawList[c];
            if (!clip.visible) continue;
            const ORect box = Intersect(ClipBox(clip), rect);
            if (box.Empty()) continue;
            for (std::size_t l = c == cover.clip ? cover.layer : 0; l < clip.layers.size(); ++l) {
                const OBitmap* layer = clip.layers[l];
                if (!layer) continue;
                const ORect place = LayerRect(clip, *layer);
                ORect part = Intersect(place, box);
                if (part.Empty()) continue;
                const int left = place.left, top = place.top;
                part = {part.left - left, part.top - top, part.right - left, part.bottom - top};
                DrawLayer(clip, *layer, &part);
            }
        }
    }
    if (autoPresent && window) window->PresentParts(backBuffer.get(), x, y, dirtyList);
    dirtyList.clear();
}
