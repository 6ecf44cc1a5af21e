/*
 * Checks the encoder that turns clip data into the bytes of a clip file and the writer that puts
 * them on disk. The layout is pinned with offsets added up by hand, so a changed field order or
 * size shows at once. Data that does not fit its image encodes to nothing, and a failed write is
 * reported as false.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

#include "clip_fixtures.h"

using namespace clip_fixtures;

namespace {

// Gathers four bytes, lowest first, in an unsigned word so that no shift touches a sign bit. FB FF
// FF FF gives 0xFFFFFFFB, which the cast turns into -5.
int IntAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<std::int32_t>(word);
}

}  // namespace

TEST(ClipFile, LaysOutHeaderImagesAndFrameRecords) {
    ClipFileData data;
    ClipFileImage masked = SolidImage(2, 1, 0x112233, 4);
    masked.mask = {7, 8};
    data.images = {masked, SolidImage(1, 1, 0x445566, 3)};
    ClipFileFrame frame{-5, 6, 1, -1, OClip::kEvent, 100, -200};
    data.sequences = {{frame}, {}};
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);

    // Image 0 is three ints, six pixel bytes and two mask bytes; image 1 has no mask; a sequence
    // is its count and seven ints per frame. Together 99 bytes.
    ASSERT_EQ(bytes.size(), 28u + (12 + 6 + 2) + (12 + 3) + (4 + 28) + 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), "zorbatek clp");
    EXPECT_EQ(IntAt(bytes, 12), 2);
    EXPECT_EQ(IntAt(bytes, 16), 2);
    EXPECT_EQ(IntAt(bytes, 28), 2);
    EXPECT_EQ(IntAt(bytes, 32), 1);
    EXPECT_EQ(IntAt(bytes, 36), 4);
    // Pixels blue, green, red, then the mask.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 40, bytes.begin() + 48),
              (std::vector<std::uint8_t>{0x33, 0x22, 0x11, 0x33, 0x22, 0x11, 7, 8}));
    EXPECT_EQ(IntAt(bytes, 56), 3);
    const std::size_t sequences = 28 + 20 + 15;
    EXPECT_EQ(IntAt(bytes, sequences), 1);
    const int expected[] = {-5, 6, 1, -1, OClip::kEvent, 100, -200};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(IntAt(bytes, sequences + 4 + 4 * i), expected[i]) << i;
    EXPECT_EQ(IntAt(bytes, sequences + 32), 0);
}

TEST(ClipFile, RefusesPixelsOrMaskThatDoNotFitTheImage) {
    ClipFiles files;
    ClipFileImage shortPixels = SolidImage(2, 2, 0);
    // Leaves eleven bytes where 2 x 2 pixels of three bytes need twelve.
    shortPixels.pixels.pop_back();
    ClipFileImage noMask = SolidImage(2, 2, 0, 6);
    noMask.mask.clear();
    for (const ClipFileImage& image : {shortPixels, noMask}) {
        ClipFileData data;
        data.images = {image};
        EXPECT_TRUE(EncodeClipFile(data).empty());
        EXPECT_FALSE(WriteClipFile(files.Folder() + "/bad.clp", data));
    }
}

TEST(ClipFile, FailsWhereTheFileCannotBeWritten) {
    ClipFiles files;
    ClipFileData data;
    data.images = NumberedImages(1);
    EXPECT_FALSE(WriteClipFile(files.Folder() + "/missing/x.clp", data));
    EXPECT_FALSE(WriteClipFile(files.Folder(), data));
#ifdef _WIN32
    // No device that is always full: a file another program holds open
    // without sharing it instead.
    const std::string held = files.Folder() + "/held.clp";
    ASSERT_TRUE(WriteClipFile(held, data));
    int holder = -1;
    ASSERT_EQ(_sopen_s(&holder, held.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0), 0);
    EXPECT_FALSE(WriteClipFile(held, data));
    _close(holder);
#else
    // This device opens normally and fails when bytes reach it, so a writer that checked just the
    // opening would wrongly report success.
    EXPECT_FALSE(WriteClipFile("/dev/full", data));
#endif
}
