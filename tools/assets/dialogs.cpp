// The dialogs' pictures: the eight frame pieces every dialog places once
// (edges 600 long, enough for the widest and highest dialog), the title
// plaques, the captions, labels and headings on the lavender face, and the
// still pictures of the help, options, game-over and top-ten screens.
//
//   frame   bg30..bg33 corners 28x28 (top-left, top-right, bottom-left,
//           bottom-right), bg34 left edge 10x600, bg35 top edge 600x12,
//           bg36 right edge 10x600, bg37 bottom edge 600x10
//   titles  bg16 options, bg18 game over, bg20 top ten, bg21 help,
//           bg27 exit, bg28 restart, bg29 clear top ten
//   other   bg17 score panel 300x46 (8 digits 8 apart at +50, +10),
//           bg22 name frame 280x70 (the name field lies in its window at +15, +22),
//           bg42 top-ten row 490x36, bg49 help picture, bg51 options picture,
//           bg60 game-over headline; the rest are captions

#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/assets.h"
#include "tools/assets/style.h"

namespace {

using namespace art;

constexpr int kCorner = 28;
constexpr int kEdgeLength = 600;  // the widest and the highest dialog
constexpr int kSide = 10, kTop = 12, kBottom = 10;

Colour FrameMetal(float along, float across, float thickness) {
    Colour m = Mix(Hex(0x3A4090), Hex(0x1E2260), Clamp01(across / thickness));
    return Scale(m, 1.f + (ValueNoise(along * 0.03f, across * 0.9f, 17) - 0.5f) * 0.06f);
}

// An edge: `thickness` across, lit on its outer side, with a dark line and a
// thin lavender glint on its inner side.
Canvas Edge(int length, int thickness, bool horizontal, bool outerFirst) {
    const int w = horizontal ? length : thickness, h = horizontal ? thickness : length;
    Canvas c(w, h);
    c.Paint([](float, float) { return 1.f; },
            [&](float x, float y) {
                const float along = horizontal ? x : y;
                float across = horizontal ? y : x;
                if (!outerFirst) across = thickness - across;  // distance from the outer side
                Colour m = FrameMetal(along, across, thickness);
                if (across < 1) return Lighten(m, 0.4f);
                if (across < 2) return Lighten(m, 0.15f);
                if (across > thickness - 1) return Hex(0xC9C9FF);
                if (across > thickness - 2) return Scale(m, 0.4f);
                return m;
            });
    return c;
}

// A corner: the two edges meeting, with a glowing cyan stud where they cross.
// The part inside the L is transparent, so the dialog face shows there.
Canvas Corner(bool right, bool bottom) {
    Canvas c(kCorner, kCorner);
    const int across = bottom ? kBottom : kTop;
    c.Paint(
        [&](float x, float y) {
            const float fx = right ? kCorner - x : x, fy = bottom ? kCorner - y : y;
            return (fx < kSide || fy < across) ? 1.f : 0.f;
        },
        [&](float x, float y) {
            const float fx = right ? kCorner - x : x, fy = bottom ? kCorner - y : y;
            const bool vertical = fx < kSide && (fy >= across || fx < fy * kSide / across);
            const float a = vertical ? fx : fy, t = vertical ? kSide : static_cast<float>(across);
            // The outer side of a right or bottom piece is its far side.
            Colour m = FrameMetal(vertical ? y : x, a, t);
            const bool outerLit = !(vertical ? right : bottom);
            if (a < 1) return outerLit ? Lighten(m, 0.4f) : Scale(m, 0.6f);
            if (a > t - 1 && (vertical ? fy >= across - 1 : fx >= kSide - 1)) return Hex(0xC9C9FF);
            if (a > t - 2 && (vertical ? fy >= across - 2 : fx >= kSide - 2)) return Scale(m, 0.4f);
            return m;
        });
    const float cx = right ? kCorner - 7.5f : 7.5f, cy = bottom ? kCorner - 7.5f : 7.5f;
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx + 0.7f, cy + 0.9f, 5.2f)); },
            [](float, float) { return Hex(0x05061A); }, 0.5f);
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx, cy, 5)); },
            [&](float x, float y) {
                const float l = Clamp01(1 - std::hypot(x - cx + 1.8f, y - cy + 1.8f) / 5.5f);
                return Mix(Hex(0x1C7FA8), Hex(0xE8FFFF), l * l);
            });
    return c;
}

// A picture that is only a flat swatch of the face colour: numbers that no
// screen shows still hold a valid, harmless picture.
Canvas Swatch() {
    Canvas c(8, 8);
    c.Fill(Hex(palette::kDialogFace));
    return c;
}

// The game-over score panel: a dark recess in a metal bezel.
Canvas ScorePanel() {
    const int w = 300, h = 46;
    Canvas c(w, h);
    MetalPlate(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 10, Hex(palette::kMetal));
    MetalPlate(c, 5, 5, w - 5, h - 5, 7, Hex(0x0A0D2A), true);
    return c;
}

// The frame around the name field: a caption and a window for the field.
Canvas NameFrame() {
    const int w = 280, h = 70;
    Canvas c(w, h);
    MetalPlate(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 12, Hex(0x8C8CEA), true);
    const Canvas caption = CaptionPicture("ENTER YOUR NAME", 10);
    c.Draw(caption, (w - caption.w) / 2, 3);
    // The field lies at (15, 22), 250 x 40: leave that window clear.
    c.CutAlpha([&](float x, float y) { return Clamp01(BoxDistance(x, y, 15, 22, 265, 62, 9) + 0.5f); });
    return c;
}

// A top-ten row: a soft band with an accent at its left end.
Canvas TopTenRow() {
    const int w = 490, h = 36;
    Canvas c(w, h);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 0.5f, 2.5f, w - 0.5f, h - 2.5f, 9)); },
            [&](float, float y) { return Mix(Hex(0xB8B8FF), Hex(0x9494F0), Clamp01(y / h)); });
    c.Paint([&](float x,
                float y) { return Coverage(std::fabs(BoxDistance(x, y, 0.5f, 2.5f, w - 0.5f, h - 2.5f, 9)) - 0.6f); },
            [&](float, float y) { return y < h / 2.f ? Hex(0xE8E8FF) : Hex(0x6A6AC8); }, 0.8f);
    c.Paint([&](float x, float y) { return Coverage(BoxDistance(x, y, 6, 9, 11, h - 9, 2.5f)); },
            [](float, float y) { return Mix(Hex(palette::kGold), Hex(0xC07A10), y / 36.f); });
    return c;
}

void Sphere(Canvas& c, float cx, float cy, float r, int colour, float alpha = 1.f) {
    const Colour base = Hex(colour);
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx + 1, cy + 1.5f, r)) * 0.4f; },
            [](float, float) { return Hex(0x05061A); }, alpha);
    c.Paint([&](float x, float y) { return Coverage(CircleDistance(x, y, cx, cy, r)); },
            [&](float x, float y) {
                const float u = (x - cx) / r, v = (y - cy) / r;
                const float l = Clamp01(0.55f - 0.32f * (u + v));
                const float spot = Clamp01(1 - std::hypot(u + 0.38f, v + 0.4f) / 0.38f);
                return Mix(Scale(base, 0.3f + 0.9f * l), Colour{1, 1, 1}, spot * spot);
            },
            alpha);
}

// The help picture: three yellow atoms bursting from a molecule.
// The rule at a glance: a shot and two atoms of its colour make an
// explosion. Top row: the shot (with speed lines), "+", two atoms; bottom
// row: "=", a burst of that colour's fragments.
Canvas HelpPicture() {
    const int w = 92, h = 62;
    Canvas c(w, h);
    constexpr int kColour = 1, kSide = 17;
    const Canvas atom = AtomPicture(kColour, kSide);
    for (int i = 0; i < 3; ++i)
        c.Paint(
            [&](float x, float y) { return Coverage(SegmentDistance(x, y, 1, 6.f + i * 4, 7, 6.f + i * 4) - 0.7f); },
            [](float, float) { return Hex(palette::kInk); }, 0.7f);
    c.Draw(atom, 8, 2);
    c.Draw(atom, 50, 2);
    c.Draw(atom, 66, 2);
    Lettering ink;
    ink.fill = ink.fillBottom = Hex(palette::kInk);
    const int m = LetteringMargin(ink);
    const Mask plus = TightTextMask("+", "Arial", 14, 1), equals = TightTextMask("=", "Arial", 14, 1);
    DrawLettering(c, plus, 36 - plus.w / 2 - m, 10 - plus.h / 2 - m, ink);
    DrawLettering(c, equals, 36 - equals.w / 2 - m, 44 - equals.h / 2 - m, ink);
    // The burst: a glow, rays, and small fragments flying out.
    const float bx = 66, by = 44;
    c.Paint([&](float x, float y) { return Clamp01(1 - std::hypot(x - bx, y - by) / 17.f); },
            [](float, float) { return Hex(0xFFF2A0); }, 0.9f);
    for (int i = 0; i < 10; ++i) {
        const float a = i * 0.6283f;
        const float r0 = 6, r1 = i % 2 ? 13.f : 17.f;
        c.Paint(
            [&](float x, float y) {
                return Coverage(SegmentDistance(x, y, bx + r0 * std::cos(a), by + r0 * std::sin(a),
                                                bx + r1 * std::cos(a), by + r1 * std::sin(a)) -
                                0.9f);
            },
            [](float, float) { return Hex(0xFFB020); }, 0.95f);
    }
    const Canvas fragment = AtomPicture(kColour, 7);
    for (int i = 0; i < 5; ++i) {
        const float a = 0.3f + i * 1.2566f;
        c.Draw(fragment, static_cast<int>(bx + 20 * std::cos(a)) - 3, static_cast<int>(by + 14 * std::sin(a)) - 3);
    }
    return c;
}

// The options picture: an atom emblem with three orbits.
Canvas OptionsPicture() {
    const int w = 72, h = 56;
    Canvas c(w, h);
    const float cx = w / 2.f, cy = h / 2.f;
    for (int i = 0; i < 3; ++i) {
        const float a = i * 1.0472f;
        c.Paint(
            [&](float x, float y) {
                const float u = (x - cx) * std::cos(a) + (y - cy) * std::sin(a);
                const float v = -(x - cx) * std::sin(a) + (y - cy) * std::cos(a);
                return Coverage(std::fabs(std::hypot(u / 30, v / 11) - 1) * 11 - 0.9f);
            },
            [](float, float) { return Hex(0x2A2F8E); }, 0.85f);
    }
    Sphere(c, cx, cy, 7, 0xE0302C);
    Sphere(c, cx + 25, cy - 7, 3.5f, 0x22C6D6);
    Sphere(c, cx - 18, cy + 18, 3.5f, 0x35C04A);
    return c;
}

// A confirmation's title: its plaque, and under it, on the dialog's face, a
// row of the six atoms centred at `rowY`, so that the face between the title
// and the buttons is not left bare. The picture lies under the buttons and
// their captions, which the layouts place clear of the row.
Canvas ConfirmationTitle(const std::string& text, int points, int minWidth, const std::string& subtitle, int rowY) {
    const Canvas plaque = TitlePlaque(text, points, minWidth, subtitle, 70);
    Canvas c(plaque.w, rowY + 12);
    c.Draw(plaque, 0, 0);
    for (int i = 0; i < 6; ++i) {
        const Canvas atom = AtomPicture(i, 15);
        c.Draw(atom, static_cast<int>(c.w / 2.f + (i - 2.5f) * 24) - 7, rowY - 7, 0.95f);
    }
    return c;
}

// The game-over title, frame 0 after a win, frame 1 after a loss: the win
// in gold with a green glow and stars, the loss on a plate gone cold and
// red, so that the dialog itself says what happened.
std::vector<Canvas> GameOverTitles() {
    Canvas won = TitlePlaque("YOU WON!", 24, 288, "", 50);
    auto star = [&](float cx, float cy, float r) {
        won.Paint(
            [&](float x, float y) {
                const float a = std::atan2(y - cy, x - cx), d = std::hypot(x - cx, y - cy);
                const float edge = r * (0.45f + 0.55f * std::pow(std::fabs(std::cos(2.5f * a)), 3.f));
                return Coverage(d - edge);
            },
            [&](float, float y) { return Mix(Hex(0xFFF6C8), Hex(palette::kGold), Clamp01((y - cy + r) / (2 * r))); });
    };
    star(30, 21, 11), star(won.w - 30.f, 21, 11);
    won.Paint(
        [&](float x, float y) {
            return Coverage(std::fabs(y - (won.h - 7.5f)) - 1.2f) * SmoothStep(10, 60, std::min(x, won.w - x));
        },
        [](float, float) { return Hex(0x7CFFA0); }, 0.9f);
    Canvas lost = TitlePlaque("GAME OVER", 24, 288, "", 50);
    lost.Paint([&](float x, float y) { return lost.Alpha(static_cast<int>(x), static_cast<int>(y)); },
               [](float, float) { return Hex(0x6A0E1E); }, 0.45f);
    lost.Paint(
        [&](float x, float y) {
            return Coverage(std::fabs(y - (lost.h - 7.5f)) - 1.2f) * SmoothStep(10, 60, std::min(x, lost.w - x));
        },
        [](float, float) { return Hex(0xFF5A5A); }, 0.8f);
    return {won, lost};
}

// The top-ten title names the table it shows: one frame for each game kind
// and level, frame gameKind * 3 + level.
std::vector<Canvas> TopTenTitles() {
    std::vector<Canvas> frames;
    for (const char* kind : {"STRATEGY", "TIME LIMITED"})
        for (const char* level : {"NOVICE", "EXPERT", "MASTER"})
            frames.push_back(TitlePlaque("TOP TEN", 24, 300, std::string(level) + "  \xB7  " + kind, 78));
    return frames;
}

// The gravity bar's caption stands left of the speed caption's place but ends
// where that caption ends, so the two words line up before their bars: it is
// drawn right-aligned in a picture 92 pixels wider than the speed caption
// (the options layout puts the speed caption at x 126, this one at x 34).
Canvas GravityCaption(const Canvas& speedCaption) {
    const Canvas text = CaptionPicture("Gravity", 11);
    Canvas c(speedCaption.w + 92, text.h);
    c.Draw(text, c.w - text.w, 0);
    return c;
}

Canvas Headline(const std::string& text) { return CaptionPicture(text, 12, 1, 0x2A1A80); }

}  // namespace

void MakeDialogArt(AssetFiles& out) {
    out.AddClip("clp/bg30.clp", StillClip(Corner(false, false)));
    out.AddClip("clp/bg31.clp", StillClip(Corner(true, false)));
    out.AddClip("clp/bg32.clp", StillClip(Corner(false, true)));
    out.AddClip("clp/bg33.clp", StillClip(Corner(true, true)));
    out.AddClip("clp/bg34.clp", StillClip(Edge(kEdgeLength, kSide, false, true)));
    out.AddClip("clp/bg35.clp", StillClip(Edge(kEdgeLength, kTop, true, true)));
    out.AddClip("clp/bg36.clp", StillClip(Edge(kEdgeLength, kSide, false, false)));
    out.AddClip("clp/bg37.clp", StillClip(Edge(kEdgeLength, kBottom, true, false)));

    // Titles: each as wide as the dialog's layout centres it.
    out.AddClip("clp/bg16.clp", StillClip(TitlePlaque("OPTIONS", 22, 182, "", 46)));
    out.AddClip("clp/bg18.clp", FramesClip(GameOverTitles()));
    out.AddClip("clp/bg20.clp", FramesClip(TopTenTitles()));
    out.AddClip("clp/bg21.clp", StillClip(TitlePlaque("HOW TO PLAY", 22, 300, "", 46)));
    // The exit dialog's row lies at its foot, under its three buttons; the
    // other two have theirs between the title and the buttons.
    out.AddClip("clp/bg27.clp", StillClip(ConfirmationTitle("QUIT THE GAME?", 18, 256, "Leave 3D Quarkfall now", 176)));
    out.AddClip("clp/bg28.clp",
                StillClip(ConfirmationTitle("START A NEW GAME?", 15, 270, "The running game will be lost", 100)));
    out.AddClip("clp/bg29.clp",
                StillClip(ConfirmationTitle("CLEAR THE TABLE?", 15, 270, "All ten scores shown will go", 104)));

    // Options screen.
    out.AddClip("clp/bg11.clp", StillClip(CaptionPicture("Novice", 11)));
    out.AddClip("clp/bg13.clp", StillClip(CaptionPicture("Expert", 11)));
    out.AddClip("clp/bg12.clp", StillClip(CaptionPicture("Master", 11)));
    out.AddClip("clp/bg64.clp", StillClip(CaptionPicture("Strategy", 11)));
    out.AddClip("clp/bg65.clp", StillClip(CaptionPicture("Time limited", 11)));
    out.AddClip("clp/bg43.clp", StillClip(Headline("LEVEL")));
    out.AddClip("clp/bg63.clp", StillClip(Headline("GAME KIND")));
    out.AddClip("clp/bg15.clp", StillClip(CaptionPicture("Sound", 11)));
    out.AddClip("clp/bg14.clp", StillClip(CaptionPicture("Autosave", 11)));
    out.AddClip("clp/bg67.clp", StillClip(CaptionPicture("3D cursor", 11)));
    const Canvas speedCaption = CaptionPicture("Speed", 11);
    out.AddClip("clp/bg24.clp", StillClip(speedCaption));
    out.AddClip("clp/bg25.clp", StillClip(GravityCaption(speedCaption)));
    out.AddClip("clp/bg44.clp", StillClip(CaptionPicture("min", 9, 0)));
    out.AddClip("clp/bg45.clp", StillClip(CaptionPicture("max", 9, 0)));
    out.AddClip("clp/bg51.clp", StillClip(OptionsPicture()));

    // Button captions shared by the dialogs.
    out.AddClip("clp/bg19.clp", StillClip(CaptionPicture("OK", 9)));
    out.AddClip("clp/bg66.clp", StillClip(CaptionPicture("Cancel", 9)));
    out.AddClip("clp/bg58.clp", StillClip(CaptionPicture("No", 9)));
    out.AddClip("clp/bg59.clp", StillClip(CaptionPicture("Yes", 9)));
    out.AddClip("clp/bg56.clp", StillClip(CaptionPicture("Close", 9)));
    out.AddClip("clp/bg61.clp", StillClip(CaptionPicture("Clear", 9)));
    out.AddClip("clp/bg62.clp", StillClip(CaptionPicture("Submit", 9)));

    // Game over, top ten, help.
    out.AddClip("clp/bg17.clp", StillClip(ScorePanel()));
    out.AddClip("clp/bg22.clp", StillClip(NameFrame()));
    out.AddClip("clp/bg60.clp", StillClip(Headline("YOUR SCORE")));
    out.AddClip("clp/bg42.clp", StillClip(TopTenRow()));
    out.AddClip("clp/bg49.clp", StillClip(HelpPicture()));

    for (int n : {48, 50}) out.AddClip("clp/bg" + std::to_string(n) + ".clp", StillClip(Swatch()));
}
