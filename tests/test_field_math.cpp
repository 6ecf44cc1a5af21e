// The simulation's value type, its random generator and its trigonometry.
#include <gtest/gtest.h>

#include <cmath>

#include "game/det_math.h"
#include "game/numeric.h"
#include "game/random.h"
#include "game/vector.h"

TEST(FieldVector, OperationsWorkComponentWise) {
    // Small whole numbers and halves are exact in binary, so the results can be compared with ==
    // and need no tolerance.
    const OVector a{1, 2, 3}, b{4, -5, 6};
    EXPECT_EQ(a + b, (OVector{5, -3, 9}));
    EXPECT_EQ(a - b, (OVector{-3, 7, -3}));
    EXPECT_EQ(-a, (OVector{-1, -2, -3}));
    EXPECT_EQ(a * 2, 2 * a);
    EXPECT_EQ(b / 2, (OVector{2, -2.5, 3}));
    EXPECT_DOUBLE_EQ(Dot(a, b), 4 - 10 + 18);
    EXPECT_DOUBLE_EQ(Length(OVector{3, 4, 12}), 13);
    EXPECT_EQ(Length(OVector{}), 0);
    // The chained form below works only if += returns c itself; with a returned copy, the
    // subtraction would be lost and c would stay a + b.
    OVector c = a;
    (c += b) -= a;
    EXPECT_EQ(c, b);
}

TEST(FieldRandom, GivesTheClassicFifteenBitSequenceForASeed) {
    CRandom random(1);
    for (int expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}) EXPECT_EQ(random.Next(), expected);
    CRandom again(1);
    again.Next();
    // The first number, 41, is already used up, so Mod draws 18467 and gives 5. Each Sign then
    // takes one further number.
    EXPECT_EQ(again.Mod(6), 18467 % 6);
    EXPECT_EQ(again.Sign(), 1.0);   // 6334 is even
    EXPECT_EQ(again.Sign(), 1.0);   // 26500
    EXPECT_EQ(again.Sign(), -1.0);  // 19169 is odd
}

TEST(FieldRandom, StaysWithinFifteenBits) {
    CRandom random(0xDEADBEEF);
    int largest = 0;
    // About three draws for each of the 32768 possible values, and the fixed seed makes the
    // outcome repeatable.
    for (int i = 0; i < 100000; ++i) largest = std::max(largest, random.Next());
    EXPECT_EQ(largest, CRandom::kMax);
}

TEST(FieldTrigonometry, AgreesWithTheLibraryToTheLastPlaces) {
    for (double x = -20; x <= 20; x += 0.00731) {
        EXPECT_NEAR(DetSin(x), std::sin(x), 4e-16) << x;
        EXPECT_NEAR(DetCos(x), std::cos(x), 4e-16) << x;
    }
    EXPECT_EQ(DetSin(0), 0);
    EXPECT_EQ(DetCos(0), 1);
    // For so small an angle the sine equals the angle to double precision.
    EXPECT_EQ(DetSin(1e-9), std::sin(1e-9));
    EXPECT_TRUE(std::isnan(DetSin(INFINITY)));
}

TEST(FieldNumeric, ConversionsStayDefinedAtTheEnds) {
    EXPECT_EQ(TruncToInt(-10.9), -10);
    EXPECT_EQ(TruncToInt(NAN), 0);
    EXPECT_EQ(TruncToInt(1e300), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(TruncToInt(-INFINITY), -2147483647 - 1);
    EXPECT_EQ(SaturatingDouble(1500000000), 2147483647);
    EXPECT_EQ(SaturatingAdd(-2147483647, -5), -2147483647 - 1);
    // The round clock is unsigned: once the time is up the seconds left wrap.
    EXPECT_EQ(SecondsLeft(30, 12500), 17u);
    // 30000 - 30001 milliseconds wraps to 4294967295, which is 4294967 seconds.
    EXPECT_GT(SecondsLeft(30, 30001), 4000000u);
    EXPECT_FALSE(TimeIsUp(30, 30000));
    EXPECT_TRUE(TimeIsUp(30, 30001));
}
