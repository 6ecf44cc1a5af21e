#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/text_style.h"

// A rectangle: left, top, right, bottom, with right and bottom exclusive.
struct ORect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return !(left < right && top < bottom); }
};

// The pixels behind one or more bitmaps. Copies made with OBitmap::Share hold
// the same store; it lives until its last user lets go.
struct OPixelStore {
    // height + 1 rows of `stride` bytes, bottom-up: image row y is memory row
    // height - 1 - y, and memory row `height` is a spare row that belongs to
    // no image row. A few bytes of padding follow so that any pixel, the
    // spare row's included, can be read as a 32-bit word.
    std::vector<std::uint8_t> pixels;
    // width * (height + 1) + 1 bytes, 0 opaque .. 255 transparent, rows in the
    // same order as the pixel rows; empty when the image has no mask.
    std::vector<std::uint8_t> mask;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per memory row: a whole number of 32-bit words
    // Counts the changes made through OBitmap (a handed-out pixel or mask
    // address counts as one), so that a screen can tell a picture it drew
    // before from one that has changed since.
    std::uint64_t version = 0;
    bool HasImage() const { return !pixels.empty(); }
};

// The one image type: 24-bit (blue, green, red), a transparent colour, an
// optional per-pixel transparency mask, and the frame command of a clip frame.
class OBitmap {
public:
    int xOffset = 0;  // where the image sits relative to its clip
    int yOffset = 0;
    int fillColour = 0xFFFFFF;  // used by Fill and Create
    int extraTransparency = 0;  // added to every transparency value when drawn
    std::shared_ptr<OPixelStore> store;
    int frameCommand = 0;  // clip frame command and its arguments
    int argument1 = 0;
    int argument2 = 0;
    int transparentColour = -1;  // -1: none

    OBitmap();
    OBitmap(int width, int height);
    explicit OBitmap(const OBitmap& source);  // shares the source's pixels
    OBitmap& operator=(const OBitmap&) = delete;
    virtual ~OBitmap();

    bool Create(int width, int height, int colour = -1);
    bool Share(const OBitmap* source);
    void Fill(const ORect* rect = nullptr);
    void SetTransparentColour(int colour);
    int GetTransparentColour() const { return transparentColour; }
    // 0xRRGGBB of image pixel (x, y); -1 (no colour) outside the image.
    int GetPixel(int x, int y) const;
    std::uint8_t* Bits();
    const std::uint8_t* Bits() const;

    int Width() const { return store->width; }
    int Height() const { return store->height; }
    int Stride() const { return store->stride; }
    bool HasImage() const { return store->HasImage(); }
    bool HasMask() const { return !store->mask.empty(); }
    // Creates the transparency mask filled with 255 (fully transparent).
    void CreateMask();
    // Mask value of image pixel (x, y); the mask must exist.
    std::uint8_t& MaskAt(int x, int y);
    // Address of image pixel (x, y).
    std::uint8_t* PixelAddress(int x, int y);

    void Draw(const OBitmap* source, int x, int y, const ORect* part = nullptr);
    void DrawSubpixel(const OBitmap* source, double x, double y, const ORect* part = nullptr);
    void DrawText(std::string_view text, int x, int y);
    bool MeasureText(std::string_view text, int& width, int& height);
    // A new (width + 2) x (height + 2) bitmap: the image resampled, framed in
    // the fill colour, which becomes its transparent colour. None for a zero size.
    std::unique_ptr<OBitmap> Scale(int width, int height) const;
    void Smooth(const OBitmap* source);
    bool MakeMaskFromPair(const OBitmap* onWhite);

private:
    // Every operation that changes the pixels or the mask, or hands out an
    // address to change them through, counts one change of the store.
    void Touch() { ++store->version; }
};
