// The generated runtime folder, read through the game's own readers, against
// the places the screens give its pictures: every file loads, and every
// picture fits where it is laid out. Positions are the screens' layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "graphics/clip.h"
#include "game/sprite.h"
#include "graphics/clip_button.h"
#include "screens/sprite_sets.h"
#include "sound/sound.h"
#include "sound/wave_header.h"
#include "clip_fixtures.h"
#include "test_support.h"

namespace {

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    bool Inside(const Rect& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Every clip file once, loaded the way the shared sets load them.
class RuntimeAssets : public ::testing::Test {
protected:
    static inline std::map<std::string, std::unique_ptr<OClip>> clips;

    static void SetUpTestSuite() {
        for (int n = 1; n <= 67; ++n) Load("bg" + std::to_string(n), std::make_unique<OClip>());
        for (int n = 0; n <= 13; ++n) Load("but" + std::to_string(n), std::make_unique<OClipButton>());
        Load("num", std::make_unique<OClip>());
        Load("i1", std::make_unique<OClip>());
    }
    static void TearDownTestSuite() { clips.clear(); }
    static void Load(const std::string& name, std::unique_ptr<OClip> clip) {
        if (clip->Load(RuntimeDir() + "/clp/" + name + ".clp")) clips[name] = std::move(clip);
    }

    static const OClip& Clip(const std::string& name) {
        static const OClip empty;
        auto it = clips.find(name);
        return it == clips.end() ? empty : *it->second;
    }
    static const OClip& Bg(int n) { return Clip("bg" + std::to_string(n)); }
    static const OClip& But(int n) { return Clip("but" + std::to_string(n)); }
    static int W(const OClip& c) { return c.width; }
    static int H(const OClip& c) { return c.height; }
    static Rect At(const OClip& c, int x, int y) { return {x, y, x + c.width, y + c.height}; }

    // The part of a picture that is drawn at all (mask below 255, or no mask).
    // With `only`, just the drawn pixels that fall into that rectangle count;
    // an empty result is {x, y, x, y}.
    static Rect Visible(const OClip& clip, int x, int y, const Rect* only = nullptr) {
        const OClip* c = clip.subClips.empty() ? &clip : clip.subClips[0].get();
        if (c->frames.empty()) return {x, y, x, y};
        const OBitmap& f = *c->frames[0];
        if (!f.HasMask() && !only) return {x, y, x + f.Width(), y + f.Height()};
        auto counts = [&](int u, int v) {
            return (!f.HasMask() || const_cast<OBitmap&>(f).MaskAt(u, v) < 255) &&
                   (!only || Rect{x + u, y + v, x + u + 1, y + v + 1}.Inside(*only));
        };
        Rect r{1 << 20, 1 << 20, -1, -1};
        for (int v = 0; v < f.Height(); ++v)
            for (int u = 0; u < f.Width(); ++u)
                if (counts(u, v)) {
                    r.left = std::min(r.left, u), r.top = std::min(r.top, v);
                    r.right = std::max(r.right, u + 1), r.bottom = std::max(r.bottom, v + 1);
                }
        if (r.right < 0) return {x, y, x, y};
        return {x + r.left, y + r.top, x + r.right, y + r.bottom};
    }
    static int DigitW() { return W(Clip("num")); }
    static int DigitH() { return H(Clip("num")); }
    // The rectangle of n digits at (x, y), `gap` pixels apart.
    static Rect Digits(int n, int x, int y, int gap) { return {x, y, x + n * (DigitW() + gap) - gap, y + DigitH()}; }
};

TEST_F(RuntimeAssets, EveryClipFileTheGameAsksForLoads) {
    for (int n = 1; n <= 67; ++n) EXPECT_TRUE(clips.count("bg" + std::to_string(n))) << "bg" << n;
    for (int n = 0; n <= 13; ++n) EXPECT_TRUE(clips.count("but" + std::to_string(n))) << "but" << n;
    EXPECT_TRUE(clips.count("num"));
    EXPECT_TRUE(clips.count("i1"));
    for (const auto& [name, clip] : clips) EXPECT_TRUE(!clip->frames.empty() || !clip->subClips.empty()) << name;
}

// qfassets writes each sprite set beside its picture; what the game reads
// from there is byte for byte what it would compute from the picture.
TEST_F(RuntimeAssets, PrecomputedSpriteSetsAreTheComputedOnes) {
    for (const char* file : kSpriteFiles) {
        SCOPED_TRACE(file);
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
        };
        const std::vector<std::uint8_t> source = read(RuntimeDir() + "/" + file);
        const std::vector<std::uint8_t> precomputed = read(ScaledClipPath(RuntimeDir() + "/" + file));
        std::unique_ptr<OClip> decoded =
            DecodeScaledClip(precomputed, source, kSpriteSmallestSize, CSprite::kBox, kSpriteSizeStep);
        ASSERT_TRUE(decoded) << "the precomputed set matches its picture";
        std::unique_ptr<OClip> computed = ScaleClipFile(source, kSpriteSmallestSize, CSprite::kBox, kSpriteSizeStep);
        ASSERT_TRUE(computed);
        EXPECT_EQ(computed->frameCount, CSprite::kFrameCount);
        clip_fixtures::ExpectSameSet(*decoded, *computed);
    }
}

TEST_F(RuntimeAssets, AtomAndCursorSetsScaleToEveryFieldSizeWithTransparency) {
    for (int n = 1; n <= 7; ++n) {
        std::unique_ptr<OClip> set = MakeScaledClip(RuntimeDir() + "/clp/" + std::to_string(n) + ".clp", 1, 70, 1);
        ASSERT_TRUE(set) << n;
        ASSERT_EQ(set->frames.size(), 69u) << n;
        for (const auto& frame : set->frames) ASSERT_TRUE(frame->HasMask()) << n;
        // Frame 67 (68 pixels): corners transparent, the middle drawn.
        OBitmap& big = *set->frames[67];
        const int s = big.Width();
        EXPECT_EQ(big.MaskAt(1, 1), 255) << n;
        const int middle = big.MaskAt(s / 2, s / 2);
        if (n <= 6) {
            EXPECT_EQ(middle, 0) << "an atom is opaque: " << n;
        } else {
            EXPECT_GT(middle, 0) << "the cursor lets the atom under it show";
        }
    }
}

TEST_F(RuntimeAssets, GameScreenFrameCoversTheScreenAroundTheField) {
    EXPECT_EQ(W(Bg(2)), 200) << "the panel";
    EXPECT_EQ(H(Bg(2)), 600);
    // The frame pieces at their layout places, and the backdrop behind them.
    const Rect pieces[] = {
        At(Bg(2), 800 - W(Bg(2)), 0),
        At(Bg(1), 10, 10),
        At(Bg(9), 0, 0),
        At(Bg(6), 0, H(Bg(9))),
        At(Bg(8), W(Bg(9)), 0),
        At(Bg(4), 0, 600 - H(Bg(4))),
        At(Bg(3), W(Bg(4)), 600 - H(Bg(3))),
    };
    int uncovered = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            bool covered = false;
            for (const Rect& r : pieces)
                covered = covered || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
            uncovered += !covered;
        }
    EXPECT_EQ(uncovered, 0);
    // The backdrop is the whole field, 10..590 both ways.
    EXPECT_TRUE((Rect{10, 10, 590, 590}.Inside(At(Bg(1), 10, 10))));
    // The top strip, the window's only handle, is a real bar to grab.
    EXPECT_GE(H(Bg(8)), 16);
    EXPECT_GE(W(Bg(9)) + W(Bg(8)), 600);
}

TEST_F(RuntimeAssets, NoTwoPanelPicturesOverlap) {
    struct Item {
        const char* name;
        Rect r;
    };
    const std::vector<Item> items = {
        {"restart", Visible(But(0), 620, 155)},    {"options", Visible(But(1), 714, 160)},
        {"top ten", Visible(But(2), 622, 233)},    {"web", Visible(But(3), 716, 233)},
        {"demo", Visible(But(8), 671, 288)},       {"exit", Visible(But(6), 760, 5)},
        {"minimise", Visible(But(4), 720, 5)},     {"help", Visible(But(5), 680, 5)},
        {"caption 52", Visible(Bg(52), 607, 205)}, {"caption 53", Visible(Bg(53), 701, 267)},
        {"caption 54", Visible(Bg(54), 701, 205)}, {"caption 55", Visible(Bg(55), 607, 267)},
        {"caption 57", Visible(Bg(57), 654, 326)}, {"level", Visible(Bg(5), 603, 10)},
        {"danger", Visible(Bg(7), 625, 527)},      {"score", Digits(7, 650, 473, 1)},
        {"attempts", Digits(2, 742, 537, 1)},
    };
    for (const Item& item : items) EXPECT_TRUE(item.r.Inside({600, 0, 800, 600})) << item.name << Describe(item.r);
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = a + 1; b < items.size(); ++b)
            EXPECT_FALSE(items[a].r.Overlaps(items[b].r)) << items[a].name << " and " << items[b].name;
    // The game buttons with their captions stand on the control deck, inside
    // its rim; the buttons of a row share a middle line, and each caption is
    // centred under its button.
    auto find = [&](const std::string& name) {
        return std::find_if(items.begin(), items.end(), [&](const Item& i) { return name == i.name; })->r;
    };
    const Rect deck{605, 150, 795, 352};
    const std::pair<const char*, const char*> buttons[] = {{"restart", "caption 52"},
                                                           {"options", "caption 54"},
                                                           {"top ten", "caption 55"},
                                                           {"web", "caption 53"},
                                                           {"demo", "caption 57"}};
    for (const auto& [button, caption] : buttons) {
        EXPECT_TRUE(find(button).Inside(deck)) << button << Describe(find(button));
        EXPECT_TRUE(find(caption).Inside(deck)) << caption << Describe(find(caption));
        const Rect b = find(button), c = find(caption);
        EXPECT_LE(std::abs((b.left + b.right) - (c.left + c.right)), 4) << caption << " centred under " << button;
        EXPECT_GE(c.top, b.bottom) << caption << " under " << button;
    }
    for (const auto& [a, b] : {std::pair{"restart", "options"}, std::pair{"top ten", "web"}}) {
        EXPECT_LE(std::abs((find(a).top + find(a).bottom) - (find(b).top + find(b).bottom)), 2) << a << " and " << b;
    }
    EXPECT_EQ(find("caption 52").top, find("caption 54").top);
    EXPECT_EQ(find("caption 55").top, find("caption 53").top);
    // The atoms display lies inside the danger indicator, whose frames are the three states.
    EXPECT_TRUE(Digits(3, 642, 537, 1).Inside(At(Bg(7), 625, 527)));
    EXPECT_EQ(Bg(7).frameCount, 3);
    EXPECT_EQ(Bg(5).frameCount, 3);
    // The corner web button stays in the frame's corner.
    EXPECT_TRUE(At(But(11), 580, 580).Inside({580, 580, 600, 600}));
}

// The displays' digits sit on the dark floor of their panel recesses.
TEST_F(RuntimeAssets, DisplayDigitsFitThePanelRecesses) {
    const OBitmap& panel = *Bg(2).frames[0];
    for (const Rect& r : {Digits(7, 650, 473, 1), Digits(2, 742, 537, 1)}) {
        for (int y = r.top - 2; y < r.bottom + 2; ++y)
            for (int x = r.left - 2; x < r.right + 2; ++x) {
                const int rgb = panel.GetPixel(x - 600, y);
                const int brightest = std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF});
                ASSERT_LT(brightest, 0x40) << "recess floor at " << x << "," << y;
            }
    }
    // The digits clip: ten sub-clips, each settling on a held last frame.
    const OClip& num = Clip("num");
    ASSERT_EQ(num.subClips.size(), 10u);
    for (const auto& digit : num.subClips) {
        ASSERT_GE(digit->frames.size(), 2u);
        EXPECT_EQ(digit->frames.back()->frameCommand, OClip::kStop);
        for (const auto& f : digit->frames) EXPECT_EQ(f->Width(), DigitW());
    }
}

// The preview atom (at (592, 392) in a 70 x 70 box, at most 41 pixels wide)
// sits in a dark recess of its own, clear of the legend of the atoms.
TEST_F(RuntimeAssets, ThePreviewAtomHasAPlaceOfItsOwnOnThePanel) {
    const OBitmap& panel = *Bg(2).frames[0];
    const int cx = 592 + 35 - 600, cy = 392 + 35;
    for (int y = cy - 21; y <= cy + 21; ++y)
        for (int x = cx - 21; x <= cx + 21; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > 20 * 20) continue;
            const int rgb = panel.GetPixel(x, y);
            ASSERT_LT(std::max({rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF}), 0x40) << x << "," << y;
        }
}

struct DialogCase {
    const char* name;
    int w, h;
};

// Every dialog's pictures lie on its face, inside its frame; the title lies
// above the controls.
TEST_F(RuntimeAssets, DialogPicturesFitTheirDialogs) {
    const int left = W(Bg(34)), top = H(Bg(35));
    auto face = [&](int w, int h) { return Rect{0, 0, w - 5, h - 5}; };
    auto inner = [&](int w, int h) { return Rect{left, top, w - 5 - W(Bg(36)), h - 5 - H(Bg(37))}; };
    struct Check {
        const char* what;
        Rect r;
        Rect within;
    };
    std::vector<Check> checks;
    // The eight frame pieces reach across the widest and the highest dialog.
    EXPECT_GE(W(Bg(32)) + W(Bg(35)), 600);
    EXPECT_GE(H(Bg(30)) + H(Bg(34)), 600);
    EXPECT_GE(H(Bg(31)) + H(Bg(36)), 600);
    EXPECT_GE(W(Bg(32)) + W(Bg(37)), 600);
    // Exit confirmation, 299 x 235.
    checks.push_back({"exit title", At(Bg(27), 19, 15), face(299, 235)});
    {
        // The title may reach down under the buttons (its row of atoms at the
        // foot), but it draws nothing where the buttons and captions are.
        const Rect buttons{0, 95, 299, std::max(152 + H(Bg(58)), 145 + H(Bg(59)))};
        const Rect drawn = Visible(Bg(27), 19, 15, &buttons);
        EXPECT_TRUE(drawn.right <= drawn.left) << "exit title under the buttons " << Describe(drawn);
        checks.push_back({"exit title drawn inside the frame", Visible(Bg(27), 19, 15), inner(299, 235)});
    }
    // Button rows: middles on one line, captions centred 18 under it (the
    // exit dialog: columns at 55, 150 and 245, middles on 126, captions at 144).
    auto under = [&](const OClip& caption, double buttonX, const OClip& button, double captionY) {
        return Visible(caption, static_cast<int>(buttonX + (W(button) - W(caption)) / 2), static_cast<int>(captionY));
    };
    checks.push_back({"exit yes caption", under(Bg(59), 55 - W(But(0)) / 2, But(0), 144), inner(299, 235)});
    checks.push_back({"exit no caption", under(Bg(58), 150 - W(But(1)) / 2, But(1), 144), inner(299, 235)});
    checks.push_back({"exit web caption", under(Bg(53), 245 - W(But(3)) / 2, But(3), 144), inner(299, 235)});
    checks.push_back({"exit web", Visible(But(3), 245 - W(But(3)) / 2, 126 - H(But(3)) / 2), inner(299, 235)});
    checks.push_back({"exit yes", Visible(But(0), 55 - W(But(0)) / 2, 126 - H(But(0)) / 2), inner(299, 235)});
    // Restart confirmation, 315 x 240.
    {
        const int yesY = 240 - H(But(0)) - 30, noX = 315 - W(But(1)) - 30;
        const double middle = yesY + H(But(0)) / 2;
        checks.push_back({"restart title", At(Bg(28), (315 - W(Bg(28))) / 2 - 10, 12), face(315, 240)});
        checks.push_back({"restart title above yes", At(Bg(28), (315 - W(Bg(28))) / 2 - 10, 12), {0, 0, 315, yesY}});
        checks.push_back({"restart yes caption", under(Bg(59), 25, But(0), middle + 18), inner(315, 240)});
        checks.push_back({"restart no caption", under(Bg(58), noX, But(1), middle + 18), inner(315, 240)});
        checks.push_back(
            {"restart no", Visible(But(1), noX, static_cast<int>(middle - H(But(1)) / 2)), inner(315, 240)});
    }
    // Clear-top-ten confirmation, 320 x 230.
    {
        const int bottomY = 230 - H(Bg(37)) - 5;
        const int ay = bottomY - H(But(0)), cx = (320 - W(Bg(36)) - 5) - W(But(1)) - 15 - W(Bg(36));
        const double middle = ay + H(But(0)) / 2;
        checks.push_back({"clear title", At(Bg(29), (320 - W(Bg(29))) / 2, H(Bg(35))), {0, 0, 315, ay}});
        checks.push_back({"clear yes caption", under(Bg(59), W(Bg(34)) + 15, But(0), middle + 18), inner(320, 230)});
        checks.push_back({"clear no caption", under(Bg(58), cx, But(1), middle + 18), inner(320, 230)});
    }
    // Options, 441 x 583.
    checks.push_back({"options title", At(Bg(16), 127, 10), {0, 0, 436, 120 - H(Bg(63))}});
    checks.push_back({"options OK caption", Visible(Bg(19), 48, 490), inner(441, 583)});
    checks.push_back({"options cancel caption", Visible(Bg(66), 336, 503), inner(441, 583)});
    checks.push_back({"options picture", Visible(Bg(51), 245, 510), inner(441, 583)});
    {
        const int barX = W(Bg(24)) + 151;
        const Rect bar{barX, 253, barX + 5 * (W(But(10)) + 1) + 1, 253 + H(But(10))};
        checks.push_back({"speed bar", bar, inner(441, 583)});
        checks.push_back({"speed caption left of the bar", At(Bg(24), 126, 261), {0, 0, barX, 583}});
        checks.push_back({"gravity caption left of the bar", At(Bg(25), 34, 321), {0, 0, barX, 583}});
        checks.push_back(
            {"max under the bar's end", Visible(Bg(45), 352, 253 + H(But(9)) + 5), {barX, 0, bar.right + 4, 583}});
    }
    checks.push_back({"time limited label", Visible(Bg(65), 220 + W(But(10)) + 25, 200), inner(441, 583)});
    checks.push_back(
        {"cursor caption", Visible(Bg(67), 155 + W(But(9)) + 15, 400 + 2 * H(But(9)) + 10), inner(441, 583)});
    // Game over, 370 x 390.
    {
        const int ay = 390 - H(But(0)) - 20, px = (370 - W(Bg(17))) / 2;
        checks.push_back({"game-over title", At(Bg(18), 38, 10), face(370, 390)});
        checks.push_back(
            {"game-over OK caption", Visible(Bg(19), (370 - W(But(0))) / 2 + 17, ay + 50), inner(370, 390)});
        checks.push_back({"final score digits in the score panel", Digits(8, px + 50, 115, 8), At(Bg(17), px, 105)});
        checks.push_back({"name frame", At(Bg(22), (370 - W(Bg(22))) / 2, 173), {0, 105 + H(Bg(17)), 365, ay}});
        checks.push_back({"name field in its frame", At(But(7), (370 - W(But(7))) / 2, 195),
                          At(Bg(22), (370 - W(Bg(22))) / 2, 173)});
        checks.push_back({"headline above the score panel", At(Bg(60), 138, 75), {0, 0, 365, 105}});
    }
    // Top ten, 530 x 600: ten rows under the title, above the buttons.
    {
        const int rowX = (530 - W(Bg(42))) / 2;
        const int lastRowBottom = 10 + H(Bg(20)) + 9 * (H(Bg(42)) + 1) - 8 + H(Bg(42));
        checks.push_back({"top-ten rows",
                          {rowX, 10 + H(Bg(20)) - 8, rowX + W(Bg(42)), lastRowBottom},
                          {0, 0, 525, 600 - H(But(1)) - 23}});
        checks.push_back(
            {"name and score cells in a row", {rowX + 20, 0, rowX + 300 + 190, 1}, {rowX, 0, rowX + W(Bg(42)) + 1, 1}});
        checks.push_back({"top-ten clear caption",
                          Visible(Bg(61), 530 - W(But(1)) - 30 + 20, 600 - H(But(1)) - 23 + 40), inner(530, 600)});
        checks.push_back(
            {"top-ten close caption", Visible(Bg(56), 100 + 25, 600 - H(But(1)) - 20 + 40), inner(530, 600)});
    }
    // Help, 600 x 525.
    {
        const int textTop = 20 + H(Bg(21)) + 5;
        checks.push_back({"help title", At(Bg(21), (600 - W(Bg(21))) / 2, 20), face(600, 525)});
        checks.push_back({"help text box", {20, textTop, 500, textTop + 390}, inner(600, 525)});
        checks.push_back({"help picture", Visible(Bg(49), 500, 355), {500, 280, 595, 420}});
        checks.push_back({"help close caption", Visible(Bg(56), 515, 450), inner(600, 525)});
        checks.push_back({"help page buttons", At(But(12), 510, 200), {500, 0, 595, 240}});
    }
    for (const Check& c : checks)
        EXPECT_TRUE(c.r.Inside(c.within)) << c.what << " " << Describe(c.r) << " in " << Describe(c.within);
}

TEST_F(RuntimeAssets, ButtonsHaveTheirLooksAndOutlinesForThePixelExactHitTest) {
    for (int n = 0; n <= 13; ++n) {
        const auto& button = static_cast<const OClipButton&>(But(n));
        EXPECT_EQ(button.subClipCount, n == 9 || n == 10 ? 6 : 3) << "but" << n;
        auto copy = std::make_unique<OClipButton>();
        copy->CopyFrom(&button);
        EXPECT_TRUE(copy->IsTransparentAt(0, 0)) << "corner of but" << n;
        EXPECT_FALSE(copy->IsTransparentAt(copy->width / 2, copy->height / 3)) << "middle of but" << n;
    }
    // The window buttons sit side by side in the title band.
    EXPECT_LE(680 + W(But(5)), 720);
    EXPECT_LE(720 + W(But(4)), 760);
    EXPECT_LE(760 + W(But(6)), 800);
    // The name field's text box holds a line of its 13-point face (17 pixels).
    EXPECT_GE(H(But(7)) - 5 - 13, 17);
}

TEST_F(RuntimeAssets, OverlaysLieOverTheField) {
    const Rect field{10, 10, 590, 600};
    // The pause veil, centred over the field's columns at its top, covers
    // the whole field and hides it (nearly opaque everywhere), and leaves
    // the frame left of the field alone.
    {
        OBitmap& veil = *Bg(39).frames[0];
        const int x = (584 - W(Bg(39))) / 2, y = 10;
        EXPECT_TRUE((Rect{10, 10, 590, 590}.Inside({x, y, x + veil.Width(), y + veil.Height()})));
        int seeThrough = 0, overFrame = 0;
        for (int v = 0; v < veil.Height(); v += 7)
            for (int u = 0; u < veil.Width(); ++u) {
                const bool corner = x + u >= 578 && y + v >= 578;   // the corner web button
                const bool frame = x + u < 10 || y + v < H(Bg(8));  // left piece, title bar
                if (!frame && !corner && x + u < 590 && y + v < 590) seeThrough += veil.MaskAt(u, v) > 40;
                if (frame || corner) overFrame += veil.MaskAt(u, v) < 255;
            }
        EXPECT_EQ(seeThrough, 0) << "points of the field left visible through the pause veil";
        EXPECT_EQ(overFrame, 0) << "points of the frame or the corner button covered by the pause veil";
    }
    EXPECT_TRUE(At(Bg(40), (584 - W(Bg(40))) / 2, 300).Inside(field));
    const int b = H(Bg(38));
    EXPECT_TRUE(Visible(Bg(38), 10, 600 - b + 10).Inside(field));
    EXPECT_TRUE(Visible(Bg(10), 15, 600 - H(Bg(10)) - b + 70).Inside({10, 10, 590, 590}));
    EXPECT_FALSE(Visible(Bg(38), 10, 600 - b + 10).Overlaps(Visible(Bg(10), 15, 600 - H(Bg(10)) - b + 70)));
}

TEST_F(RuntimeAssets, IntroPictureFillsTheSmallWindowAndLeavesTheVersionLineLight) {
    const OClip& intro = Clip("i1");
    ASSERT_GE(W(intro), 400);
    ASSERT_GE(H(intro), 400);
    long sum = 0, count = 0;
    for (int y = 350; y < 370; ++y)
        for (int x = 13; x < 163; ++x, ++count) {
            const int rgb = intro.frames[0]->GetPixel(x, y);
            sum += ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3;
        }
    EXPECT_GT(sum / count, 200);
    // No pixel takes the colour the intro screen makes transparent.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_NE(intro.frames[0]->GetPixel(x, y), 0x004129);
}

struct SoundCase {
    const char* file;
    int id;
};

TEST(RuntimeSounds, EveryEffectGetsItsOwnVoiceAndIsClean) {
    plat::FakePlatform fake = UseFakePlatform();
    const SoundCase cases[] = {{"i0", 0},  {"i1", 1},  {"i2", 2},  {"i3", 3},  {"i4", 4}, {"g0", 10},
                               {"g1", 11}, {"g3", 17}, {"g4", 14}, {"g5", 15}, {"g6", 16}};
    OSound sounds;
    ASSERT_TRUE(sounds.EnableDirectSound(1));
    for (const SoundCase& c : cases) {
        const std::string path = RuntimeDir() + "/wav/" + c.file + ".wav";
        ASSERT_TRUE(sounds.LoadWave(c.id, path)) << c.file;
        const OSound::WavInfoStruct& wave = sounds.waves().at(c.id);
        EXPECT_TRUE(wave.soundData) << c.file << " plays on its own voice";
        WaveFormat format;
        ASSERT_TRUE(ReadCanonicalWaveHeader(wave.image, format)) << c.file;
        EXPECT_TRUE(HasPlayableSamples(format, wave.image.size())) << c.file;
        ASSERT_EQ(format.bitsPerSample, 16);
        const std::size_t n = format.dataSize / 2;
        auto sample = [&](std::size_t i) {
            return static_cast<std::int16_t>(wave.image[44 + 2 * i] | (wave.image[45 + 2 * i] << 8)) / 32768.0;
        };
        // Starts and ends at silence: no click.
        EXPECT_LT(std::fabs(sample(0)), 0.01) << c.file;
        EXPECT_LT(std::fabs(sample(n - 1)), 0.01) << c.file;
        EXPECT_LT(n, format.sampleRate * 5u / 2) << c.file << " is short";
    }
}

// The resource configuration through the game's reader: every key present,
// the lists six long, the ranges positive, and the geometry fitting the field.
TEST(RuntimeConfig, HoldsEveryKeyAndAGeometryThatFitsTheField) {
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(RuntimeDir() + "/" + std::string(kResourceFileName), text, kResourceKeyText));
    OConfig config;
    ASSERT_EQ(config.Parse(text), 0);
    for (const char* key :
         {"Radius",      "Rebro",       "zc",          "yc",     "xc",     "Zscreen", "vx",    "vy",   "vz",
          "ax",          "ay",          "az",          "fballZ", "fballY", "fireV",   "gmax",  "gmin", "Fr",
          "Ke",          "kvmin",       "kvmax",       "kg",     "a",      "ECount",  "Nmax",  "Ndop", "Emin",
          "Emax",        "EVmin",       "EVmax",       "ESVmin", "ESVmax", "ERmin",   "ERmax", "Vin",  "Vout",
          "Novice.wave", "Expert.wave", "Master.wave", "Debris", "cube"}) {
        config.GetDouble(key, 0);
        EXPECT_EQ(config.missing, 0) << key;
    }
    for (const char* key : {"vx", "vy", "vz", "ax", "ay", "az"}) EXPECT_GT(config.GetInt(key, 0), 0) << key;
    for (const char* level : {"Novice", "Expert", "Master"})
        for (const char* list : {"add", "steps", "timelimit"}) {
            const std::string key = std::string(level) + "." + list;
            const std::vector<int> values = config.GetIntList(key, ' ');
            EXPECT_EQ(values.size(), 6u) << key;
            for (std::size_t i = 0; i < values.size(); ++i) EXPECT_GT(values[i], 0) << key << "[" << i << "]";
        }
    EXPECT_GT(config.GetDouble("gmax", 0), config.GetDouble("gmin", 0));
    EXPECT_GT(config.GetDouble("kvmax", 0), config.GetDouble("kvmin", 0));

    const double Z = config.GetDouble("Zscreen", 0), zc = static_cast<int>(config.GetDouble("zc", 0));
    const double xc = static_cast<int>(config.GetDouble("xc", 0)), yc = static_cast<int>(config.GetDouble("yc", 0));
    const double R = config.GetDouble("Radius", 0), half = static_cast<int>(config.GetDouble("Rebro", 0)) / 2;
    auto width = [&](double z) { return std::trunc(std::min(67.0, Z * 2 * R / (Z + zc - z))) + 1; };
    for (double z : {-half, 0.0, half}) {
        EXPECT_GE(width(z), 20) << "atom at z " << z;
        EXPECT_LE(width(z), 60) << "atom at z " << z;
    }
    for (double px : {-half, half})
        for (double py : {-half, half})
            for (double pz : {-half, half}) {
                const double d = Z + zc - pz;
                const double sx = Z * px / d + xc, sy = yc - Z * py / d;
                EXPECT_TRUE(sx >= 10 && sx <= 590 && sy >= 10 && sy <= 590)
                    << "corner " << px << "," << py << "," << pz;
            }
    // A press on empty space aims at depth -zc, scaled for the back face
    // (Zscreen + zc + Rebro / 2); the two agree only when zc is the half edge,
    // and only then does the shot fly along the line under the cursor.
    EXPECT_EQ(zc, half) << "zc must be half the cube edge";
    const double fy = config.GetDouble("fballY", 0), fz = config.GetDouble("fballZ", 0);
    const double d = Z + zc - fz;
    EXPECT_EQ(Z * 0 / d + xc, 300);
    const double launchY = yc - Z * fy / d;
    EXPECT_GT(launchY, 450) << "near the bottom";
    EXPECT_LT(launchY + width(fz) / 2, 590) << "the whole launcher atom visible";
    EXPECT_GT(fz, half) << "the launch point lies in front of the cube";
}

}  // namespace
