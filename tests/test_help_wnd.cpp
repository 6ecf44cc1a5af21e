// The help screen: its pages, the buttons and keys that turn them, and how
// the rules are set on the page.
#include <gtest/gtest.h>

#include <vector>

#include "platform/events.h"
#include "screen_fixtures.h"
#include "screens/help_wnd.h"
#include "text_pages.h"

namespace {

using text_pages::Line;

// The help text is 11-point Arial: characters 7 apart on the fake service,
// lines 18 high, in a box 480 wide.
constexpr int kAdvance = 7;
constexpr int kLineHeight = 18;
constexpr int kTextWidth = 480;
constexpr int kDialogBackground = 0xA4A4FC;

// Takes the game screen's place beneath the help window and keeps each closing result in order, so
// one comparison can check several closings.
class RecordingScreen : public OEngine {
public:
    using OEngine::OEngine;
    std::vector<int> results;
    void OnChildClosed(OEngine*, int result) override { results.push_back(result); }
};

// Both screens open through the same current pointer, the game first, so closing the help has to
// hand current back to the game. As help is declared after game, it is destroyed before it.
struct HelpWndTest : screen_fixtures::ScreenTest {
    RecordingScreen game{&window, 0, 0, 800, 600};
    AHelpWnd help{&window, 10, 37, 600, 525};
    // The layout is built before anything opens, because the tests use the text and button
    // pointers directly. The background colour set here is also the one Page() passes to ReadPage,
    // so the two must stay the same.
    void SetUp() override {
        ScreenTest::SetUp();
        help.BuildLayout();
        help.backgroundColour = kDialogBackground;
        game.Open(&current);
        help.Open(&current);
    }
    std::vector<Line> Page() const { return text_pages::ReadPage(*help.text, kLineHeight, kDialogBackground); }
    // Page buttons as the player sees them: (previous shown, next shown).
    std::pair<bool, bool> Buttons() const { return {help.previousButton->visible, help.nextButton->visible}; }
    // A button's position is relative to the help window, so the window's own position is added: a
    // button at x 100 in a window at x 10 is clicked at 112, two pixels inside its edge. Press and
    // release share one point.
    void Click(const OClip* button) {
        const int bx = help.x + static_cast<int>(button->x) + 2, by = help.y + static_cast<int>(button->y) + 2;
        help.OnLButtonDown(bx, by);
        help.OnLButtonUp(bx, by);
    }
};

TEST_F(HelpWndTest, TheRulesTakeSeveralPagesAndOpenOnTheFirst) {
    // lastPage is an index counted from 0, so 1 means two pages. The page-turning steps below need
    // at least that many.
    EXPECT_GE(help.lastPage, 1);
    EXPECT_EQ(help.page, 0);
    EXPECT_EQ(Buttons(), std::make_pair(false, true));
    EXPECT_EQ(current, &help);
    EXPECT_EQ(help.text->y, 20 + 40 + 5) << "below the title, which sits 20 down";
}

TEST_F(HelpWndTest, KeysAndButtonsTurnPagesWithinTheText) {
    struct Step {
        const char* action;
        int key;  // 0: click the named button
        bool next;
        int page;
        std::pair<bool, bool> buttons;
    };
    const int last = help.lastPage;
    // The steps run in order on one window, so each expected page depends on where the step before
    // it left off. With just two pages, page 1 is already the last, and the next button must be
    // hidden there; hence last > 1.
    std::vector<Step> steps = {
        {"Page Up on the first page", plat::vk::PageUp, false, 0, {false, true}},
        {"Page Down", plat::vk::PageDown, false, 1, {true, last > 1}},
        {"Up", plat::vk::Up, false, 0, {false, true}},
        {"next-page button", 0, true, 1, {true, last > 1}},
        {"previous-page button", 0, false, 0, {false, true}},
    };
    // The step before leaves page 0 showing, so the first Down reaches page 1. With last at 3, the
    // next button is expected to show on pages 1 and 2 and to be gone on page 3.
    for (int p = 1; p <= last; ++p) steps.push_back({"Down", plat::vk::Down, false, p, {true, p != last}});
    steps.push_back({"Page Down on the last page", plat::vk::PageDown, false, last, {true, false}});
    for (const Step& step : steps) {
        if (step.key)
            help.OnKeyDown(step.key, 0);
        else
            Click(step.next ? help.nextButton : help.previousButton);
        EXPECT_EQ(help.page, step.page) << step.action;
        EXPECT_EQ(Buttons(), step.buttons) << step.action;
        // Turning past either end must neither close the help nor open anything else.
        EXPECT_EQ(current, &help) << step.action;
    }
}

TEST_F(HelpWndTest, EveryPageShowsDifferentLinesAndReopeningStartsAtTheFirst) {
    std::vector<std::vector<Line>> pages;
    for (int p = 0; p <= help.lastPage; ++p) {
        pages.push_back(Page());
        EXPECT_FALSE(pages.back().empty()) << p;
        // Down is also pressed on the last page and changes nothing there, so the Escape below
        // closes the help away from page 0. That makes the reopening check meaningful: the page
        // has to be reset.
        help.OnKeyDown(plat::vk::Down, 0);
    }
    for (std::size_t p = 1; p < pages.size(); ++p) EXPECT_NE(pages[p], pages[p - 1]) << p;
    help.OnKeyDown(plat::vk::Escape, 0);
    help.Open(&current);
    EXPECT_EQ(help.page, 0);
    EXPECT_EQ(Page(), pages[0]);
}

TEST_F(HelpWndTest, EnterAndTheCloseButtonGiveZeroEscapeGivesOne) {
    help.OnKeyDown(plat::vk::Return, 0);
    // Each closing needs its own opening. The last click is not followed by one, so the game must
    // be the current screen at the end.
    help.Open(&current);
    help.OnKeyDown(plat::vk::Escape, 0);
    help.Open(&current);
    Click(help.closeButton);
    EXPECT_EQ(game.results, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(current, &game);
}

// A paragraph's lines run to the right edge, except its last, which keeps
// single spaces (two where the text has two) and is followed by the empty
// line between paragraphs. The closing line is centred.
TEST_F(HelpWndTest, ParagraphsAreJustifiedButTheirLastLinesAndTheClosingLineIsCentred) {
    int justified = 0, paragraphEnds = 0;
    bool centredLineSeen = false;
    for (int p = 0; p <= help.lastPage; ++p) {
        const std::vector<Line> lines = Page();
        // The first page uses the full 480 pixels, later pages 470, so the edge that counts as
        // justified depends on the page.
        const int width = p == 0 ? kTextWidth : kTextWidth - 10;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& line = lines[i];
            // An empty line separates paragraphs; it has no last word to measure, so it is skipped
            // before back() is called.
            if (line.empty()) continue;
            const int right = line.back().x + line.back().width;
            const bool lastOnPage = i + 1 == lines.size();
            if (right == width) {
                ++justified;
                continue;
            }
            // "Good luck !!!": 28 + 7 + 28 + 7 + 21 pixels, centred.
            if (line.size() == 3 && line[0].width == 4 * kAdvance && line[2].width == 3 * kAdvance) {
                // Integer division rounds down: (480 - 91) / 2 is 194 on the first page, (470 -
                // 91) / 2 is 189 on a later one.
                EXPECT_EQ(line[0].x, (width - 91) / 2);
                centredLineSeen = true;
                continue;
            }
            // Whatever is left is short of the edge and must end a paragraph. At the foot of a
            // page there is no following line to look at, so that test comes first and keeps i + 1
            // in range.
            EXPECT_TRUE(lastOnPage || lines[i + 1].empty()) << "page " << p << " line " << i << " ends at " << right;
            for (std::size_t w = 1; w < line.size(); ++w) {
                const int gap = line[w].x - (line[w - 1].x + line[w - 1].width);
                // Unstretched gaps are whole spaces, 7 or 14 pixels; a gap of 10 would mean the
                // line had been stretched.
                EXPECT_EQ(gap % kAdvance, 0) << "page " << p << " line " << i;
            }
            ++paragraphEnds;
        }
        help.OnKeyDown(plat::vk::Down, 0);
    }
    // These totals keep the test from passing when the loop met hardly any text of a given sort.
    EXPECT_GT(justified, 20);
    EXPECT_GE(paragraphEnds, 8);
    EXPECT_TRUE(centredLineSeen);
}

}  // namespace
