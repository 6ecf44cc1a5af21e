// Buttons, text fields and check boxes, driven through a screen's input
// dispatch on the fake platform. Text uses the fake rasterizer: at the
// default 10 points every character is 6 pixels wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "graphics/clip_button.h"
#include "graphics/clip_check_box.h"
#include "graphics/clip_edit.h"
#include "graphics/graphics_state.h"
#include "platform/events.h"
#include "shell/engine.h"
#include "shell/window.h"
#include "test_support.h"

namespace {

// Each look is a solid frame of its own colour, so the shown look can be
// read off the drawn layer.
constexpr int kLookColours[] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
constexpr int kSize = 20;
constexpr int kAt = 10;    // controls sit at (kAt, kAt)
constexpr int kOn = 15;    // a point on them
constexpr int kOff = 100;  // a point off them
constexpr int kCharWidth = 6;

// One look is a plain frame; more are sub-clips, as a clip file makes them.
void GiveLooks(OClip& clip, int looks, int width = kSize, int height = kSize) {
    if (looks == 1) {
        clip.AddFrame(SolidBitmap(width, height, kLookColours[0]));
        return;
    }
    for (int i = 0; i < looks; ++i) clip.AddSubClip()->AddFrame(SolidBitmap(width, height, kLookColours[i]));
    clip.SetFrame(0, 0);
}

// Turns the drawn frame's corner pixel into an index in kLookColours. A colour not in the list
// gives 6, which no test expects, so a wrong frame fails the comparison; a clip without layers
// makes at() throw.
int ShownLook(const OClip& clip) {
    const int colour = clip.layers.at(0)->GetPixel(0, 0);
    return static_cast<int>(std::find(std::begin(kLookColours), std::end(kLookColours), colour) -
                            std::begin(kLookColours));
}

// Counts the OnControl calls from the screen, which is how a button reports a click. Text fields
// and check boxes leave the count at 0.
class ClickCounter : public OEngine {
public:
    using OEngine::OEngine;
    int clicks = 0;
    void OnControl(OClipControl*) override { ++clicks; }
};

enum class Act { Move, Down, Up };
struct Step {
    Act act;
    int x, y;
    int look;  // shown afterwards
};

// Members are built in this order: the fake platform has to be in place before the window and the
// screen, and the screen takes the window's address.
struct ControlTest : ::testing::Test {
    plat::FakePlatform fake = UseFakePlatform();
    OWindow window;
    ClickCounter screen{&window, 0, 0, 800, 600};

    // Puts the control on the screen with its looks and position already set, and hands back the
    // same pointer with its own type, so callers can reach members such as IsChecked().
    template <typename Control>
    Control* Add(Control* control, int looks) {
        GiveLooks(*control, looks);
        control->SetPosition(kAt, kAt);
        EXPECT_TRUE(screen.AddControl(control));
        return control;
    }
    // Empties the screen between table rows that share one fixture, so an older control at the
    // same place cannot take the input, and restarts the click count.
    void Clear() {
        while (!screen.controlList.empty()) screen.RemoveControl(screen.controlList.back());
        screen.clicks = 0;
    }
    // Sends one step through the screen rather than straight to the control, so finding the
    // control under the pointer is part of what is tested. The result is whatever control the
    // screen's handler returns.
    OClipControl* Do(const Step& step) {
        switch (step.act) {
        case Act::Move: return screen.OnMouseMove(step.x, step.y);
        case Act::Down: return screen.OnLButtonDown(step.x, step.y);
        case Act::Up: return screen.OnLButtonUp(step.x, step.y);
        }
        return nullptr;
    }
    void Run(const OClip& control, const std::vector<Step>& steps, const std::string& name) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            Do(steps[i]);
            EXPECT_EQ(ShownLook(control), steps[i].look) << name << ", step " << i;
        }
    }
};

// --- Buttons -------------------------------------------------------------

TEST_F(ControlTest, ButtonLooksFollowThePointerAndAClickNeedsPressAndReleaseOnIt) {
    struct Case {
        const char* name;
        int looks;
        std::vector<Step> steps;
        int clicks;
    };
    // Look 0 is idle, 1 pressed and 2 hover. In the first row the press starts on the button, so
    // coming back shows 1 again and the release there counts; in the third the press starts
    // elsewhere, so the pointer brings up only 2 and the release is no click. The box runs from 10
    // to 30 inclusive: 30 hits, 31 misses. Without a hover look the button falls back to 0, and
    // one with a single look still counts clicks.
    const Case cases[] = {
        {"press, off and back, release",
         3,
         {{Act::Down, kOn, kOn, 1}, {Act::Move, kOff, kOff, 0}, {Act::Move, kOn, kOn, 1}, {Act::Up, kOn, kOn, 2}},
         1},
        {"release off the button",
         3,
         {{Act::Down, kOn, kOn, 1}, {Act::Move, kOff, kOff, 0}, {Act::Up, kOff, kOff, 0}},
         0},
        {"press elsewhere, release on it",
         3,
         {{Act::Down, kOff, kOff, 0}, {Act::Move, kOn, kOn, 2}, {Act::Up, kOn, kOn, 2}},
         0},
        {"hover and leave", 3, {{Act::Move, kOn, kOn, 2}, {Act::Move, kOff, kOff, 0}}, 0},
        {"right and bottom edges belong to it",
         3,
         {{Act::Down, kAt + kSize, kAt + kSize, 1}, {Act::Up, kAt + kSize, kAt + kSize, 2}},
         1},
        {"just past the edge", 3, {{Act::Down, kAt + kSize + 1, kOn, 0}, {Act::Up, kAt + kSize + 1, kOn, 0}}, 0},
        {"two looks", 2, {{Act::Down, kOn, kOn, 1}, {Act::Up, kOn, kOn, 0}}, 1},
        {"a single look", 1, {{Act::Down, kOn, kOn, 0}, {Act::Up, kOn, kOn, 0}}, 1},
    };
    for (const Case& c : cases) {
        Clear();
        OClipButton* button = Add(new OClipButton, c.looks);
        Run(*button, c.steps, c.name);
        EXPECT_EQ(screen.clicks, c.clicks) << c.name;
        // pressed stays set after a finished click and is clear after an abandoned one, so it can
        // still be read once the mouse button is up.
        EXPECT_EQ(button->pressed, c.clicks == 1) << c.name;
    }
}

TEST_F(ControlTest, PixelExactButtonIgnoresItsTransparentCorners) {
    // A plus shape: 5-pixel magenta corners are the transparent colour.
    constexpr int kMagenta = 0xFF00FF;
    auto frame = SolidBitmap(kSize, kSize, kMagenta);
    // Fill takes no colour and paints with fillColour, which therefore has to be set first. One
    // bar covers x 5 to 15 and the other y 5 to 15, so the magenta left over is the four corners.
    frame->fillColour = 0x808080;
    const ORect bars[] = {{5, 0, 15, kSize}, {0, 5, kSize, 15}};
    for (const ORect& bar : bars) frame->Fill(&bar);
    frame->SetTransparentColour(kMagenta);

    struct Case {
        bool pixelExact;
        int x, y;
        bool pressed;
    };
    // Points are in screen coordinates: (20, 12) is frame pixel (10, 2). x = 30 would be column 20
    // of a frame whose last column is 19, so the box includes it but there is no pixel to hit.
    const Case cases[] = {
        {true, kAt + 1, kAt + 1, false},                  // top-left corner
        {true, kAt + kSize - 2, kAt + kSize - 2, false},  // bottom-right corner
        {true, kAt + 10, kAt + 2, true},                  // the upright bar
        {true, kAt + 10, kAt + 10, true},                 // the middle
        {true, kAt + kSize, kAt + 10, false},             // the box's right edge is past the frame
        {false, kAt + 1, kAt + 1, true},                  // the corner counts without pixelExact
    };
    for (const Case& c : cases) {
        auto* button = new OClipButton;
        // The clip takes its frame over, so each button gets a copy and the original serves the
        // next row.
        button->AddFrame(std::make_unique<OBitmap>(*frame));
        button->SetPosition(kAt, kAt);
        button->pixelExact = c.pixelExact;
        screen.AddControl(button);
        EXPECT_EQ(screen.OnLButtonDown(c.x, c.y) == button, c.pressed) << c.x << "," << c.y;
        screen.OnLButtonUp(c.x, c.y);
        EXPECT_EQ(screen.clicks, c.pressed ? 1 : 0) << c.x << "," << c.y;
        screen.RemoveControl(button);
        screen.clicks = 0;
    }
}

// --- Text fields ---------------------------------------------------------

struct EditTest : ControlTest {
    OClipEdit* edit = nullptr;
    // A field of 3 looks, given its frames by CopyFrom as screens do, with
    // a text box `boxWidth` wide; it has the focus.
    void SetUpField(int boxWidth, int maxLength = 255) {
        OClipButton source;
        GiveLooks(source, 3, 100, kSize);
        edit = new OClipEdit;
        edit->CopyFrom(&source);
        edit->SetPosition(kAt, kAt);
        // Copying fits the text box to the looks, so the wanted width goes in afterwards.
        edit->textBox.right = boxWidth;
        edit->maxLength = maxLength;
        ASSERT_TRUE(screen.AddControl(edit));
        // Focus comes from a click sent through the screen; typed keys do not reach the field
        // until it has the focus.
        screen.OnLButtonDown(kOn, kOn);
        screen.OnLButtonUp(kOn, kOn);
        ASSERT_TRUE(edit->focused);
    }
    void Type(const std::string& text) {
        // Goes through unsigned char, as a plain char may be signed and a byte such as 0x80 would
        // then arrive as a negative code.
        for (char c : text) screen.OnChar(static_cast<unsigned char>(c), 0);
    }
    void Key(int key) { screen.OnKeyDown(key, 0); }
};

TEST_F(EditTest, CopyingLooksFitsTheTextBoxAndKeepsTheTextLayer) {
    SetUpField(40);
    EXPECT_EQ(edit->textBox.bottom, kSize);
    ASSERT_GE(edit->layers.size(), 3u);
    EXPECT_EQ(edit->layers[1], &edit->textImage);
    EXPECT_EQ(edit->layers[2], &edit->caretImage);
    EXPECT_EQ(screen.clicks, 0) << "text fields fire no OnControl";
}

// A copy that does not happen (no source, the field itself) leaves the
// field as it was: no second text layer, the screen's text box kept.
TEST_F(EditTest, ACopyThatDoesNotHappenLeavesLayersAndTextBox) {
    SetUpField(40);
    // These values differ from what fitting to the 100 x 20 looks would give, so a refit would
    // show.
    edit->textBox = ORect{3, 4, 30, 15};
    const std::vector<OBitmap*> layers = edit->layers;
    edit->CopyFrom(nullptr);
    edit->CopyFrom(edit);
    EXPECT_EQ(edit->layers, layers);
    EXPECT_EQ(edit->textBox.left, 3);
    EXPECT_EQ(edit->textBox.right, 30);
    EXPECT_EQ(edit->textBox.bottom, 15);
}

TEST_F(EditTest, TypingStopsAtTheMaximumLength) {
    SetUpField(400, 15);
    Type("abcdefghijklmnop");
    EXPECT_EQ(edit->text, "abcdefghijklmno");
    EXPECT_EQ(edit->caret, 15);
}

TEST_F(EditTest, OnlyPrintableCharactersUpTo127AreInserted) {
    SetUpField(400);
    // Codes below 32 and from 128 up are refused; 127 is let in, which leaves A, 127 and the
    // space.
    for (int c : {int{'A'}, 31, 127, 128, 200, 255, 9, 13, int{' '}}) screen.OnChar(static_cast<unsigned char>(c), 0);
    EXPECT_EQ(edit->text, std::string("A\x7f "));
}

TEST_F(EditTest, BackspaceAndDeleteAtTheEndsChangeNothing) {
    SetUpField(400);
    Type("abc");
    Key(plat::vk::Delete);  // caret at the end
    EXPECT_EQ(edit->text, "abc");
    Key(plat::vk::Home);
    Type("\b");
    EXPECT_EQ(edit->text, "abc");
    EXPECT_EQ(edit->caret, 0);
    Key(plat::vk::Right);
    Key(plat::vk::Delete);
    EXPECT_EQ(edit->text, "ac");
    Type("\b");
    EXPECT_EQ(edit->text, "c");
    EXPECT_EQ(edit->caret, 0);
}

TEST_F(EditTest, TypingIntoANarrowBoxScrollsOneCharacterPerKeystroke) {
    SetUpField(40);
    for (int typed = 1; typed <= 12; ++typed) {
        Type("x");
        // The text before the caret is wider than 40 pixels from 7 characters on.
        EXPECT_EQ(edit->scrollIndex, std::max(0, typed - 6)) << typed << " typed";
    }
}

TEST_F(EditTest, EndShowsTheTailAndHomeTheStart) {
    SetUpField(40);
    edit->text = "abcdefghijklmnopqrst";  // 20 characters, 120 pixels
    Key(plat::vk::End);
    EXPECT_EQ(edit->caret, 20);
    // 7 characters (42 pixels) are shown: at most one runs past the edge.
    EXPECT_EQ(edit->scrollIndex, 13);
    // The caret stands 20 - 13 = 7 characters in, at 42 pixels, just past the 40-pixel box.
    EXPECT_EQ(edit->caretImage.xOffset, 7 * kCharWidth);
    Key(plat::vk::Home);
    EXPECT_EQ(edit->caret, 0);
    EXPECT_EQ(edit->scrollIndex, 0);
    EXPECT_EQ(edit->caretImage.xOffset, 0);
}

TEST_F(EditTest, ArrowKeysScrollAtTheBoxEdges) {
    SetUpField(40);
    edit->text = "abcdefghijklmnopqrst";
    struct Case {
        int key, times, caret, scroll;
    };
    const Case steps[] = {
        {plat::vk::Left, 1, 0, 0},                                  // nothing before the start
        {plat::vk::Right, 7, 7, 0},                                 // 36 pixels before the caret when it moved last
        {plat::vk::Right, 1, 8, 1},                                 // 42 pixels before it: one on
        {plat::vk::End, 1, 20, 13},  {plat::vk::Right, 1, 20, 13},  // nothing after the end
        {plat::vk::Left, 7, 13, 13}, {plat::vk::Left, 1, 12, 12},   // the caret was at the first shown character
    };
    // The rows build on one another: each starts with the caret and scroll the one before it left,
    // so their order matters.
    for (const Case& s : steps) {
        for (int i = 0; i < s.times; ++i) Key(s.key);
        EXPECT_EQ(edit->caret, s.caret);
        EXPECT_EQ(edit->scrollIndex, s.scroll) << "caret " << s.caret;
    }
}

TEST_F(EditTest, PastedTextObeysTheTypingRules) {
    SetUpField(400, 8);
    // The newline is skipped without ending the paste, and the 10 characters left are cut at the
    // maximum of 8.
    fake.video->clipboard = "pa\nste text";
    screen.OnKeyDown('V', plat::kModCtrl);
    EXPECT_EQ(edit->text, "paste te");
    screen.OnKeyDown('V', 0);  // without Ctrl it is just a key
    EXPECT_EQ(edit->text, "paste te");
}

TEST_F(EditTest, PressesMoveTheFocusAndTheCaret) {
    SetUpField(400);
    Type("abc");
    EXPECT_EQ(edit->caret, 3);
    screen.OnLButtonDown(kOn, kOn);  // into the focused field
    EXPECT_EQ(edit->caret, 0);
    EXPECT_EQ(ShownLook(*edit), OClipButton::kPressed);
    screen.OnLButtonDown(kOff, kOff);
    screen.OnLButtonUp(kOff, kOff);
    EXPECT_FALSE(edit->focused);
    // Losing the focus takes the caret's layer off the list, so an unfocused field draws no caret.
    EXPECT_EQ(std::count(edit->layers.begin(), edit->layers.end(), &edit->caretImage), 0);
    Type("d");  // keys go to focused controls only
    EXPECT_EQ(edit->text, "abc");
    screen.OnMouseMove(kOn, kOn);
    EXPECT_EQ(ShownLook(*edit), OClipButton::kHover);
}

TEST_F(EditTest, TextAndCaretAreDrawnInTheFieldsStyle) {
    // Set before the field exists, as it takes its style while it is being set up; the reset
    // afterwards shows that later changes do not reach it.
    Graphics().textStyle = TextStyle::Make(0x0000FF, 0x00FF00, TextStyle::kBold, 12);
    SetUpField(400);
    Graphics().textStyle = TextStyle{};  // the field keeps its own copy
    Type("ab");
    EXPECT_TRUE(fake.text->lastFont.bold);
    EXPECT_EQ(fake.text->lastFont.pixelHeight, 16);  // 12 points
    const int advance = plat::FakeText::Advance(fake.text->lastFont);
    const OBitmap& image = edit->textImage;
    EXPECT_EQ(image.GetPixel(0, 0), 0x0000FF) << "glyph";
    // The last column of a cell is margin, so it shows what lies behind the glyph. That colour is
    // also the transparent one, which lets the look show through between the letters.
    EXPECT_EQ(image.GetPixel(advance - 1, 0), image.fillColour) << "cell background";
    EXPECT_EQ(image.transparentColour, image.fillColour) << "only the glyphs are drawn over the frame";

    const OBitmap& caret = edit->caretImage;
    EXPECT_EQ(caret.Width(), 2);
    EXPECT_EQ(caret.Height(), 12);
    EXPECT_EQ(caret.GetPixel(0, 0), 0x0000FF);
    EXPECT_EQ(caret.xOffset, 2 * advance);
    EXPECT_EQ(caret.yOffset, 3);
}

// A field opened with its text selected: what each first key does to the
// text, and where the caret stands afterwards.
TEST_F(EditTest, ASelectedTextIsReplacedByTypingAndKeptByEnter) {
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::string text;
        int caret;
    };
    // The first key decides. Typing clears the nine selected letters and starts from an empty
    // text, so 15 new ones fit. Moving the caret or pressing in the field drops the selection
    // first, so Left goes from 9 to 8 and Backspace then removes only the u. Enter, Tab and a
    // refused character leave the text alone.
    const Case cases[] = {
        {"typed", [&] { Type("Bob"); }, "Bob", 3},
        {"Enter", [&] { Type("\r"); }, "Anonymous", 9},
        {"Tab", [&] { Type("\t"); }, "Anonymous", 9},
        {"Backspace", [&] { Type("\b"); }, "", 0},
        {"Backspace, then typed", [&] { Type("\bx"); }, "x", 1},
        {"Delete", [&] { Key(plat::vk::Delete); }, "", 0},
        {"End, then typed", [&] { Key(plat::vk::End), Type("x"); }, "Anonymousx", 10},
        {"Home, then typed", [&] { Key(plat::vk::Home), Type("x"); }, "xAnonymous", 1},
        {"Left, then Backspace", [&] { Key(plat::vk::Left), Type("\b"); }, "Anonymos", 7},
        {"a character that is not inserted", [&] { Type("\x80"); }, "Anonymous", 9},
        {"a press into the field, then typed",
         [&] { screen.OnLButtonDown(kOn, kOn), screen.OnLButtonUp(kOn, kOn), Type("x"); }, "xAnonymous", 1},
        {"typed past the maximum", [&] { Type("abcdefghijklmnop"); }, "abcdefghijklmno", 15},
    };
    for (const Case& c : cases) {
        SetUpField(400, 15);
        edit->text = "Anonymous";
        edit->SelectAll();
        EXPECT_TRUE(edit->allSelected) << c.what;
        EXPECT_EQ(edit->caret, 9) << c.what;
        c.keys();
        EXPECT_EQ(edit->text, c.text) << c.what;
        EXPECT_EQ(edit->caret, c.caret) << c.what;
        // The field has to go before the next row puts its own at the same place, which must then
        // get the click and the keys.
        screen.RemoveControl(edit);
    }
}

// The selection shows as the field's colours swapped; ending it draws the
// text plainly again. An empty text has nothing to select.
TEST_F(EditTest, TheSelectionIsDrawnInSwappedColours) {
    Graphics().textStyle = TextStyle::Make(0x0000FF, 0x00FF00, 0, 12);
    SetUpField(400);
    Graphics().textStyle = TextStyle{};
    edit->SelectAll();
    EXPECT_FALSE(edit->allSelected) << "empty text";
    edit->text = "ab";
    edit->SelectAll();
    const int advance = plat::FakeText::Advance(fake.text->lastFont);
    // A reference to the field's own image, so the checks after End see the redrawn text.
    const OBitmap& image = edit->textImage;
    EXPECT_EQ(image.GetPixel(0, 0), 0x00FF00) << "glyph in the background colour";
    EXPECT_EQ(image.GetPixel(advance - 1, 0), 0x0000FF) << "cell in the text colour";
    Key(plat::vk::End);
    EXPECT_EQ(image.GetPixel(0, 0), 0x0000FF) << "plain again";
    EXPECT_EQ(image.GetPixel(advance - 1, 0), image.fillColour);
}

TEST_F(EditTest, TheCaretBlinksOnTheSharedTimer) {
    SetUpField(400);
    const int text = edit->textStyle.textColour, background = edit->textStyle.backgroundColour;
    struct Case {
        int elapsed, colour;
    };
    // Time adds up over the rows: 300 is not yet enough, 301 flips the caret, and 150 + 151 = 301
    // more flips it back.
    for (Case c : {Case{300, text}, {1, background}, {150, background}, {151, text}}) {
        edit->Update(c.elapsed);
        EXPECT_EQ(edit->caretImage.GetPixel(0, 0), c.colour) << "after " << c.elapsed;
    }
    OClipEdit neverFocused;
    neverFocused.Update(1000);
    // The last flip set the counter back to 0, and 1000 ms on the other field added nothing to it.
    EXPECT_EQ(Graphics().caretBlinkTime, 0) << "a field without a caret does not count";
}

// --- Check boxes ---------------------------------------------------------

TEST_F(ControlTest, CheckBoxesToggleOnReleaseInsideWithTwoOrSixLooks) {
    struct Case {
        const char* name;
        int looks;
        std::vector<Step> steps;
        bool checked;
    };
    // With six looks, even ones are unchecked and odd ones checked: 0 and 1 idle, 2 and 3 pressed,
    // 4 and 5 hover. A release swaps 2 and 3, and the hover look returns only with the next move.
    // Unlike a button, a box toggles on a release inside it wherever the press began.
    const Case cases[] = {
        {"two looks, one click", 2, {{Act::Down, kOn, kOn, 0}, {Act::Up, kOn, kOn, 1}}, true},
        {"two looks, two clicks",
         2,
         {{Act::Down, kOn, kOn, 0}, {Act::Up, kOn, kOn, 1}, {Act::Down, kOn, kOn, 1}, {Act::Up, kOn, kOn, 0}},
         false},
        {"six looks",
         6,
         {{Act::Move, kOn, kOn, 4},
          {Act::Down, kOn, kOn, 2},
          {Act::Move, kOn, kOn, 2},
          {Act::Up, kOn, kOn, 3},
          {Act::Move, kOn, kOn, 5},
          {Act::Down, kOn, kOn, 3},
          {Act::Up, kOn, kOn, 2},
          {Act::Move, kOn, kOn, 4},
          {Act::Move, kOff, kOff, 0}},
         false},
        {"release outside", 6, {{Act::Down, kOn, kOn, 2}, {Act::Move, kOff, kOff, 0}, {Act::Up, kOff, kOff, 0}}, false},
        {"press outside, release inside", 2, {{Act::Down, kOff, kOff, 0}, {Act::Up, kOn, kOn, 1}}, true},
    };
    for (const Case& c : cases) {
        Clear();
        OClipCheckBox* box = Add(new OClipCheckBox, c.looks);
        Run(*box, c.steps, c.name);
        EXPECT_EQ(box->IsChecked(), c.checked) << c.name;
        EXPECT_EQ(screen.clicks, 0) << c.name;
    }
}

TEST_F(ControlTest, CheckBoxReleaseReportsTheBoxAndCheckSetsTheLook) {
    OClipCheckBox* box = Add(new OClipCheckBox, 6);
    screen.OnLButtonDown(kOn, kOn);
    // The release returns the box, which tells the caller of the toggle without OnControl.
    EXPECT_EQ(screen.OnLButtonUp(kOn, kOn), box);
    // Uncheck and Check show the idle looks 0 and 1, even with the pointer still on the box.
    box->Uncheck();
    EXPECT_EQ(ShownLook(*box), 0);
    box->Check();
    EXPECT_EQ(ShownLook(*box), 1);
    EXPECT_EQ(box->layers.back(), &box->markImage);
}

}  // namespace
