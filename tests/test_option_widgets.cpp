// The segmented bar and the radio group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "screen_fixtures.h"
#include "screens/option_widgets.h"

namespace {

// Gives the boxes' states in index order, so a whole row can be compared at once.
std::vector<bool> Checked(const std::vector<OClipCheckBox*>& boxes) {
    std::vector<bool> states;
    for (const OClipCheckBox* box : boxes) states.push_back(box->IsChecked());
    return states;
}

struct OptionWidgetsTest : screen_fixtures::ScreenTest {
    OEngine screen{&window, 0, 0, 800, 600};
    // Makes one label per height, all 40 wide. Each clip goes straight into a unique_ptr, and the
    // vector is then handed to the group.
    static std::vector<std::unique_ptr<OClip>> Labels(std::vector<int> heights) {
        std::vector<std::unique_ptr<OClip>> labels;
        for (int h : heights) labels.emplace_back(SolidClip(40, h, 0x336699));
        return labels;
    }
};

TEST_F(OptionWidgetsTest, BarSegmentsSitOnePixelApart) {
    AProgressBar bar(&screen, 5, 100, 50, nullptr, 0);
    ASSERT_EQ(bar.segments.size(), 5u);
    // A step of 13 is a box 12 wide plus the one-pixel gap, so the segments start at 101, 114,
    // 127, 140 and 153.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.segments[i]->x, 100 + 1 + i * 13) << i;
    EXPECT_EQ(bar.rowHeight, 20) << "the height of button clip 9, which spaces the captions under a bar";
    EXPECT_EQ(Checked(bar.segments), std::vector<bool>(5, false));
}

TEST_F(OptionWidgetsTest, BarValueLightsTheSegmentsUpToIt) {
    struct Case {
        int n, returned, value;
        std::vector<bool> lit;
    };
    // Values count from 0, so value n lights n + 1 segments and 0 still lights one. An accepted
    // value is returned as it is; a refused one returns the number of segments, here 5.
    const Case cases[] = {
        {2, 2, 2, {true, true, true, false, false}},
        {0, 0, 0, {true, false, false, false, false}},
        {4, 4, 4, {true, true, true, true, true}},
        {6, 5, 3, {true, true, true, true, false}},  // beyond the count: unchanged
    };
    AProgressBar bar(&screen, 5, 0, 0, nullptr, 0);
    for (const Case& c : cases) {
        // Each case starts from 3, which is what the refused 6 must leave in place.
        bar.SetValue(3);
        EXPECT_EQ(bar.SetValue(c.n), c.returned) << c.n;
        EXPECT_EQ(bar.value, c.value) << c.n;
        EXPECT_EQ(Checked(bar.segments), c.lit) << c.n;
    }
}

TEST_F(OptionWidgetsTest, BarTakesOnlyItsOwnSegments) {
    AProgressBar bar(&screen, 5, 0, 0, nullptr, 0);
    // The result tells whether the clip belonged to this bar; a segment's index becomes the new
    // value.
    EXPECT_TRUE(bar.OnClick(bar.segments[3]));
    EXPECT_EQ(bar.value, 3);
    OClipCheckBox stranger;
    EXPECT_FALSE(bar.OnClick(&stranger));
    // Null matches no segment and is refused like a stranger, with the value kept.
    EXPECT_FALSE(bar.OnClick(nullptr));
    EXPECT_EQ(bar.value, 3);
}

TEST_F(OptionWidgetsTest, GroupBoxesAndCentredLabels) {
    // Box i sits below labels 0 to i and i spacings; labels right of the
    // boxes (12 wide) by the spacing, centred on their box.
    ARadioGroup group(&screen, Labels({20, 30, 10}), 40, 120, -1, 25);
    ASSERT_EQ(group.boxes.size(), 3u);
    // The boxes come out at y 140, 195 and 230: the label heights up to and including the box's
    // own, plus 25 for each box before it.
    const int boxY[] = {120 + 20, 120 + 50 + 25, 120 + 60 + 50};
    const int labelHeight[] = {20, 30, 10};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group.boxes[i]->x, 40) << i;
        EXPECT_EQ(group.boxes[i]->y, boxY[i]) << i;
        EXPECT_EQ(group.labels[i]->x, 40 + 12 + 25) << i;
        // A label taller than its box starts above it: the 30-high one at 195 + (12 - 30) / 2 =
        // 186, while the 10-high one sits a pixel below its box's top, at 231.
        EXPECT_EQ(group.labels[i]->y, boxY[i] + (12 - labelHeight[i]) / 2) << i;
    }
    // Nothing has been selected yet, so the first box is the default.
    EXPECT_EQ(group.GetSelected(), 0);
}

TEST_F(OptionWidgetsTest, GroupSelectsOneBoxAndIgnoresOthers) {
    ARadioGroup group(&screen, Labels({10, 10, 10}), 0, 0, 0, 5);
    EXPECT_EQ(group.Select(1), 1);
    EXPECT_EQ(Checked(group.boxes), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(group.OnClick(group.boxes[2]));
    EXPECT_EQ(group.GetSelected(), 2);
    // Choosing a box has to clear the one chosen before it.
    EXPECT_EQ(Checked(group.boxes), (std::vector<bool>{false, false, true}));
    for (int outside : {3, -1}) {
        // An index off either end returns the number of boxes, 3, and leaves the selection alone;
        // -1 gives the same answer as 3.
        EXPECT_EQ(group.Select(outside), 3) << outside;
        EXPECT_EQ(group.GetSelected(), 2) << outside;
    }
    OClipCheckBox stranger;
    EXPECT_FALSE(group.OnClick(&stranger));
    EXPECT_EQ(Checked(group.boxes), (std::vector<bool>{false, false, true}));
}

TEST_F(OptionWidgetsTest, DestructionTakesEverythingOffTheScreen) {
    {
        // The inner block ends both widgets' lives before the screen's, so the screen's lists can
        // be checked after they are gone.
        AProgressBar bar(&screen, 5, 0, 0, std::unique_ptr<OClip>(SolidClip(10, 10, 1)), 0);
        ARadioGroup group(&screen, Labels({10, 10}), 0, 0, 0, 5);
        // Five segments, the bar's caption, two boxes and two labels make ten.
        EXPECT_EQ(screen.drawList.size(), 10u);
    }
    // An entry left in either list would refer to a widget that no longer exists.
    EXPECT_TRUE(screen.drawList.empty());
    EXPECT_TRUE(screen.controlList.empty());
}

}  // namespace
