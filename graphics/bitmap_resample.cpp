#include <algorithm>
#include <vector>

#include "graphics/bitmap.h"

// Area-averaging resampling with 12-bit fixed-point weights (4096 = 1) and
// 32-bit sums. Both resamplers walk memory rows (bottom-up) and pixels left
// to right, so "next row" below means the next memory row.
namespace {

constexpr int kOne = 4096;

// How one position along an axis shares out, in 1/4096:
//   w1 == 0   the position lies inside the current cell of the other axis
//   w1 > 0    w0 belongs to the current cell, w1 spills into the next one
//   w1 == -1  the current cell ends exactly here
struct AxisWeight {
    int w0, w1;
};

// Shrinking walks n source positions against m <= n target cells; enlarging
// walks n target positions against m <= n source cells.
std::vector<AxisWeight> AxisWeights(int n, int m, bool shrinking) {
    const int base = shrinking ? m * kOne / n : kOne;
    const int divisor = shrinking ? n : m;
    std::vector<AxisWeight> weights(static_cast<std::size_t>(n));
    int d = 0;  // how far into the current cell the position starts, in units of 1/n
    for (AxisWeight& w : weights) {
        int e = m + d;
        if (e > n) {
            w.w0 = (n - d) * kOne / divisor;
            e -= n;
            w.w1 = e * kOne / divisor;
        } else {
            w.w0 = base;
            w.w1 = 0;
            if (e == n) w.w1 = -1, e = 0;
        }
        d = e;
    }
    return weights;
}

struct Image {
    std::uint8_t* bits;
    int width, height, stride;
    std::uint8_t* MemoryRow(int k) const { return bits + static_cast<std::size_t>(k) * stride; }
};

Image View(OBitmap& b) { return {b.Bits(), b.Width(), b.Height(), b.Stride()}; }

// Every source pixel adds its share to the one to four target pixels its area
// falls in; a target row is written when the source rows covering it are done.
// A share is value x column weight x row weight in 32-bit arithmetic, which
// wraps the same whatever the order of the products and sums; so each
// source row is first summed across with the column weights alone, and each
// of those sums then takes the row weights, giving the very same totals for
// far fewer multiplications.
void Shrink(const Image& src, const Image& dst) {
    const std::vector<AxisWeight> xw = AxisWeights(src.width, dst.width, true);
    const std::vector<AxisWeight> yw = AxisWeights(src.height, dst.height, true);
    const std::size_t rowSums = static_cast<std::size_t>(dst.width) * 3;
    // One source row summed across.
    std::vector<std::uint32_t> across(rowSums);
    std::vector<std::uint32_t> current(rowSums, 0), next(rowSums, 0);
    int ty = 0;
    for (int sy = 0; sy < src.height; ++sy) {
        const std::uint32_t ry0 = yw[sy].w0;
        const int ry1 = yw[sy].w1;
        const std::uint8_t* s = src.MemoryRow(sy);
        std::fill(across.begin(), across.end(), 0);
        // The sums of the current target pixel and what spills into the
        // next one stay in registers until the current one is done.
        int tx = 0;
        std::uint32_t cur[3] = {0, 0, 0}, spill[3] = {0, 0, 0};
        for (int sx = 0; sx < src.width; ++sx, s += 3) {
            const std::uint32_t cx0 = xw[sx].w0;
            const int cx1 = xw[sx].w1;
            for (int ch = 0; ch < 3; ++ch) cur[ch] += s[ch] * cx0;
            if (cx1 > 0)
                for (int ch = 0; ch < 3; ++ch) spill[ch] += s[ch] * static_cast<std::uint32_t>(cx1);
            if (cx1 != 0) {
                std::uint32_t* a = &across[static_cast<std::size_t>(tx) * 3];
                for (int ch = 0; ch < 3; ++ch) a[ch] += cur[ch];
                // Past the last target pixel a spill goes nowhere.
                const bool last = tx == dst.width - 1;
                for (int ch = 0; ch < 3; ++ch) {
                    cur[ch] = last ? 0 : spill[ch];
                    spill[ch] = 0;
                }
                if (!last) ++tx;
            }
        }
        for (int ch = 0; ch < 3; ++ch) across[static_cast<std::size_t>(tx) * 3 + ch] += cur[ch];
        for (std::size_t i = 0; i < rowSums; ++i) current[i] += across[i] * ry0;
        if (ry1 > 0)
            for (std::size_t i = 0; i < rowSums; ++i) next[i] += across[i] * static_cast<std::uint32_t>(ry1);
        if (ry1 != 0) {
            std::uint8_t* t = dst.MemoryRow(ty);
            for (std::size_t i = 0; i < rowSums; ++i) t[i] = static_cast<std::uint8_t>(current[i] >> 24);
            current.swap(next);
            std::fill(next.begin(), next.end(), 0);
            ty = std::min(ty + 1, dst.height - 1);
        }
    }
}

// Every target pixel mixes the source pixel it starts in with its right,
// next-row and diagonal neighbours where its area reaches them.
void Enlarge(const Image& src, const Image& dst) {
    const std::vector<AxisWeight> xw = AxisWeights(dst.width, src.width, false);
    const std::vector<AxisWeight> yw = AxisWeights(dst.height, src.height, false);
    int sy = 0;
    for (int ty = 0; ty < dst.height; ++ty) {
        const std::uint32_t ry0 = yw[ty].w0;
        const int ry1 = yw[ty].w1;
        const std::uint8_t* row = src.MemoryRow(sy);
        const std::uint8_t* nextRow = ry1 > 0 ? src.MemoryRow(sy + 1) : row;
        std::uint8_t* t = dst.MemoryRow(ty);
        int sx = 0;
        for (int tx = 0; tx < dst.width; ++tx, t += 3) {
            const std::uint32_t cx0 = xw[tx].w0;
            const int cx1 = xw[tx].w1;
            const std::uint8_t* p = row + sx * 3;
            const std::uint8_t* q = nextRow + sx * 3;
            for (int ch = 0; ch < 3; ++ch) {
                std::uint32_t sum = p[ch] * cx0 * ry0;
                if (cx1 > 0) sum += p[ch + 3] * static_cast<std::uint32_t>(cx1) * ry0;
                if (ry1 > 0) sum += q[ch] * cx0 * static_cast<std::uint32_t>(ry1);
                if (cx1 > 0 && ry1 > 0) sum += q[ch + 3] * static_cast<std::uint32_t>(cx1 * ry1);
                t[ch] = static_cast<std::uint8_t>(sum >> 24);
            }
            if (cx1 != 0) ++sx;
        }
        if (ry1 != 0) ++sy;
    }
}

}  // namespace

std::unique_ptr<OBitmap> OBitmap::Scale(int width, int height) const {
    if (width <= 0 || height <= 0 || !HasImage()) return nullptr;
    OBitmap source(*this);  // a view of these pixels; nothing is changed through it
    OBitmap target;
    if (!target.Create(width, height)) return nullptr;
    const int w = Width(), h = Height();
    if (w >= width && h >= height) {
        Shrink(View(source), View(target));
    } else if (w <= width && h <= height) {
        Enlarge(View(source), View(target));
    } else {
        // One axis grows and the other shrinks. The enlarging resampler reads
        // at most two source pixels a step, so the shrinking axis is brought
        // to size first and the other axis is then enlarged.
        OBitmap middle;
        if (!middle.Create(std::min(w, width), std::min(h, height))) return nullptr;
        Shrink(View(source), View(middle));
        Enlarge(View(middle), View(target));
    }
    auto result = std::make_unique<OBitmap>();
    result->fillColour = fillColour;
    if (!result->Create(width + 2, height + 2)) return nullptr;
    result->Draw(&target, 1, 1);
    result->SetTransparentColour(-1);  // the border's fill colour
    return result;
}
