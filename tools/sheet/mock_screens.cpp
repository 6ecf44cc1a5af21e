/*
 * Paints still pictures of the game window, its dialogs and the intro from the runtime folder's
 * clips and writes each as a PNG. A Scene loads clips on demand and queues items with a depth;
 * rendering sorts the queue, draws it onto one bitmap and empties it, so everything for one
 * surface must be queued and rendered before the next surface is begun. Each dialog picture starts
 * from a freshly painted game screen, because the dialog takes its shadow from the pixels under
 * it. Text is drawn straight onto the finished screen afterwards, with the global text style set
 * just before. A clip that fails to load marks the scene, and the run stops before that picture is
 * saved.
 */
#include "tools/sheet/mock_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/config.h"
#include "data/container.h"
#include "data/data_files.h"
#include "graphics/bitmap.h"
#include "graphics/graphics_state.h"
#include "graphics/clip.h"
#include "shell/app.h"
#include "tools/sheet/png_write.h"

// Section index:
//   Scene        clips by number, items drawn in depth order
//   dialog frame the eight frame pieces, title and shadow of a dialog
//   game screen  frame, panel, buttons, displays, atoms of the field
//   dialogs      one function per dialog, placing what its layout places

namespace {

// Packed as 0xRRGGBB. The game screen and the dialog faces are filled with it, and the top ten
// cells repeat the value as their transparent colour, so change them together.
constexpr int kScreenBackground = 0xA4A4FC;

// One queued drawing. The frame is borrowed from a clip of the scene or of Sprites, so its owner
// must live until Render has run.
struct Item {
    double depth;
    int order;  // insertion order keeps equal depths as they were added
    const OBitmap* frame;
    int x, y;
};

class Scene {
public:
    explicit Scene(std::string runtime) : runtime_(std::move(runtime)) {}
    // Goes false at the first clip that fails to load and is not set back, so one check after
    // drawing covers all loads so far.
    bool ok = true;

    // Loads a clip at its first request and returns the cached one afterwards. A failed load keeps
    // its slot too: the message is printed once, the file is not tried again, and callers still
    // get a non-null pointer.
    const OClip* Clip(const std::string& file) {
        auto& slot = clips_[file];
        if (!slot) {
            slot = std::make_unique<OClip>();
            if (!slot->Load(runtime_ + "/clp/" + file)) {
                std::fprintf(stderr, "qfsheet: cannot read clp/%s\n", file.c_str());
                ok = false;
            }
        }
        return slot.get();
    }
    const OClip* Bg(int n) { return Clip("bg" + std::to_string(n) + ".clp"); }
    const OClip* But(int n) { return Clip("but" + std::to_string(n) + ".clp"); }

    // Picks a frame with both indices clamped to the last one present: frame 67 of a clip with 50
    // frames gives frame 49. The sub index is ignored when the clip has no sub clips. Null comes
    // back for a null clip or one without frames.
    static const OBitmap* Frame(const OClip* clip, int frame = 0, int sub = 0) {
        if (!clip) return nullptr;
        if (!clip->subClips.empty()) clip = clip->subClips[std::min<std::size_t>(sub, clip->subClips.size() - 1)].get();
        if (clip->frames.empty()) return nullptr;
        return clip->frames[std::min<std::size_t>(frame, clip->frames.size() - 1)].get();
    }
    static int W(const OClip* c) { return c ? c->width : 0; }
    static int H(const OClip* c) { return c ? c->height : 0; }

    // Queues nothing when there is no frame to show, so Render can use each frame pointer
    // unchecked.
    void Place(const OClip* clip, int x, int y, double depth, int frame = 0, int sub = 0) {
        if (const OBitmap* f = Frame(clip, frame, sub)) items_.push_back({depth, order_++, f, x, y});
    }
    void PlaceBitmap(const OBitmap* f, int x, int y, double depth) { items_.push_back({depth, order_++, f, x, y}); }

    // Draws the items over `target` (whose origin is at ox, oy), larger depth first.
    void Render(OBitmap& target, int ox = 0, int oy = 0) {
        // Larger depths are painted first and so end up underneath: a backdrop at 3000, then an
        // atom at 800, then a caption at -10. Equal depths keep the order of their Place calls,
        // which callers rely on for overlapping pictures.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
        });
        // The frame's own offset is added here, so callers give the position of the whole clip and
        // not of the frame's drawn part.
        for (const Item& i : items_) target.Draw(i.frame, ox + i.x + i.frame->xOffset, oy + i.y + i.frame->yOffset);
        items_.clear();
    }

private:
    std::string runtime_;
    // Held by pointer, so the clips handed out stay at their address while more are added to the
    // map.
    std::map<std::string, std::unique_ptr<OClip>> clips_;
    std::vector<Item> items_;
    // Keeps counting across renders; only the relative order within one queue matters.
    int order_ = 0;
};

// ---- dialog frame ----------------------------------------------------------

struct Dialog {
    // The rectangle in screen pixels. Width and height include the five columns and rows at the
    // right and bottom where the shadow falls.
    int x, y, w, h;
    const OClip* title = nullptr;
    int titleX = 0, titleY = 0;
};

// The frame pieces, title and the shadow cast on `screen`.
void DialogFrame(Scene& s, const Dialog& d) {
    const int W = d.w, H = d.h;
    const OClip *tl = s.Bg(30), *tr = s.Bg(31), *bl = s.Bg(32), *br = s.Bg(33);
    const OClip *left = s.Bg(34), *top = s.Bg(35), *right = s.Bg(36), *bottom = s.Bg(37);
    // The right and bottom pieces stop five pixels short of the rectangle to leave the shadow
    // strip free. Edges lie at depth 2 and 3 and corners at 0 or less, so a corner covers the end
    // of any edge that reaches under it.
    s.Place(right, W - Scene::W(right) - 5, Scene::H(tr), 2);
    s.Place(left, 0, Scene::H(tl), 2);
    s.Place(top, Scene::W(bl), 0, 2);
    s.Place(bottom, Scene::W(bl), H - Scene::H(bottom) - 5, 3);
    s.Place(tr, W - Scene::W(tr) - 5, 0, 0);
    s.Place(tl, 0, 0, 0);
    s.Place(bl, 0, H - Scene::H(bl) - 5, 0);
    s.Place(br, W - Scene::W(br) - 5, H - Scene::H(br) - 5, -3);
}

// Renders a dialog over `screen`: shadow, background, then its items.
void RenderDialog(Scene& s, OBitmap& screen, const Dialog& d) {
    OBitmap face;
    face.Create(d.w, d.h, kScreenBackground);
    // The shadow: the screen's pixels under the last five rows and columns,
    // darkened half way, as the dialog base does at each opening.
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            // The shadow starts five pixels in from the top and from the left, as if the dialog
            // were lifted. In a 299 x 235 dialog it takes columns 294 to 298 and rows 230 to 234:
            // pixel (296, 2) is copied from the screen unchanged, (296, 5) is darkened.
            const bool inShadow = (x >= d.w - 5 && y >= 5) || (y >= d.h - 5 && x >= 5);
            const bool parent = x >= d.w - 5 || y >= d.h - 5;
            if (!parent) continue;
            int rgb = screen.GetPixel(d.x + x, d.y + y);
            // A negative result is no colour and would spoil the channel arithmetic, so it counts
            // as black.
            if (rgb < 0) rgb = 0;
            if (inShadow) {
                // Mixes 128 parts of the pixel with 127 parts of a dark grey of 10, in integers. A
                // channel of 255 becomes 33910 / 255 = 132, and 0 becomes 4, so the shadow is
                // never fully black.
                const int r = ((rgb >> 16 & 0xFF) * 128 + 10 * 127) / 255,
                          g = ((rgb >> 8 & 0xFF) * 128 + 10 * 127) / 255, b = ((rgb & 0xFF) * 128 + 10 * 127) / 255;
                rgb = (r << 16) | (g << 8) | b;
            }
            // Pixels are stored blue, green, red.
            std::uint8_t* p = face.PixelAddress(x, y);
            p[0] = rgb & 0xFF, p[1] = rgb >> 8 & 0xFF, p[2] = rgb >> 16 & 0xFF;
        }
    // The items go on after the shadow strip is filled, in the dialog's own coordinates; the
    // finished face is then laid over the screen in one piece.
    s.Render(face);
    screen.Draw(&face, d.x, d.y);
}

// Places the title as the dialog base does, then moved where the dialog moves it.
void Title(Scene& s, const Dialog& d, const OClip* title, int x, int y, double depth = 0) {
    (void)d;
    s.Place(title, x, y, depth);
}

// Centres in the full width, shadow strip included: a clip 215 wide in a dialog 315 wide lands at
// 50.
int CentreX(const Dialog& d, const OClip* c) { return (d.w - Scene::W(c)) / 2; }

// ---- game screen -----------------------------------------------------------

struct Geometry {
    // The defaults stand in for whatever the resource file does not supply. The viewer's distance
    // from a point is zscreen + zc - z, so a larger z is nearer; xc and yc are the screen position
    // of the cube's axis.
    double zscreen = 600, zc = 200, xc = 300, yc = 300, radius = 22, edge = 480, fballY = -200, fballZ = 300;
};

Geometry ReadGeometry(const std::string& runtime) {
    Geometry g;
    std::string text;
    // An unreadable resource file is not an error here: the pictures are then laid out with the
    // default geometry.
    if (!ReadEncryptedFile(runtime + "/" + std::string(kResourceFileName), text, kResourceKeyText)) return g;
    OConfig config;
    config.Parse(text);
    g.zscreen = config.GetDouble("Zscreen", g.zscreen);
    // The centre and the edge length lose their fraction, while the screen distance, the radius
    // and the launch point keep theirs.
    g.zc = static_cast<int>(config.GetDouble("zc", g.zc));
    g.xc = static_cast<int>(config.GetDouble("xc", g.xc));
    g.yc = static_cast<int>(config.GetDouble("yc", g.yc));
    g.radius = config.GetDouble("Radius", g.radius);
    g.edge = static_cast<int>(config.GetDouble("Rebro", g.edge));
    g.fballY = config.GetDouble("fballY", g.fballY);
    g.fballZ = config.GetDouble("fballZ", g.fballZ);
    return g;
}

// The index follows the loading order in WriteMockScreens: 1.clp is set 0 and 7.clp is set 6. The
// sets must outlive the Render that draws them.
struct Sprites {
    std::vector<std::unique_ptr<OClip>> sets;  // colours 0..5, then the cursor
};

// Only queues items; nothing is painted until the caller renders the scene. With overlays set, the
// message pictures are added and one panel picture shows another frame.
void GameScreen(Scene& s, const Sprites& sprites, const Geometry& g, bool overlays) {
    const int W = 800, H = 600;
    const OClip* panel = s.Bg(2);
    s.Place(panel, W - Scene::W(panel), 0, 0);
    // The backdrop's depth of 3000 is behind the atoms, which lie at 1000 - z, about 782 to 1218
    // with the default cube. The frame pieces at 0 are painted after the atoms and cover those
    // that reach over the border.
    s.Place(s.Bg(1), 10, 10, 3000);
    const OClip* tl = s.Bg(9);
    s.Place(tl, 0, 0, 0);
    s.Place(s.Bg(6), 0, Scene::H(tl), 0);
    s.Place(s.Bg(8), Scene::W(tl), 0, 0);
    const OClip* bl = s.Bg(4);
    s.Place(bl, 0, H - Scene::H(bl), 0);
    s.Place(s.Bg(3), Scene::W(bl), H - Scene::H(s.Bg(3)), 0);
    struct B {
        int clip, x, y;
        double depth;
    };
    for (const B& b : {B{11, 580, 580, -1}, B{0, 600, 153, -5}, B{1, 657, 227, -5}, B{2, 602, 304, -5},
                       B{3, 706, 305, -5}, B{8, 740, 225, -5}, B{6, 760, 5, -10}, B{4, 720, 5, -10}, B{5, 680, 5, -10}})
        s.Place(s.But(b.clip), b.x, b.y, b.depth, 0, b.clip == 1 ? 2 : 0);  // the options button hovered
    // At -10 these lie over the buttons, which are at -5.
    s.Place(s.Bg(52), 612, 205, -10);
    s.Place(s.Bg(53), 715, 340, -10);
    s.Place(s.Bg(54), 672, 265, -10);
    s.Place(s.Bg(55), 614, 333, -10);
    s.Place(s.Bg(5), 603, 10, -5, 1);
    s.Place(s.Bg(7), 625, 527, -5, overlays ? 2 : 1);
    // Digits: score 0012340, atoms 042, shots 07.
    const OClip* num = s.Clip("num.clp");
    // Writes a number from its last digit leftwards, one sub clip of num.clp per digit, and fills
    // up with zeros: 42 in three places puts 2, then 4, then 0, and reads 042. Digits beyond the
    // count are dropped. A negative last argument takes the digit's final frame, any other value
    // names the frame itself.
    auto digits = [&](int value, int count, int x, int y, int gap, int lastFrameOf) {
        for (int p = count - 1; p >= 0; --p, value /= 10) {
            const OClip* sub =
                num && static_cast<int>(num->subClips.size()) > value % 10 ? num->subClips[value % 10].get() : nullptr;
            const int frames = sub ? static_cast<int>(sub->frames.size()) : 1;
            s.Place(num, x + p * (Scene::W(num) + gap), y, -10, lastFrameOf < 0 ? frames - 1 : lastFrameOf, value % 10);
        }
    };
    digits(12340, 7, 650, 473, 1, -1);
    digits(42, 3, 642, 537, 1, -1);
    digits(7, 2, 742, 537, 1, 1);  // the attempts display mid-animation
    // Atoms scattered through the cube, near ones larger, a molecule of three.
    unsigned seed = 7;
    // A fixed starting seed makes each run and each picture scatter the atoms alike. The unsigned
    // product may wrap, which is well defined. The result runs from 0 to 1, both included. Adding
    // or reordering calls changes all atoms after that point.
    auto rnd = [&]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 16) & 0x7FFF) / 32767.0;
    };
    // Keeps centres a radius away from the cube's faces so that whole atoms fit inside: 480 / 2 -
    // 22 = 218 with the defaults.
    const double h = g.edge / 2 - g.radius;
    for (int i = 0; i < 34; ++i) {
        const double x = (rnd() * 2 - 1) * h, y = (rnd() * 2 - 1) * h, z = (rnd() * 2 - 1) * h;
        // The remainder is needed because the random value can be exactly 1, which would give
        // colour 6, the cursor's set.
        const int colour = static_cast<int>(rnd() * 6) % 6;
        // Perspective projection. With the defaults, an atom at (100, 100, 200) is 600 away, so it
        // lands at 300 + 100 = 400 and 300 - 100 = 200, since y points up in the cube and down on
        // the screen. Its frame is 600 * 44 / 600 = 44, capped at 67. Taking off 35, half the 70
        // passed to MakeScaledClip, centres it.
        const double d = g.zscreen + g.zc - z;
        const int k = static_cast<int>(std::min(67.0, g.zscreen * 2 * g.radius / d));
        const double sx = g.zscreen * x / d + g.xc, sy = g.yc - g.zscreen * y / d;
        s.Place(sprites.sets[colour].get(), static_cast<int>(sx) - 35, static_cast<int>(sy) - 35, 1000 - z, k);
    }
    // The launcher atom at the launch point.
    {
        // The same projection for an atom on the axis. With the defaults it is 500 away: frame 52,
        // screen point (300, 540), placed at (265, 505) with depth 700.
        const double d = g.zscreen + g.zc - g.fballZ;
        const int k = static_cast<int>(std::min(67.0, g.zscreen * 2 * g.radius / d));
        s.Place(sprites.sets[2].get(), static_cast<int>(g.xc) - 35,
                static_cast<int>(g.yc + g.zscreen * -g.fballY / d) - 35, 1000 - g.fballZ, k);
    }
    // The 3D cursor over an atom, frame by its depth.
    s.Place(sprites.sets[6].get(), 380 - 35, 210 - 35, -20, 40);
    if (overlays) {
        // The first two pictures are centred in the left 584 columns, not in the whole window. The
        // last two share a depth and overlap by 60 rows, so the one placed second covers the foot
        // of the first.
        const OClip *p1 = s.Bg(39), *p2 = s.Bg(40), *a = s.Bg(10), *b = s.Bg(38);
        s.Place(p1, (584 - Scene::W(p1)) / 2, 250, -10);
        s.Place(p2, (584 - Scene::W(p2)) / 2, 300, -10);
        s.Place(a, 15, H - Scene::H(a) - Scene::H(b) + 70, -10);
        s.Place(b, 10, H - Scene::H(b) + 10, -10);
    }
}

// ---- dialogs ---------------------------------------------------------------

void ExitDialog(Scene& s, OBitmap& screen) {
    // The rectangle and title position of each dialog here agree with the kDialogs table in
    // tools/qfshot.cpp, which probes the real window at those places; a layout change belongs in
    // both. Captions are given as the button's corner plus an offset, so they must move with their
    // button.
    Dialog d{150, 165, 299, 235};
    DialogFrame(s, d);
    const OClip *yes = s.But(0), *no = s.But(1), *web = s.But(3);
    s.Place(yes, 10, 95, -4, 0, 2);
    s.Place(no, 85, 112, -4);
    s.Place(web, 178, 95, -4);
    s.Place(s.Bg(58), 85 + 25, 112 + 40, -10);
    s.Place(s.Bg(59), 10 + 15, 95 + 50, -10);
    s.Place(s.Bg(53), 178 + 15, 95 + 33, -10);
    Title(s, d, s.Bg(27), 19, 15);
    RenderDialog(s, screen, d);
}

void RestartDialog(Scene& s, OBitmap& screen) {
    Dialog d{137, 180, 315, 240};
    DialogFrame(s, d);
    const OClip *yes = s.But(0), *no = s.But(1);
    // Both buttons end 30 rows above the dialog's lower edge whatever their heights, and the
    // captions below are measured from the same edge.
    s.Place(yes, 25, d.h - Scene::H(yes) - 30, -4);
    s.Place(no, d.w - Scene::W(no) - 30, d.h - Scene::H(no) - 30, -4, 0, 1);
    s.Place(s.Bg(58), d.w - Scene::W(no), d.h - Scene::H(no) + 7, -10);
    s.Place(s.Bg(59), 47, d.h - Scene::H(yes) + 20, -10);
    Title(s, d, s.Bg(28), CentreX(d, s.Bg(28)) - 10, 12);
    RenderDialog(s, screen, d);
}

void ClearDialog(Scene& s, OBitmap& screen) {
    Dialog d{140, 185, 320, 230};
    DialogFrame(s, d);
    const OClip *yes = s.But(0), *no = s.But(1);
    const OClip *left = s.Bg(34), *right = s.Bg(36), *bottom = s.Bg(37), *top = s.Bg(35);
    // These repeat where DialogFrame puts the bottom and right pieces, so the buttons stand
    // exactly on the upper edge of the bottom piece.
    const int bottomY = d.h - Scene::H(bottom) - 5, rightX = d.w - Scene::W(right) - 5;
    const int ax = Scene::W(left) + 15, ay = bottomY - Scene::H(yes);
    const int cx = rightX - Scene::W(no) - 15 - Scene::W(right), cy = bottomY - Scene::H(no);
    s.Place(yes, ax, ay, -4);
    s.Place(no, cx, cy, -4);
    s.Place(s.Bg(58), cx + 25, cy + 40, -10);
    s.Place(s.Bg(59), ax + 20, ay + 50, -10);
    Title(s, d, s.Bg(29), CentreX(d, s.Bg(29)), Scene::H(top));
    RenderDialog(s, screen, d);
}

void OptionsDialog(Scene& s, OBitmap& screen) {
    Dialog d{90, 10, 441, 583};
    DialogFrame(s, d);
    const OClip *accept = s.But(0), *cancel = s.But(1);
    s.Place(accept, 28, 440, -4);
    s.Place(cancel, 324, 463, -4);
    s.Place(s.Bg(66), 324 + 12, 463 + 40, -10);
    s.Place(s.Bg(51), 245, 510, -3);
    s.Place(s.Bg(19), 28 + 20, 440 + 50, -10);
    Title(s, d, s.Bg(16), 127, 10);
    const OClip* box10 = s.But(10);
    // Stacks option boxes with their labels. Row i starts below the heights of labels 0 to i plus
    // 25 per earlier row: labels 20 high from y = 120 give rows at 140, 185 and 230. The selected
    // index counts from 0 and gets the box's sub clip 1; each label is centred vertically on its
    // box.
    auto radio = [&](std::vector<int> labels, int x, int y, int selected) {
        int q = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const OClip* label = s.Bg(labels[i]);
            q += Scene::H(label);
            const int by = y + q + static_cast<int>(i) * 25;
            s.Place(box10, x, by, -1, 0, static_cast<int>(i) == selected ? 1 : 0);
            s.Place(label, x + Scene::W(box10) + 25, by + (Scene::H(box10) - Scene::H(label)) / 2, -1);
        }
    };
    radio({11, 13, 12}, 40, 120, 1);
    radio({64, 65}, 220, 120, 0);
    const OClip* h63 = s.Bg(63);
    s.Place(h63, 220, 120 - Scene::H(h63), -10);
    // Uses the height of clip 63 for this heading as well, so both headings start on the same row.
    s.Place(s.Bg(43), 40, 120 - Scene::H(h63), -1);
    const OClip* box9 = s.But(9);
    s.Place(box9, 155, 380, -1, 0, 1);
    s.Place(box9, 155, 390 + Scene::H(box9), -1, 0, 4);
    s.Place(box9, 155, 400 + 2 * Scene::H(box9), -1, 0, 0);
    s.Place(s.Bg(15), 155 + Scene::W(box9) + 20, 390, -1);
    s.Place(s.Bg(14), 155 + Scene::W(box9) + 20, 390 + Scene::H(box9) + 10, -1);
    s.Place(s.Bg(67), 155 + Scene::W(box9) + 15, 400 + 2 * Scene::H(box9) + 10, -1);
    const OClip* caption24 = s.Bg(24);
    // The caption itself goes to x = 126, so the bars start 25 pixels to the right of its end.
    const int barX = Scene::W(caption24) + 151;
    // Five boxes in a row, lit up to and including the value: 2 lights three boxes and 4 lights
    // all five. The two pictures below mark the ends of the scale.
    auto bar = [&](int y, int value) {
        int sx = 0;
        for (int i = 0; i < 5; ++i) {
            s.Place(box10, barX + sx + 1, y, 0, 0, i <= value ? 1 : 0);
            sx += Scene::W(box10) + 1;
        }
        const int ly = y + Scene::H(box9) + 5;
        s.Place(s.Bg(44), barX, ly, -10);
        s.Place(s.Bg(45), 352, ly, -10);
    };
    bar(253, 2);
    s.Place(s.Bg(25), 34, 321, -1);
    bar(313, 4);
    s.Place(caption24, 126, 261, -1);
    RenderDialog(s, screen, d);
}

void GameOverDialog(Scene& s, OBitmap& screen) {
    Dialog d{115, 92, 370, 390};
    DialogFrame(s, d);
    // Depth -20 keeps the title above everything else in this dialog.
    Title(s, d, s.Bg(18), 38, 10, -20);
    const OClip *panel = s.Bg(17), *accept = s.But(0), *frame = s.Bg(22), *field = s.But(7);
    s.Place(s.Bg(60), 138, 75, 0);
    const int px = (d.w - Scene::W(panel)) / 2, py = 105;
    s.Place(panel, px, py, 2);
    const OClip* num = s.Clip("num.clp");
    // Eight places with leading zeros, so this reads 00001234; each digit uses its last frame.
    int value = 1234;
    for (int p = 7; p >= 0; --p, value /= 10) {
        const OClip* sub = num ? num->subClips[value % 10].get() : nullptr;
        s.Place(num, px + 50 + p * (Scene::W(num) + 8), py + 10, 0, sub ? static_cast<int>(sub->frames.size()) - 1 : 0,
                value % 10);
    }
    const int ax = (d.w - Scene::W(accept)) / 2, ay = d.h - Scene::H(accept) - 20;
    s.Place(accept, ax, ay, -4);
    s.Place(s.Bg(19), ax + 17, ay + 50, -10);
    s.Place(frame, (d.w - Scene::W(frame)) / 2, 173, -2);
    const int fx = (d.w - Scene::W(field)) / 2;
    s.Place(field, fx, 195, -2, 0, 1);
    RenderDialog(s, screen, d);
    // The name as the text field draws it: its text box from (12, 13).
    Graphics().textStyle = TextStyle::Make(0x000037, 0, 0, 13, "Arial");
    // A one-pixel bitmap is enough here, as it serves only to measure the text before the real one
    // is made.
    OBitmap probe(1, 1);
    int w = 0, h = 0;
    probe.MeasureText("Anonymous", w, h);
    const OBitmap* look = Scene::Frame(field, 0, 1);
    if (look && w > 0) {
        // Takes the background from a point inside the box picture, so the text's rectangle blends
        // into the field.
        Graphics().textStyle.backgroundColour = look->GetPixel(14, 20);
        OBitmap text;
        text.Create(w, h, Graphics().textStyle.backgroundColour);
        text.DrawText("Anonymous", 0, 1);
        // No pixel colour equals -1, so the cell is drawn whole, background included.
        text.SetTransparentColour(-1);
        screen.Draw(&text, d.x + fx + 12, d.y + 195 + 13);
    }
}

void TopTenDialog(Scene& s, OBitmap& screen) {
    Dialog d{35, 0, 530, 600};
    DialogFrame(s, d);
    const OClip *close = s.But(1), *clear = s.But(1), *submit = s.But(3), *title = s.Bg(20), *row = s.Bg(42);
    const int cx = 100, cy = d.h - Scene::H(close) - 20;
    const int clx = d.w - Scene::W(clear) - 30, cly = d.h - Scene::H(clear) - 23;
    const int sx = 10 + Scene::W(close) + 150, sy = d.h - Scene::H(submit) - 23;
    s.Place(close, cx, cy, -40);
    s.Place(clear, clx, cly, -40);
    s.Place(submit, sx, sy, -40);
    s.Place(s.Bg(61), clx + 20, cly + 40, -50);
    s.Place(s.Bg(62), sx + 10, sy + 40, -50);
    s.Place(s.Bg(56), cx + 25, cy + 40, -50);
    const int rx = (d.w - Scene::W(row)) / 2;
    const int ty = 10;
    // Centred over the rows, which are themselves centred in the dialog.
    s.Place(title, rx + (Scene::W(row) - Scene::W(title)) / 2, ty, 0);
    std::vector<int> rowY;
    for (int i = 0; i < 10; ++i) {
        // Rows are one pixel apart and the first overlaps the title's rectangle by 8. With a title
        // 60 high and rows 40 high they start at 62, 103, 144 and so on. The positions are kept
        // because the texts are drawn after the dialog is rendered.
        const int y = ty + Scene::H(title) + i * (Scene::H(row) + 1) - 8;
        rowY.push_back(y);
        // Each row lies over the one before it; the last, at -16.5, is still under the buttons at
        // -40.
        s.Place(row, rx, y, -3 - 1.5 * i);
    }
    RenderDialog(s, screen, d);
    static const char* names[] = {"Anonymous", "Quark Master", "Ann",    "NOBODY", "NOBODY",
                                  "NOBODY",    "NOBODY",       "NOBODY", "NOBODY", "NOBODY"};
    static const int scores[] = {18432, 9120, 2250, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        Graphics().textStyle = TextStyle::Make(0x000037, 0xA4A4FC, 0, 14, "Arial");
        // Draws the text on a cell of the plain background and then makes that colour transparent,
        // so the row picture shows between the letters. It adds the dialog's corner because it
        // paints on the screen, not on the face.
        auto cell = [&](const std::string& text, int x, int width) {
            OBitmap b;
            b.Create(width, Scene::H(row), 0xA4A4FC);
            b.DrawText(text, 0, 0);
            b.SetTransparentColour(0xA4A4FC);
            screen.Draw(&b, d.x + x, d.y + rowY[i] + 7);
        };
        cell(names[i], rx + 20, 280);
        char score[16];
        // Pads to eight characters with spaces, so 9120 gets four in front. Any int fits the 16
        // bytes.
        std::snprintf(score, sizeof score, "%8d", scores[i]);
        cell(score, rx + 300 + 50, 140);
    }
}

void HelpDialog(Scene& s, OBitmap& screen) {
    Dialog d{10, 37, 600, 525};
    DialogFrame(s, d);
    const OClip* title = s.Bg(21);
    s.Place(title, CentreX(d, title), 20, 0);
    s.Place(s.But(2), 500, 420, -10);
    s.Place(s.But(13), 510, 240, -5);
    s.Place(s.Bg(49), 500, 355, 0);
    s.Place(s.Bg(56), 515, 450, -15);
    RenderDialog(s, screen, d);
    Graphics().textStyle = TextStyle::Make(0x00009B, 0xA4A4FC, 0, 11, "Arial");
    static const char* lines[] = {
        "    The goal of this game is to blow up all the atoms that are flying around in the space.",
        "",
        "     At the beginning of the game the space is filled with atoms of six colors that are",
        "not connected one to another.  Every atom has its own properties such as velocity and",
        "direction, so all the atoms are moving chaotically.  Also they are being attracted to",
        "the origin by the gravity, so they don't fly away.  When two atoms collide - they stick",
        "one to another and form a molecule.  Since that moment they behave like a single piece."};
    int y = 20 + Scene::H(title) + 5;
    // The text comes after RenderDialog, since the face would otherwise cover it. Lines are 18
    // pixels apart, and the empty string still uses up a line, which gives the paragraph gap.
    for (const char* line : lines) {
        screen.DrawText(line, d.x + 20, d.y + y);
        y += 18;
    }
}

bool Save(const OBitmap& b, const std::string& out, const char* name) {
    const std::string path = out + "/" + name;
    if (WritePng(path, b)) return true;
    std::fprintf(stderr, "qfsheet: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

// Returns false at the first failure; pictures written before it stay in the output folder.
bool WriteMockScreens(const std::string& runtime, const std::string& out) {
    Scene s(runtime);
    Sprites sprites;
    for (int i = 1; i <= 7; ++i) {
        // The sprite sets are loaded up front, so a missing one ends the run before any picture is
        // written.
        auto set = MakeScaledClip(runtime + "/clp/" + std::to_string(i) + ".clp", 1, 70, 1);
        if (!set) {
            std::fprintf(stderr, "qfsheet: cannot read clp/%d.clp\n", i);
            return false;
        }
        sprites.sets.push_back(std::move(set));
    }
    const Geometry g = ReadGeometry(runtime);
    // Renders before returning, which also empties the queue for the dialog that follows.
    auto game = [&](bool overlays) {
        auto b = std::make_unique<OBitmap>();
        b->Create(800, 600, kScreenBackground);
        GameScreen(s, sprites, g, overlays);
        s.Render(*b);
        return b;
    };
    struct Mock {
        const char* name;
        std::function<void(Scene&, OBitmap&)> dialog;
        bool overlays;
    };
    // A null dialog leaves the plain game screen as the picture.
    const Mock mocks[] = {{"mock_game.png", nullptr, false},
                          {"mock_pause_demo.png", nullptr, true},
                          {"mock_exit.png", ExitDialog, false},
                          {"mock_restart.png", RestartDialog, false},
                          {"mock_clear.png", ClearDialog, false},
                          {"mock_options.png", OptionsDialog, false},
                          {"mock_gameover.png", GameOverDialog, false},
                          {"mock_topten.png", TopTenDialog, false},
                          {"mock_help.png", HelpDialog, false}};
    for (const Mock& m : mocks) {
        auto screen = game(m.overlays);
        if (m.dialog) m.dialog(s, *screen);
        // Clips are loaded while a picture is being drawn, so the scene can only be checked here,
        // before an incomplete picture is saved.
        if (!s.ok || !Save(*screen, out, m.name)) return false;
    }
    // The intro window shows the picture's top-left 400 x 400 and the version line.
    OBitmap intro;
    intro.Create(400, 400, 0xC8C8C8);
    // The picture is placed at the origin, and the bitmap's 400 x 400 size cuts off the rest.
    s.Place(s.Clip("i1.clp"), 0, 0, 0);
    s.Render(intro);
    Graphics().textStyle = TextStyle::Make(0x000037, 0xFFFFFF, 0, 11, "Arial");
    OBitmap version;
    version.Create(155, 30, 0xFFFFFF);
    version.DrawText("Version 1.2", 0, 0);
    // White is both the cell's fill and its transparent colour, so only the letters reach the
    // intro picture.
    version.SetTransparentColour(0xFFFFFF);
    intro.Draw(&version, 13, 350);
    return s.ok && Save(intro, out, "mock_intro.png");
}
