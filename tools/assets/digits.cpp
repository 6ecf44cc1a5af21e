// clp/num.clp: the ten digits as ten sub-clips. Each is a short animation of
// the digit dropping into its window with a fading glow; the last frame is
// the plain digit and holds (command stop), which is where every display
// settles and what a frozen display shows.

#include <cmath>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

constexpr int kWidth = 18, kHeight = 26;  // 7 digits 1 apart fill 132 of the score recess's 145
struct Step {
    float dy, glow;
};
constexpr Step kSteps[] = {{-17, 1.f}, {-10, 0.8f}, {-4, 0.6f}, {1.5f, 0.45f}, {0, 0.25f}, {0, 0.f}};

Canvas DigitFrame(const Mask& glyph, const Mask& halo, Step step) {
    Canvas c(kWidth, kHeight);
    auto cell = [](float x, float y) { return BoxDistance(x, y, 0, 0, kWidth, kHeight, 3.5f); };
    c.Paint([&](float x, float y) { return Coverage(cell(x, y)); },
            [](float, float y) { return Mix(Hex(0x0A0F30), Hex(0x03040F), y / kHeight); });
    const int gx = (kWidth - glyph.w) / 2, gy = (kHeight - glyph.h) / 2 + static_cast<int>(std::lround(step.dy));
    const int hp = (halo.w - glyph.w) / 2;
    Canvas digit(kWidth, kHeight);
    digit.PaintMask(
        halo, gx - hp, gy - hp, [](float, float) { return Hex(palette::kCyan); }, 0.35f + 0.6f * step.glow);
    digit.PaintMask(glyph, gx, gy, [&](float, float y) {
        return Mix(Lighten(Hex(0xBFF4FF), step.glow), Mix(Hex(0x7FDFFF), Hex(0xFFFFFF), step.glow),
                   Clamp01((y - gy) / glyph.h));
    });
    // The window cuts the digit off while it drops in.
    digit.CutAlpha([&](float x, float y) { return Coverage(cell(x, y) + 1.5f); });
    c.Draw(digit, 0, 0);
    // Glass: a faint reflection across the top of the window.
    c.Paint(
        [&](float x, float y) { return Coverage(BoxDistance(x, y, 1.5f, 1.5f, kWidth - 1.5f, kHeight * 0.45f, 2.5f)); },
        [](float, float) { return Hex(0xFFFFFF); }, 0.07f);
    return c;
}

}  // namespace

void MakeDigits(AssetFiles& out) {
    ClipFileData data;
    for (int d = 0; d < 10; ++d) {
        const Mask glyph = TightTextMask(std::to_string(d), "Arial", 15, 1);
        const Mask halo = Blur(glyph, 1, 2);
        std::vector<ClipFileFrame> sequence;
        for (std::size_t i = 0; i < std::size(kSteps); ++i) {
            ClipFileImage image = DigitFrame(glyph, halo, kSteps[i]).ToImage();
            AvoidKeyColours(image);
            ClipFileFrame frame;
            frame.image = static_cast<int>(data.images.size());
            frame.transparentColour = 0xFF00FF;
            frame.command = i + 1 == std::size(kSteps) ? 1 : 0;  // the plain digit holds
            data.images.push_back(std::move(image));
            sequence.push_back(frame);
        }
        data.sequences.push_back(std::move(sequence));
    }
    out.AddClip("clp/num.clp", data);
}
