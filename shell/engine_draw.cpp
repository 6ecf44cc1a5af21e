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

ORect Bounding(const ORect& a, const ORect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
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

std::vector<ORect> OEngine::DirtyRegion(const std::vector<ORect>& boxes, const ORect& bounds) {
    std::vector<ORect> inside;
    inside.reserve(boxes.size());
    for (const ORect& box : boxes) {
        const ORect r = Intersect(box, bounds);
        if (!r.Empty()) inside.push_back(r);
    }
    std::vector<ORect> region;
    if (inside.empty()) return region;
    std::sort(inside.begin(), inside.end(), [](const ORect& a, const ORect& b) { return a.left < b.left; });
    int top = inside[0].top, bottom = inside[0].bottom;
    for (const ORect& r : inside) {
        top = std::min(top, r.top);
        bottom = std::max(bottom, r.bottom);
    }
    // A span joins the rectangle it continues from the strip above when the
    // two as one rectangle would draw at most kDirtyWaste pixels that neither
    // holds, and the joined rectangle overlaps no other: neither one already
    // in the region nor another span of the same strip, which may come later.
    auto area = [](const ORect& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
    std::vector<ORect> spans;  // the strip's spans, left to right, apart from each other
    auto add = [&](const ORect& span) {
        for (ORect& above : region) {
            if (above.bottom != span.top || above.right <= span.left || span.right <= above.left) continue;
            const ORect joined = Bounding(above, span);
            if (area(joined) - area(above) - area(span) > kDirtyWaste) continue;
            const auto overlapsJoined = [&](const ORect& other) { return &other != &above && Overlap(other, joined); };
            const auto overlapsStrip = [&](const ORect& other) {
                return !(other.left == span.left && other.right == span.right) && Overlap(other, joined);
            };
            if (std::any_of(region.begin(), region.end(), overlapsJoined) ||
                std::any_of(spans.begin(), spans.end(), overlapsStrip))
                continue;
            above = joined;
            return;
        }
        region.push_back(span);
    };
    constexpr int kRows = kDirtyStripRows;
    const int firstStrip = top >= 0 ? top / kRows * kRows : -((-top + kRows - 1) / kRows * kRows);
    for (int stripTop = firstStrip; stripTop < bottom; stripTop += kRows) {
        const int stripBottom = stripTop + kRows;
        spans.clear();
        for (const ORect& r : inside) {
            if (r.bottom <= stripTop || r.top >= stripBottom) continue;
            const ORect part{r.left, std::max(r.top, stripTop), r.right, std::min(r.bottom, stripBottom)};
            if (!spans.empty() && part.left < spans.back().right + kDirtySpanGap) {
                spans.back() = Bounding(spans.back(), part);
            } else {
                spans.push_back(part);
            }
        }
        for (const ORect& span : spans) add(span);
    }
    return region;
}

void OEngine::CollectDirty(OClip* clip) {
    const int frameKey = clip->FrameKey();
    const int newX = Trunc(clip->x), newY = Trunc(clip->y);
    // A sub-pixel clip changes with any change of its exact place.
    const bool movedExactly = clip->subPixel && !(clip->lastExactX == clip->x && clip->lastExactY == clip->y);
    const bool changed = movedExactly || clip->drawnVisible != clip->visible || clip->lastDrawnX != newX ||
                         clip->lastDrawnY != newY || clip->lastFrameKey != frameKey;
    if (changed) {
        // Where it was and where it is: one box when the two overlap.
        const ORect now{newX, newY, newX + clip->width, newY + clip->height};
        const ORect before{clip->lastDrawnX, clip->lastDrawnY, clip->lastDrawnX + clip->width,
                           clip->lastDrawnY + clip->height};
        if (clip->drawnVisible && Overlap(before, now)) {
            dirtyList.push_back(Bounding(before, now));
        } else {
            if (clip->drawnVisible && !before.Empty()) dirtyList.push_back(before);
            if (!now.Empty()) dirtyList.push_back(now);
        }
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
// before it there: the rectangle's drawing starts with it.
void OEngine::RedrawDirtyRect(const ORect& rect) {
    std::size_t first = screenLayers_.size();
    for (std::size_t k = screenLayers_.size(); k-- > 0;)
        if (screenLayers_[k].cover && Contains(screenLayers_[k].box, rect)) {
            first = k;
            break;
        }
    if (first == screenLayers_.size()) {
        backBuffer->Fill(&rect);
        first = 0;
    }
    for (std::size_t k = first; k < screenLayers_.size(); ++k) {
        const ScreenLayer& s = screenLayers_[k];
        if (!Overlap(s.box, rect)) continue;
        const ORect part = Intersect(s.box, rect);
        const ORect fromPlace{part.left - s.place.left, part.top - s.place.top, part.right - s.place.left,
                              part.bottom - s.place.top};
        DrawLayer(*s.clip, *s.layer, &fromPlace);
    }
}

// Where each visible layer lands, noted once a tick for all the rectangles.
void OEngine::NoteScreenLayers(const OClip& clip) {
    if (!clip.visible) return;
    const ORect clipBox = ClipBox(clip);
    for (const OBitmap* layer : clip.layers) {
        if (!layer) continue;
        const ORect place = LayerRect(clip, *layer);
        const ORect box = Intersect(place, clipBox);
        if (box.Empty()) continue;
        const bool cover = !clip.subPixel && layer->HasImage() && Opaque(*layer);
        screenLayers_.push_back({&clip, layer, place, box, cover});
    }
}

void OEngine::RedrawDirty() {
    if (!backBuffer) return;
    hasDrawnPicture = false;  // the back buffer no longer holds a full redraw's picture
    for (auto& clip : drawList) CollectDirty(clip.get());
    const std::vector<ORect> region = DirtyRegion(dirtyList, {0, 0, width, height});
    dirtyList.clear();
    if (region.empty()) return;
    // Only clips that reach into the region can draw in it.
    ORect reach = region[0];
    for (const ORect& rect : region) reach = Bounding(reach, rect);
    screenLayers_.clear();
    for (const auto& clip : drawList)
        if (clip->visible && Overlap(ClipBox(*clip), reach)) NoteScreenLayers(*clip);
    backBuffer->fillColour = backgroundColour;
    for (const ORect& rect : region) RedrawDirtyRect(rect);
    if (autoPresent && window) window->PresentParts(backBuffer.get(), x, y, region);
}
