/*
 * Streams a bitmap to a PNG file through libpng, converting one row at a time into a reused buffer
 * and folding setup, encoding and close failures into one result.
 */
#include "tools/sheet/png_write.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "graphics/bitmap.h"

bool WritePng(const std::string& path, const OBitmap& bitmap) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // libpng reports errors by jumping back here.
    if (ok && setjmp(png_jmpbuf(png))) ok = false;
    if (ok) {
        png_init_io(png, file);
        const int w = bitmap.Width(), h = bitmap.Height();
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int rgb = bitmap.GetPixel(x, y);
                // Pixels are packed 0xRRGGBB and each cast keeps the low eight bits, so 0x123456
                // is stored as 0x12, 0x34, 0x56.
                row[x * 3 + 0] = static_cast<png_byte>(rgb >> 16);
                row[x * 3 + 1] = static_cast<png_byte>(rgb >> 8);
                row[x * 3 + 2] = static_cast<png_byte>(rgb);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // Closing comes first in the condition so that it also happens after a failure; buffered bytes
    // may only reach the disk here, so its result counts too.
    return std::fclose(file) == 0 && ok;
}
