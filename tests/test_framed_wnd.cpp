// The dialog base: frame, title, shadow, Enter and Escape, and its sounds.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/events.h"
#include "screen_fixtures.h"
#include "screens/framed_wnd.h"
#include "screens/screen_clips.h"

namespace {

using screen_fixtures::BackgroundColour;

// A screen that records what its dialogs hand back.
class ParentScreen : public OEngine {
public:
    using OEngine::OEngine;
    // Entries stay in closing order until a test clears them, so a test that closes several
    // dialogs on one parent has to empty the list between rounds.
    std::vector<std::pair<OEngine*, int>> closed;
    void OnChildClosed(OEngine* child, int result) override { closed.emplace_back(child, result); }
};

// A dialog with a title and both buttons, closing as dialogs do.
class YesNoDialog : public AFramedWnd {
public:
    using AFramedWnd::AFramedWnd;
    // The title and both buttons are assigned before the base builds the layout, because the base
    // centres the title and puts the buttons into controlList. Made later, they would miss both
    // steps. The button positions count from the dialog's corner, not from the window's.
    bool BuildLayout() override {
        titleClip = CopyBackground(21).release();
        acceptControl = CopyButton(0).release();
        cancelControl = CopyButton(1).release();
        AFramedWnd::BuildLayout();
        acceptControl->SetPosition(50, 100, -4);
        cancelControl->SetPosition(150, 100, -4);
        return true;
    }
    // The number given to Close is what the parent receives in OnChildClosed: 0 for accepted, 1
    // for cancelled.
    void OnAccept() override { Close(0); }
    void OnCancel() override { Close(1); }
};

// Dialog at (150, 165), 299 x 235, over a grey 800 x 600 parent with a red
// square under the dialog's bottom-right corner.
struct FramedWndTest : screen_fixtures::ScreenTest {
    static constexpr int kX = 150, kY = 165, kW = 299, kH = 235;
    ParentScreen parent{&window, 0, 0, 800, 600};
    void OpenParent() {
        parent.backgroundColour = 0x808080;
        OClip* red = SolidClip(20, 20, 0xFF0000);
        // The square starts at (439, 390) and the dialog's last pixel is (448, 399), so a 10 x 10
        // part of it lies under the dialog, enough to reach into the shadow's corner.
        red->SetPosition(kX + kW - 10, kY + kH - 10);
        parent.AddClip(red);
        parent.Open(&current);
    }
};

TEST_F(FramedWndTest, PlacesTheFrameInsideTheBoxAndCentresTheTitle) {
    YesNoDialog dialog(&window, kX, kY, kW, kH);
    dialog.BuildLayout();
    // The box is 299 - 5 = 294 wide and 235 - 5 = 230 high. That puts the right corners at 294 -
    // 20 = 274, the right edge at 294 - 8 = 286, the bottom corners at 230 - 20 = 210 and the
    // bottom edge at 230 - 8 = 222.
    struct Case {
        AFramedWnd::Piece piece;
        int clip;
        double x, y, depth;
    };
    // Corners 20 x 20, side edges 8 wide, top and bottom edges 8 high; the
    // box ends five pixels before the rectangle.
    const Case cases[] = {
        {AFramedWnd::kTopLeft, 30, 0, 0, 0},      {AFramedWnd::kTopRight, 31, 274, 0, 0},
        {AFramedWnd::kBottomLeft, 32, 0, 210, 0}, {AFramedWnd::kBottomRight, 33, 274, 210, -3},
        {AFramedWnd::kRightEdge, 36, 286, 20, 2}, {AFramedWnd::kLeftEdge, 34, 0, 20, 2},
        {AFramedWnd::kTopEdge, 35, 20, 0, 2},     {AFramedWnd::kBottomEdge, 37, 20, 222, 3},
    };
    for (const Case& c : cases) {
        const OClip* piece = dialog.framePieces[c.piece];
        ASSERT_NE(piece, nullptr) << c.clip;
        // The colour tells the background clips apart, so a piece built from the wrong clip fails
        // here even when it stands in the right place.
        EXPECT_EQ(screen_fixtures::ShownColour(piece), BackgroundColour(c.clip)) << c.clip;
        EXPECT_EQ(piece->x, c.x) << c.clip;
        EXPECT_EQ(piece->y, c.y) << c.clip;
        EXPECT_EQ(piece->depth, c.depth) << c.clip;
    }
    EXPECT_EQ(dialog.framePieces[AFramedWnd::kTopRight]->frames[0]->transparentColour, 0xFF00FF);
    EXPECT_EQ(dialog.framePieces[AFramedWnd::kTopLeft]->frames[0]->transparentColour, 0x003300);
    EXPECT_EQ(dialog.framePieces[AFramedWnd::kBottomEdge]->frames[0]->transparentColour, 0x000000);
    ASSERT_NE(dialog.titleClip, nullptr);
    // Whole-number division: (299 - 200) / 2 is 49, not 49.5.
    EXPECT_EQ(dialog.titleClip->x, (kW - 200) / 2);
    EXPECT_EQ(dialog.titleClip->y, 0);
    EXPECT_EQ(dialog.controlList.size(), 2u);
}

TEST_F(FramedWndTest, TheShadowIsTheParentsPictureDarkenedAndOffsetFiveFromTheCorner) {
    OpenParent();
    YesNoDialog dialog(&window, kX, kY, kW, kH);
    // Unlike both the parent's grey and the expected shadow colours, so a strip painted with the
    // dialog's own background would be noticed.
    dialog.backgroundColour = 0xA4A4FC;
    dialog.BuildLayout();
    dialog.Open(&current);
    auto at = [&](int dx, int dy) { return fake.video->PixelAt(kX + dx, kY + dy); };
    // Grey 0x80 under 0x0A at half strength is 0x45; red 0xFF is 0x84.
    EXPECT_EQ(at(kW - 3, 100), 0x454545u) << "right strip";
    EXPECT_EQ(at(100, kH - 3), 0x454545u) << "bottom strip";
    // The square's green and blue are 0, and half of 0x0A is 5, hence the two 05 bytes.
    EXPECT_EQ(at(kW - 3, kH - 3), 0x840505u) << "over the red square";
    EXPECT_EQ(at(kW - 3, 2), 0x808080u) << "the right strip's first five rows show the parent as it is";
    EXPECT_EQ(at(2, kH - 3), 0x808080u) << "the bottom strip's first five columns too";
    // Column 293 is the last of the 294 wide box, inside the right edge piece that spans 286 to
    // 293.
    EXPECT_EQ(at(kW - 6, 100), static_cast<std::uint32_t>(BackgroundColour(36))) << "the box ends before";
}

TEST_F(FramedWndTest, EnterAcceptsEscapeCancelsAndTheParentGetsTheResult) {
    struct Case {
        int key;
        int result;
    };
    for (const Case& c : {Case{plat::vk::Return, 0}, Case{plat::vk::Escape, 1}}) {
        OpenParent();
        YesNoDialog dialog(&window, kX, kY, kW, kH);
        dialog.BuildLayout();
        dialog.Open(&current);
        dialog.OnKeyDown(c.key, 0);
        EXPECT_EQ(current, &parent) << c.key;
        ASSERT_EQ(parent.closed.size(), 1u) << c.key;
        // The cast gives the expected pair the same type as the recorded one, which holds the base
        // pointer.
        EXPECT_EQ(parent.closed[0], std::make_pair(static_cast<OEngine*>(&dialog), c.result)) << c.key;
        // The dialog dies at the end of this round, so its pointer must not stay in the list; the
        // next round also expects exactly one entry.
        parent.closed.clear();
        parent.Close(0);
        current = nullptr;
    }
}

TEST_F(FramedWndTest, WithoutAcceptOrCancelReactionsEnterAndEscapeChangeNothing) {
    OpenParent();
    AFramedWnd dialog(&window, kX, kY, kW, kH);
    dialog.BuildLayout();
    dialog.Open(&current);
    dialog.OnKeyDown(plat::vk::Return, 0);
    dialog.OnKeyDown(plat::vk::Escape, 0);
    EXPECT_EQ(current, &dialog);
    EXPECT_TRUE(parent.closed.empty());
}

TEST_F(FramedWndTest, SoundsOnOpenClickAndClose) {
    OpenParent();
    YesNoDialog dialog(&window, kX, kY, kW, kH);
    dialog.BuildLayout();
    // Empties the list of sounds, so that the next check sees only what Open plays.
    TakeSounds();
    dialog.Open(&current);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{kSoundDialogOpen}));
    dialog.OnLButtonUp(kX + 5, kY + 5);
    EXPECT_TRUE(TakeSounds().empty()) << "a release off every control is silent";
    // The cancel button closes the dialog; the click sounds after the close.
    dialog.OnLButtonDown(kX + 155, kY + 105);
    // The cancel button lies at (150, 100) in the dialog, so press and release both fall five
    // pixels inside it.
    dialog.OnLButtonUp(kX + 155, kY + 105);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{kSoundDialogClose, kSoundClick}));
    ASSERT_EQ(parent.closed.size(), 1u);
    EXPECT_EQ(parent.closed[0].second, 1);
}

TEST_F(FramedWndTest, ADialogWithoutTitleOrButtonsStillGetsItsFrame) {
    AFramedWnd dialog(&window, kX, kY, kW, kH);
    EXPECT_TRUE(dialog.BuildLayout());
    EXPECT_EQ(dialog.titleClip, nullptr);
    EXPECT_TRUE(dialog.controlList.empty());
    // The title and button pointers may stay null, but all the frame pieces have to exist.
    for (const OClip* piece : dialog.framePieces) EXPECT_NE(piece, nullptr);
}

}  // namespace
