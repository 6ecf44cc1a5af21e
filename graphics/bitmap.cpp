#include "graphics/bitmap.h"

#include <algorithm>

#include "graphics/bitmap_pixels.h"

using namespace bitmap_detail;

namespace {
// Images past these sizes are refused like a failed native allocation: no
// picture of the game comes near them, and a damaged file must not make us
// try to allocate gigabytes.
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxBytes = std::size_t{1} << 28;
// Bytes kept after the last memory row so that a 32-bit read of its last
// pixel stays inside the buffer even when the row has no padding.
constexpr std::size_t kTailPadding = 4;
}  // namespace

OBitmap::OBitmap() : store(std::make_shared<OPixelStore>()) {}

OBitmap::OBitmap(int width, int height) : OBitmap() { Create(width, height); }

OBitmap::OBitmap(const OBitmap& source) : OBitmap() { Share(&source); }

OBitmap::~OBitmap() = default;

bool OBitmap::Create(int width, int height, int colour) {
    // A store shared with other bitmaps stays with them.
    store = std::make_shared<OPixelStore>();
    if (width < 1 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
    // Rows are padded to whole 32-bit words; one spare row follows the image.
    const int stride = (width * 24 + 31) / 32 * 4;
    const std::size_t bytes = static_cast<std::size_t>(height + 1) * stride;
    if (bytes > kMaxBytes) return false;
    store->pixels.assign(bytes + kTailPadding, 0);
    store->width = width;
    store->height = height;
    store->stride = stride;
    if (colour != -1) fillColour = colour;
    Fill();
    return true;
}

bool OBitmap::Share(const OBitmap* source) {
    if (!source) return false;
    store = source->store;
    extraTransparency = source->extraTransparency;
    transparentColour = source->transparentColour;
    xOffset = source->xOffset;
    yOffset = source->yOffset;
    return true;
}

void OBitmap::Fill(const ORect* rect) {
    if (!HasImage()) return;
    OPixelStore& s = *store;
    int left = 0, top = 0, right = s.width - 1, bottom = s.height - 1;
    if (rect) {
        left = std::max(rect->left, 0);
        top = std::max(rect->top, 0);
        right = std::min(s.width - 1, rect->right - 1);
        bottom = std::min(s.height - 1, rect->bottom - 1);
    }
    if (left > right || top > bottom) return;
    Touch();
    // Build one row of the colour, then copy it to every row of the range.
    std::uint8_t* first = Row(s, top) + left * 3;
    const std::size_t bytes = static_cast<std::size_t>(right - left + 1) * 3;
    for (std::size_t i = 0; i < bytes; i += 3) Store(first + i, static_cast<std::uint32_t>(fillColour));
    for (int y = top + 1; y <= bottom; ++y) std::memcpy(Row(s, y) + left * 3, first, bytes);
}

void OBitmap::SetTransparentColour(int colour) {
    if (colour == -1 && HasImage() && Height() > 0) colour = GetPixel(0, 0);
    transparentColour = colour;
}

int OBitmap::GetPixel(int x, int y) const {
    // Points outside the image have no colour; -1 matches no pixel.
    if (!HasImage() || x < 0 || y < 0 || x >= Width() || y >= Height()) return -1;
    return static_cast<int>(Load(Row(*store, y) + x * 3));
}

std::uint8_t* OBitmap::Bits() {
    Touch();
    return HasImage() ? store->pixels.data() : nullptr;
}

const std::uint8_t* OBitmap::Bits() const { return HasImage() ? store->pixels.data() : nullptr; }

void OBitmap::CreateMask() {
    if (!HasImage()) return;
    Touch();
    store->mask.assign(static_cast<std::size_t>(Width()) * (Height() + 1) + 1, 255);
}

std::uint8_t& OBitmap::MaskAt(int x, int y) {
    Touch();
    return store->mask[static_cast<std::size_t>(Height() - 1 - y) * Width() + x];
}

std::uint8_t* OBitmap::PixelAddress(int x, int y) {
    Touch();
    return Row(*store, y) + x * 3;
}
