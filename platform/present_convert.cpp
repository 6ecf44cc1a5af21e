#include "platform/present_convert.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <tmmintrin.h>
#define QF_CONVERT_SSSE3 1
#endif

namespace plat {

namespace {

// The words below are assembled byte-wise from little-endian loads.
static_assert(std::endian::native == std::endian::little);

// One row: `count` BGR pixels to XRGB words. Four pixels are twelve bytes,
// read as three 32-bit words, so the bulk of the row costs three loads per
// four pixels; the tail goes byte by byte and never reads past the row.
// `i` pixels are already done.
void ConvertRowFrom(const std::uint8_t* src, std::uint8_t* dst, int count, int i) {
    src += i * 3;
    dst += i * 4;
    for (; i + 4 <= count; i += 4, src += 12, dst += 16) {
        std::uint32_t a, b, c;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + 4, 4);
        std::memcpy(&c, src + 8, 4);
        const std::uint32_t out[4] = {
            a & 0xFFFFFFu,
            (a >> 24) | ((b & 0xFFFFu) << 8),
            (b >> 16) | ((c & 0xFFu) << 16),
            c >> 8,
        };
        std::memcpy(dst, out, 16);
    }
    for (; i < count; ++i, src += 3, dst += 4) {
        const std::uint32_t word = src[0] | (src[1] << 8) | (src[2] << 16);
        std::memcpy(dst, &word, 4);
    }
}

#if QF_CONVERT_SSSE3
// Sixteen pixels at a time: the 48 bytes read as three vectors, each group
// of four pixels brought to the front of one and spread into four words
// with a zero top byte. Reads nothing past the sixteenth pixel.
__attribute__((target("ssse3"))) void ConvertRowSsse3(const std::uint8_t* src, std::uint8_t* dst, int count) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const std::uint8_t* s = src + i * 3;
        __m128i* d = reinterpret_cast<__m128i*>(dst + i * 4);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        _mm_storeu_si128(d, _mm_shuffle_epi8(a, spread));
        _mm_storeu_si128(d + 1, _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
        _mm_storeu_si128(d + 2, _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
        _mm_storeu_si128(d + 3, _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread));
    }
    ConvertRowFrom(src, dst, count, i);
}
#endif

// The processor's fastest way, chosen once.
void ConvertRow(const std::uint8_t* src, std::uint8_t* dst, int count) {
#if QF_CONVERT_SSSE3
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        ConvertRowSsse3(src, dst, count);
        return;
    }
#endif
    ConvertRowFrom(src, dst, count, 0);
}

// One row: `count` BGR pixels to R, G, B, 255 bytes, the order of a
// browser canvas's image data.
void ConvertRowRgba(const std::uint8_t* src, std::uint8_t* dst, int count) {
    for (int i = 0; i < count; ++i, src += 3, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = 0xFF;
    }
}

using RowConverter = void (*)(const std::uint8_t*, std::uint8_t*, int);

PixelRect ConvertRect(const PixelImage& image, const PixelRect& part, int x, int y, const XrgbTarget& target,
                      RowConverter convertRow) {
    if (!image.bits || !target.pixels) return {};
    // Clip in image coordinates: first to the image, then to the target
    // shifted back by (x, y).
    // 64-bit so that extreme offsets cannot overflow.
    using i64 = std::int64_t;
    const i64 left = std::max<i64>({0, part.left, -i64{x}});
    const i64 top = std::max<i64>({0, part.top, -i64{y}});
    const i64 right = std::min<i64>({image.width, part.right, i64{target.width} - x});
    const i64 bottom = std::min<i64>({image.height, part.bottom, i64{target.height} - y});
    if (left >= right || top >= bottom) return {};

    const int count = static_cast<int>(right - left);
    for (i64 row = top; row < bottom; ++row) {
        const std::uint8_t* src = image.bits + (image.height - 1 - row) * image.stride + left * 3;
        std::uint8_t* dst = target.pixels + (row + y) * target.pitch + (left + x) * 4;
        convertRow(src, dst, count);
    }
    return {static_cast<int>(left + x), static_cast<int>(top + y), static_cast<int>(right + x),
            static_cast<int>(bottom + y)};
}

}  // namespace

PixelRect ConvertToXrgb(const PixelImage& image, const PixelRect& part, int x, int y, const XrgbTarget& target) {
    return ConvertRect(image, part, x, y, target, ConvertRow);
}

PixelRect ConvertToXrgbWhole(const PixelImage& image, const PixelRect& part, int x, int y, int factor, int offsetX,
                             int offsetY, const XrgbTarget& target) {
    if (factor == 1) return ConvertToXrgb(image, part, x + offsetX, y + offsetY, target);
    if (!image.bits || !target.pixels || factor < 1) return {};
    using i64 = std::int64_t;
    // Image column c lands at offsetX + (x + c) * factor; it is written when
    // that block starts at 0 or later and ends within the target.
    auto firstWhole = [factor](i64 offset, i64 shift) {
        const i64 n = -offset - shift * factor;  // c * factor >= n
        return n <= 0 ? -((-n) / factor) : (n + factor - 1) / factor;
    };
    auto endWhole = [factor](i64 offset, i64 shift, i64 size) {
        const i64 n = size - offset - shift * factor;  // (c + 1) * factor <= n
        return n >= 0 ? n / factor : -((-n + factor - 1) / factor);
    };
    const i64 left = std::max<i64>({0, part.left, firstWhole(offsetX, x)});
    const i64 top = std::max<i64>({0, part.top, firstWhole(offsetY, y)});
    const i64 right = std::min<i64>({image.width, part.right, endWhole(offsetX, x, target.width)});
    const i64 bottom = std::min<i64>({image.height, part.bottom, endWhole(offsetY, y, target.height)});
    if (left >= right || top >= bottom) return {};

    const int count = static_cast<int>(right - left);
    const i64 dstLeft = offsetX + (x + left) * factor, dstTop = offsetY + (y + top) * factor;
    const std::size_t rowBytes = static_cast<std::size_t>(count) * factor * 4;
    for (i64 row = top; row < bottom; ++row) {
        const std::uint8_t* src = image.bits + (image.height - 1 - row) * image.stride + left * 3;
        std::uint8_t* first = target.pixels + (dstTop + (row - top) * factor) * target.pitch + dstLeft * 4;
        for (int i = 0; i < count; ++i, src += 3) {
            const std::uint32_t word = src[0] | (src[1] << 8) | (src[2] << 16);
            for (int k = 0; k < factor; ++k)
                std::memcpy(first + (static_cast<std::size_t>(i) * factor + k) * 4, &word, 4);
        }
        for (int k = 1; k < factor; ++k) std::memcpy(first + k * target.pitch, first, rowBytes);
    }
    return {static_cast<int>(dstLeft), static_cast<int>(dstTop), static_cast<int>(dstLeft + count * factor),
            static_cast<int>(dstTop + (bottom - top) * factor)};
}

PixelRect ConvertToRgba(const PixelImage& image, const PixelRect& part, int x, int y, const XrgbTarget& target) {
    return ConvertRect(image, part, x, y, target, ConvertRowRgba);
}

}  // namespace plat
