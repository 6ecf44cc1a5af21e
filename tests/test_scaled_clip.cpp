#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "clip_fixtures.h"

using namespace clip_fixtures;

namespace {

// A red square of half the side in the middle of a side x side picture,
// stored on black (frame 0) and on white (frame 1).
ClipFileData SpritePair(int side) {
    ClipFileData data;
    for (int ground : {0x000000, 0xFFFFFF}) {
        ClipFileImage image = SolidImage(side, side, ground);
        for (int y = side / 4; y < side * 3 / 4; ++y)
            for (int x = side / 4; x < side * 3 / 4; ++x) SetPixel(image, x, y, 0xFF0000);
        data.images.push_back(image);
    }
    return data;
}

int FloorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

// Every frame is the drawn size + 2 pixels square, centred in the box, with
// a mask that hides the frame and keeps the red middle.
void ExpectCentredMaskedSizes(OClip& clip, int smallest, int box, int step) {
    int count = 0;
    for (int size = smallest; size < box; size += step, ++count) {
        ASSERT_LT(count, clip.frameCount);
        OBitmap& frame = *clip.frames[count];
        int side = std::max(size, 8) + 2;
        EXPECT_EQ(frame.Width(), side) << size;
        EXPECT_EQ(frame.Height(), side) << size;
        EXPECT_EQ(frame.xOffset, FloorHalf(box - side)) << size;
        EXPECT_EQ(frame.yOffset, frame.xOffset) << size;
        ASSERT_TRUE(frame.HasMask()) << size;
        EXPECT_EQ(frame.MaskAt(0, 0), 255) << size;
        EXPECT_EQ(frame.MaskAt(side - 1, side - 1), 255) << size;
        EXPECT_EQ(frame.MaskAt(side / 2, side / 2), 0) << size;
        EXPECT_GE(frame.GetPixel(side / 2, side / 2) >> 16, 0xF0) << size;
        EXPECT_EQ(frame.GetPixel(side / 2, side / 2) & 0xFFFF, 0) << size;
    }
    EXPECT_EQ(clip.frameCount, count);
}

}  // namespace

TEST(ScaledClip, FourToFortyInStepsOfTwoGivesEighteenCentredFrames) {
    ClipFiles files;
    std::unique_ptr<OClip> clip = MakeScaledClip(files.Write(SpritePair(40)), 4, 40, 2);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frameCount, 18);
    std::vector<int> sides;
    for (const auto& frame : clip->frames) sides.push_back(frame->Width());
    EXPECT_EQ(sides, (std::vector<int>{10, 10, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}));
    EXPECT_EQ(clip->frames[0]->xOffset, 15);
    EXPECT_EQ(clip->frames[17]->xOffset, 0);
    ExpectCentredMaskedSizes(*clip, 4, 40, 2);
}

// The sizes the game's atom sets use: odd drawn sides are smoothed, and the
// largest is a pixel wider than the box on each side.
TEST(ScaledClip, OneToSeventyGivesSixtyNineFrames) {
    ClipFiles files;
    std::unique_ptr<OClip> clip = MakeScaledClip(files.Write(SpritePair(64)), 1, 70, 1);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frameCount, 69);
    EXPECT_EQ(clip->frames[68]->Width(), 71);
    EXPECT_EQ(clip->frames[68]->xOffset, -1);
    EXPECT_EQ(clip->width, 71);
    ExpectCentredMaskedSizes(*clip, 1, 70, 1);
}

// A drawn side of odd length is box-filtered in both renderings before the
// mask is taken from them.
TEST(ScaledClip, OddSidesAreSmoothedBeforeMasking) {
    ClipFiles files;
    std::string path = files.Write(SpritePair(32));
    std::unique_ptr<OClip> clip = MakeScaledClip(path, 9, 10, 1);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->frameCount, 1);

    OClip source;
    ASSERT_TRUE(source.Load(path));
    std::unique_ptr<OBitmap> renderings[2];
    for (int i = 0; i < 2; ++i) {
        source.frames[i]->fillColour = i == 0 ? 0x000000 : 0xFFFFFF;
        renderings[i] = source.frames[i]->Scale(9, 9);
        OBitmap smoothed;
        smoothed.Smooth(renderings[i].get());
        renderings[i]->Draw(&smoothed, 0, 0);
    }
    ASSERT_TRUE(renderings[0]->MakeMaskFromPair(renderings[1].get()));
    OBitmap& frame = *clip->frames[0];
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            EXPECT_EQ(frame.GetPixel(x, y), renderings[0]->GetPixel(x, y)) << x << "," << y;
            EXPECT_EQ(frame.MaskAt(x, y), renderings[0]->MaskAt(x, y)) << x << "," << y;
        }
    EXPECT_GT(frame.MaskAt(3, 3), 0) << "the square's smoothed edge is partly transparent";
    EXPECT_LT(frame.MaskAt(3, 3), 255);
}

TEST(ScaledClip, NoneForAnEmptyPathAnEmptyRangeOrAnUnreadableFile) {
    ClipFiles files;
    std::string path = files.Write(SpritePair(16));
    EXPECT_FALSE(MakeScaledClip("", 1, 70, 1));
    EXPECT_FALSE(MakeScaledClip(path, 70, 70, 1));
    EXPECT_FALSE(MakeScaledClip(path, 4, 40, 0)) << "a step of 0 would never end";
    EXPECT_FALSE(MakeScaledClip(files.Folder() + "/none.clp", 1, 70, 1));
    EXPECT_TRUE(MakeScaledClip(path, 69, 70, 1));
}

TEST(ScaledClip, ASingleRenderingGivesNoFrames) {
    ClipFiles files;
    ClipFileData data = SpritePair(16);
    data.images.pop_back();
    std::unique_ptr<OClip> clip = MakeScaledClip(files.Write(data), 1, 10, 1);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount, 0);
}

// A precomputed set beside the picture is taken only when it was made with
// the same sizes from the picture as it is now, and is exactly as long as
// such a set; anything else is passed over and the set computed. To tell the
// two apart, the file holds the set of another picture under this one's
// header.
TEST(ScaledClip, APrecomputedSetIsTakenOnlyWhenItMatchesItsPictureExactly) {
    constexpr int kSmallest = 4, kBox = 30, kStep = 3;
    const std::vector<std::uint8_t> source = EncodeClipFile(SpritePair(24));
    const std::vector<std::uint8_t> other = EncodeClipFile(SpritePair(20));
    std::unique_ptr<OClip> computed = ScaleClipFile(source, kSmallest, kBox, kStep);
    std::unique_ptr<OClip> otherSet = ScaleClipFile(other, kSmallest, kBox, kStep);
    ASSERT_TRUE(computed && otherSet);
    const std::vector<std::uint8_t> good = EncodeScaledClip(source, *otherSet, kSmallest, kBox, kStep);
    ASSERT_FALSE(good.empty());

    using Spoil = std::function<void(std::vector<std::uint8_t> & file, std::vector<std::uint8_t> & picture)>;
    struct Case {
        const char* name;
        Spoil spoil;
        bool taken;
    };
    auto flip = [](std::size_t at) { return [at](std::vector<std::uint8_t>& f, auto&) { f.at(at) ^= 1; }; };
    const Case cases[] = {
        {"as made", [](auto&, auto&) {}, true},
        {"one byte short", [](auto& f, auto&) { f.pop_back(); }, false},
        {"one byte more", [](auto& f, auto&) { f.push_back(0); }, false},
        {"empty", [](auto& f, auto&) { f.clear(); }, false},
        {"another magic", flip(0), false},
        {"made from the smallest size 5", flip(8), false},
        {"made for another box", flip(12), false},
        {"another frame count", flip(20), false},
        {"a source of another length", flip(24), false},
        {"a source with another hash", flip(32), false},
        {"the picture changed since", [](auto&, auto& p) { p.back() ^= 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipFiles files;
        std::vector<std::uint8_t> file = good, picture = source;
        c.spoil(file, picture);
        const std::string path = files.WriteBytes(picture, "atom.clp");
        files.WriteBytes(file, "atom.sizes");
        ASSERT_EQ(ScaledClipPath(path), files.Folder() + "/atom.sizes");
        std::unique_ptr<OClip> set = MakeScaledClip(path, kSmallest, kBox, kStep);
        ASSERT_TRUE(set);
        if (c.taken) {
            ExpectSameSet(*set, *otherSet);
        } else {
            std::unique_ptr<OClip> expected = ScaleClipFile(picture, kSmallest, kBox, kStep);
            ExpectSameSet(*set, *expected);
        }
    }
    // A folder in the file's place is no file.
    ClipFiles files;
    const std::string path = files.WriteBytes(source, "atom.clp");
    std::filesystem::create_directory(ScaledClipPath(path));
    std::unique_ptr<OClip> set = MakeScaledClip(path, kSmallest, kBox, kStep);
    ASSERT_TRUE(set);
    ExpectSameSet(*set, *computed);
}

// A precomputed set reads back byte for byte as the set it was made from;
// a set not laid out as the parameters lay one out cannot be written.
TEST(ScaledClip, APrecomputedSetReadsBackAsTheComputedOne) {
    const std::vector<std::uint8_t> source = EncodeClipFile(SpritePair(64));
    std::unique_ptr<OClip> computed = ScaleClipFile(source, 1, 70, 1);
    ASSERT_TRUE(computed);
    const std::vector<std::uint8_t> file = EncodeScaledClip(source, *computed, 1, 70, 1);
    std::unique_ptr<OClip> read = DecodeScaledClip(file, source, 1, 70, 1);
    ASSERT_TRUE(read);
    ExpectSameSet(*read, *computed);

    EXPECT_TRUE(EncodeScaledClip(source, *computed, 2, 70, 1).empty()) << "one frame too many";
    EXPECT_TRUE(EncodeScaledClip(source, *computed, 1, 71, 1).empty()) << "frames placed for another box";
    computed->frames.pop_back();
    EXPECT_TRUE(EncodeScaledClip(source, *computed, 1, 70, 1).empty()) << "a frame missing";
}

TEST(ScaledClip, ThePrecomputedFileSitsBesideThePicture) {
    EXPECT_EQ(ScaledClipPath("clp/3.clp"), "clp/3.sizes");
    EXPECT_EQ(ScaledClipPath("dir.clp/atom"), "dir.clp/atom.sizes");
    EXPECT_EQ(ScaledClipPath(".clp"), ".sizes");
}
