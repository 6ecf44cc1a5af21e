#include <gtest/gtest.h>

#include <limits>

#include "platform/view_scale.h"

namespace {

using plat::ChooseWindowScale;
using plat::FitThousandths;

// The window's scale for the usable area of common displays: the largest
// step of 0.5 at which 800 x 600 fits whole.
TEST(ViewScale, WindowScaleIsTheLargestHalfStepThatFits) {
    struct Case {
        int width, height;
        double scale;
    };
    const Case cases[] = {
        {640, 480, 1},  // too small even for 1: stays 1
        {800, 600, 1},     {1024, 768, 1},    {1199, 900, 1},  {1200, 900, 1.5},
        {1280, 1024, 1.5}, {1366, 741, 1},  // a laptop with a panel: 600 * 1.5 > 741
        {1920, 1053, 1.5}, {1920, 1200, 2},   {2560, 1400, 2}, {2560, 1440, 2},
        {3840, 2160, 3.5}, {3840, 2100, 3.5}, {7680, 4320, 7}, {1600, 1199, 1.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChooseWindowScale(c.width, c.height, 800, 600), c.scale) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(ChooseWindowScale(1920, 1080, 400, 400), 2.5) << "another game size";
    EXPECT_DOUBLE_EQ(ChooseWindowScale(1920, 1080, 0, 600), 1) << "no game size";
}

// Fullscreen fills one direction: the factor in thousandths, rounded down so
// that the scaled area never exceeds the display.
TEST(ViewScale, FullscreenFactorFitsTheDisplay) {
    struct Case {
        int width, height, thousandths, scaledWidth, scaledHeight;
    };
    const Case cases[] = {
        {1920, 1080, 1800, 1440, 1080}, {1280, 1024, 1600, 1280, 960}, {800, 600, 1000, 800, 600},
        {2560, 1440, 2400, 1920, 1440}, {1366, 768, 1280, 1024, 768},  {3840, 2160, 3600, 2880, 2160},
        {1000, 700, 1166, 933, 700},    {640, 480, 800, 640, 480},
    };
    for (const Case& c : cases) {
        const int num = FitThousandths(c.width, c.height, 800, 600);
        EXPECT_EQ(num, c.thousandths) << c.width << "x" << c.height;
        const plat::ViewTransform view = plat::CentredView(num, 800, 600, c.width, c.height);
        EXPECT_EQ(view.Edge(800), c.scaledWidth) << c.width << "x" << c.height;
        EXPECT_EQ(view.Edge(600), c.scaledHeight) << c.width << "x" << c.height;
        EXPECT_LE(view.Edge(800), c.width);
        EXPECT_LE(view.Edge(600), c.height);
        EXPECT_EQ(view.offsetX, (c.width - c.scaledWidth) / 2);
        EXPECT_EQ(view.offsetY, (c.height - c.scaledHeight) / 2);
    }
}

// At every scale the game uses, every window pixel of a game pixel's block
// maps back to that game pixel, the blocks tile the window without gaps,
// and a point in the border maps outside the game's area.
TEST(ViewScale, EveryWindowPointOfABlockMapsBackToItsGamePoint) {
    const int scales[] = {1000, 1500, 2000, 2500, 3000, 1800, 1600, 1166, 1280, 2400, 3600, 800};
    for (const int num : scales) {
        const plat::ViewTransform view = plat::CentredView(num, 800, 600, 3900, 2200);
        for (int g = -2; g < 802; ++g) {
            const int first = view.offsetX + view.Edge(g), end = view.offsetX + view.Edge(g + 1);
            ASSERT_LE(first, end) << num << " column " << g;
            if (num >= 1000) {
                ASSERT_LT(first, end) << "every game column is seen at " << num;
            }
            for (int wx = first; wx < end; ++wx) ASSERT_EQ(view.GameX(wx), g) << num << " window x " << wx;
        }
        for (int g = 0; g < 600; ++g) {
            const int first = view.offsetY + view.Edge(g), end = view.offsetY + view.Edge(g + 1);
            for (int wy = first; wy < end; ++wy) ASSERT_EQ(view.GameY(wy), g) << num << " window y " << wy;
        }
        EXPECT_LT(view.GameX(view.offsetX - 1), 0) << "left border at " << num;
        EXPECT_GE(view.GameY(view.offsetY + view.Edge(600)), 600) << "bottom border at " << num;
        const plat::PixelRect whole = view.ToWindow({0, 0, 800, 600});
        EXPECT_EQ(whole.left, view.offsetX);
        EXPECT_EQ(whole.right - whole.left, view.Edge(800));
    }
}

TEST(ViewScale, ScalesBecomeThousandths) {
    EXPECT_EQ(plat::ScaleThousandths(1), 1000);
    EXPECT_EQ(plat::ScaleThousandths(1.5), 1500);
    EXPECT_EQ(plat::ScaleThousandths(2.3456), 2346);
    EXPECT_EQ(plat::ScaleThousandths(0), 1) << "never a factor of 0";
    EXPECT_EQ(plat::ScaleThousandths(std::numeric_limits<double>::infinity()), 1000) << "no number: unscaled";
}

}  // namespace
