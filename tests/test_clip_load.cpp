/*
 * Checks how a clip file becomes a clip. Most tests describe images and sequences as data, encode
 * them, sometimes damage the bytes, load the result and look at the clip. With no sequences each
 * image becomes a frame; one sequence fills the clip's own frames; several become sub-clips, of
 * which one is selected at a time. A load first clears what the clip held, then attaches frames as
 * it reads, so a failed load can leave a partly filled clip behind. The later tests cover damaged,
 * cut and oversized input.
 */
#include <gtest/gtest.h>

#include "clip_fixtures.h"
#include "graphics/clip_reader.h"

using namespace clip_fixtures;

namespace {

// Builds data with exactly one sequence, the case in which the frames belong to the clip itself
// and not to a sub-clip.
ClipFileData OneSequence(std::vector<ClipFileImage> images, std::vector<ClipFileFrame> frames) {
    ClipFileData data;
    data.images = std::move(images);
    data.sequences.push_back(std::move(frames));
    return data;
}

// Overwrites four bytes in place, lowest first, to damage an encoded file without changing its
// length. The bytes must already reach at + 4. The cast to unsigned makes the shift well defined
// for negative values: -3 is stored as FD FF FF FF.
void PutIntAt(std::vector<std::uint8_t>& bytes, std::size_t at, int value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

}  // namespace

TEST(ClipLoad, AcceptsAThousandImagesAndRejectsOneMore) {
    ClipFiles files;
    OClip clip;
    ClipFileData data;
    data.images = NumberedImages(1000);
    ASSERT_TRUE(clip.Load(files.Write(data)));
    EXPECT_EQ(clip.frameCount, 1000);

    // The clip still holds the thousand frames of the load before, so finding it empty afterwards
    // shows that a refused load also drops the old frames.
    data.images.push_back(SolidImage(1, 1, 0));
    EXPECT_FALSE(clip.Load(files.Write(data)));
    EXPECT_TRUE(clip.frames.empty());
}

TEST(ClipLoad, RejectsAMissingFileAndAForeignMagic) {
    ClipFiles files;
    OClip clip;
    EXPECT_FALSE(clip.Load(files.Folder() + "/none.clp"));

    ClipFileData data;
    data.images = NumberedImages(1);
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    // Changes just the case of the first letter, so the magic has to match exactly.
    bytes[0] = 'Z';
    EXPECT_FALSE(clip.Load(files.WriteBytes(bytes)));
    EXPECT_TRUE(clip.frames.empty());
}

TEST(ClipLoad, WithoutSequencesEveryImageIsAPlainFrame) {
    ClipFiles files;
    ClipFileData data;
    data.images = {SolidImage(3, 2, 0x102030), SolidImage(5, 1, 0x405060), SolidImage(2, 4, 0x708090)};
    SetPixel(data.images[1], 0, 0, 0xABCDEF);
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(data)));

    ASSERT_EQ(clip.frameCount, 3);
    // Width and height are separate maxima over the images: 5 comes from the second image and 4
    // from the third, though no image is 5 x 4.
    EXPECT_EQ(clip.width, 5);
    EXPECT_EQ(clip.height, 4);
    EXPECT_EQ(clip.layers[0], clip.frames[0].get());
    for (const auto& frame : clip.frames) {
        EXPECT_EQ(frame->xOffset, 0);
        EXPECT_EQ(frame->yOffset, 0);
        EXPECT_EQ(frame->frameCommand, OClip::kAdvance);
    }
    // A plain frame takes its top-left pixel as the transparent colour. The second image shows
    // that it is this pixel and not the ground, 0x405060, that counts.
    EXPECT_EQ(clip.frames[0]->GetTransparentColour(), 0x102030);
    EXPECT_EQ(clip.frames[1]->GetTransparentColour(), 0xABCDEF);
}

TEST(ClipLoad, PixelsAndMaskRowsArriveTopRowFirst) {
    ClipFiles files;
    ClipFileImage image = SolidImage(2, 2, 0, 5);
    SetPixel(image, 1, 0, 0x112233);  // top row in the file
    SetPixel(image, 0, 1, 0x445566);
    // The mask runs along the rows, so in an image two pixels wide the entry at index 2 belongs to
    // x 0, y 1.
    image.mask = {0, 10, 20, 255};
    ClipFileImage unmasked = SolidImage(1, 1, 0, 7);
    ClipFileData data;
    data.images = {image, unmasked};
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(data)));

    OBitmap& first = *clip.frames[0];
    EXPECT_EQ(first.GetPixel(1, 0), 0x112233);
    EXPECT_EQ(first.GetPixel(0, 1), 0x445566);
    ASSERT_TRUE(first.HasMask());
    EXPECT_EQ(first.MaskAt(0, 0), 0);
    EXPECT_EQ(first.MaskAt(1, 0), 10);
    EXPECT_EQ(first.MaskAt(0, 1), 20);
    EXPECT_EQ(first.MaskAt(1, 1), 255);
    EXPECT_FALSE(clip.frames[1]->HasMask());
}

TEST(ClipLoad, MaskFormatsAreFourToSix) {
    ClipFiles files;
    for (int format : {3, 4, 5, 6, 7}) {
        ClipFileData data;
        data.images = {SolidImage(2, 1, 0x010203, format)};
        OClip clip;
        // Formats 3 and 7 load as well; a format outside four to six means an image without a
        // mask, not a failure.
        ASSERT_TRUE(clip.Load(files.Write(data))) << format;
        EXPECT_EQ(clip.frames[0]->HasMask(), format >= 4 && format <= 6) << format;
    }
}

TEST(ClipLoad, OneSequenceGivesTheClipItsFrames) {
    ClipFiles files;
    ClipFileFrame moved = Frame(1, OClip::kGoTo, 7, -1);
    moved.xOffset = -4;
    moved.yOffset = 9;
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(OneSequence(NumberedImages(2), {moved, Frame(0, OClip::kStop)}))));

    ASSERT_EQ(clip.frameCount, 2);
    EXPECT_EQ(clip.subClipCount, 0);
    // The first frame names image 1, whose colour is 2, so the frames follow the order of the
    // sequence and not that of the images.
    EXPECT_EQ(Shown(clip), 2);
    EXPECT_EQ(clip.frames[0]->xOffset, -4);
    EXPECT_EQ(clip.frames[0]->yOffset, 9);
    EXPECT_EQ(clip.frames[0]->frameCommand, OClip::kGoTo);
    EXPECT_EQ(clip.frames[0]->argument1, 7);
    EXPECT_EQ(clip.frames[0]->argument2, -1);
    EXPECT_EQ(clip.frames[1]->frameCommand, OClip::kStop);
}

TEST(ClipLoad, SeveralSequencesBecomeSubClips) {
    ClipFiles files;
    ClipFileData data;
    data.images = {SolidImage(2, 2, 1), SolidImage(6, 1, 2), SolidImage(1, 5, 3)};
    data.sequences = {{Frame(0)}, {Frame(1), Frame(0)}, {Frame(2)}};
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(data)));

    ASSERT_EQ(clip.subClipCount, 3);
    // With several sequences the frames live in the sub-clips and the parent has none of its own.
    // Its size still covers them all: width 6 from one image, height 5 from another.
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_EQ(clip.subClips[1]->frameCount, 2);
    EXPECT_EQ(clip.subClips[1]->parentClip, &clip);
    EXPECT_EQ(clip.width, 6);
    EXPECT_EQ(clip.height, 5);

    // The first argument is the frame, the second the sub-clip. The parent's frameCount then
    // follows the selected sub-clip, as the checks below show.
    clip.SetFrame(0, 2);
    EXPECT_EQ(clip.subClip, 2);
    EXPECT_EQ(Shown(clip), 3);
    clip.SetFrame(1, 1);
    EXPECT_EQ(Shown(clip), 1);
    EXPECT_EQ(clip.frameCount, 2);
    // There is no sub-clip 7, so the selection falls back to sub-clip 0 instead of keeping
    // sub-clip 1 or reading past the end.
    clip.SetFrame(0, 7);
    EXPECT_EQ(clip.subClip, 0);
    EXPECT_EQ(Shown(clip), 1);
    EXPECT_EQ(clip.frameCount, 1);
}

TEST(ClipLoad, ANegativeSequenceCountLoadsNothingAndSucceeds) {
    ClipFiles files;
    ClipFileData data;
    data.images = NumberedImages(2);
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    // Offset 16 holds the sequence count. Zero there would turn both images into plain frames; a
    // negative count gives neither frames nor sub-clips, yet the load reports success.
    PutIntAt(bytes, 16, -3);
    OClip clip;
    EXPECT_TRUE(clip.Load(files.WriteBytes(bytes)));
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_TRUE(clip.subClips.empty());
}

TEST(ClipLoad, FramesNamingOneImageSharePixelsButNotPlacement) {
    ClipFiles files;
    ClipFileFrame first = Frame(0, OClip::kAdvance);
    first.xOffset = 3;
    ClipFileFrame second = Frame(0, OClip::kEvent, 4, 5);
    second.xOffset = -8;
    second.yOffset = 2;
    second.transparentColour = -2;
    OClip clip;
    // Image 1 is named by no frame.
    ASSERT_TRUE(clip.Load(files.Write(OneSequence(NumberedImages(2), {first, second}))));

    ASSERT_EQ(clip.frameCount, 2);
    // Both frames point at the same pixel store, so a change to the pixels through one would show
    // in the other. Offsets, command, arguments and transparent colour are kept per frame.
    EXPECT_EQ(clip.frames[0]->store, clip.frames[1]->store);
    EXPECT_EQ(clip.frames[0]->xOffset, 3);
    EXPECT_EQ(clip.frames[1]->xOffset, -8);
    EXPECT_EQ(clip.frames[1]->yOffset, 2);
    EXPECT_EQ(clip.frames[0]->GetTransparentColour(), 1);
    EXPECT_EQ(clip.frames[1]->GetTransparentColour(), -2);
    EXPECT_EQ(clip.frames[0]->frameCommand, OClip::kAdvance);
    EXPECT_EQ(clip.frames[1]->frameCommand, OClip::kEvent);
    EXPECT_EQ(clip.frames[1]->argument2, 5);
}

// Recorded colour -> the frame's transparent colour, for an image whose
// top-left pixel is 0x00FF00 on a 0x0000FF ground.
TEST(ClipLoad, TransparentColourRules) {
    struct Case {
        int recorded;
        int expected;
    };
    const Case cases[] = {
        {-1, 0x00FF00},         // top-left pixel
        {0x1000000, 0x00FF00},  // above 24 bits: top-left pixel
        {0x7FFFFFFF, 0x00FF00},
        {0x0000FF, 0x0000FF},  // as given
        {0, 0},
        {-2, -2},  // no transparent colour
    };
    ClipFiles files;
    for (const Case& c : cases) {
        // The top-left pixel differs from its neighbour so that the two rules can be told apart:
        // 0x0000FF can come just from the recorded value, 0x00FF00 just from the pixel.
        ClipFileImage image = SolidImage(2, 1, 0x0000FF);
        SetPixel(image, 0, 0, 0x00FF00);
        ClipFileFrame frame = Frame(0);
        frame.transparentColour = c.recorded;
        OClip clip;
        ASSERT_TRUE(clip.Load(files.Write(OneSequence({image}, {frame}))));
        EXPECT_EQ(clip.frames[0]->GetTransparentColour(), c.expected) << c.recorded;
    }
}

TEST(ClipLoad, WithNoTransparentColourEveryPixelIsDrawn) {
    ClipFiles files;
    ClipFileImage image = SolidImage(2, 1, 0x00FF00);
    ClipFileFrame frame = Frame(0);
    // The image has a single colour, so under the top-left rule the whole of it would be
    // transparent and nothing would be drawn. With -2 both pixels must arrive.
    frame.transparentColour = -2;
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(OneSequence({image}, {frame}))));
    OBitmap target(2, 1);
    target.Draw(clip.frames[0].get(), 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), 0x00FF00);
    EXPECT_EQ(target.GetPixel(1, 0), 0x00FF00);
}

TEST(ClipLoad, AnImageIndexOutsideTheImagesFails) {
    ClipFiles files;
    // Two images allow the indices 0 and 1, so these are the nearest wrong values on either side.
    // The good frame before the bad one is already attached when the load fails.
    for (int index : {-1, 2}) {
        OClip clip;
        EXPECT_FALSE(clip.Load(files.Write(OneSequence(NumberedImages(2), {Frame(0), Frame(index)})))) << index;
        EXPECT_EQ(clip.frameCount, 1) << "frames attached before the failure stay";
    }
}

// Damaged sizes are turned down before anything is allocated.
TEST(ClipLoad, RejectsImageSidesOutsideOneTo4096) {
    ClipFiles files;
    const std::pair<int, int> damaged[] = {{0, 1}, {1, 0}, {-1, 1}, {1, -5}, {4097, 1}, {1, 4097}};
    for (auto [width, height] : damaged) {
        ClipFileData data;
        // No image can be built with a negative side, so the pixels are made for sides of at least
        // 0 and the damaged sides are put in afterwards.
        data.images = {SolidImage(width > 0 ? width : 0, height > 0 ? height : 0, 0)};
        data.images[0].width = width;
        data.images[0].height = height;
        OClip clip;
        EXPECT_FALSE(clip.Load(files.Write(data))) << width << " x " << height;
    }
    ClipFileData largest;
    // Each side is taken to its limit in an image of its own, which needs 12,288 bytes of pixels;
    // a single 4096 x 4096 image would need 50,331,648.
    largest.images = {SolidImage(4096, 1, 0x123456), SolidImage(1, 4096, 0x654321)};
    OClip clip;
    ASSERT_TRUE(clip.Load(files.Write(largest)));
    EXPECT_EQ(clip.width, 4096);
    EXPECT_EQ(clip.height, 4096);
}

TEST(ClipLoad, AHeaderClaimingMoreThanTheFileHoldsFails) {
    ClipFiles files;
    ClipFileData data;
    data.images = {SolidImage(1, 1, 0)};
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    // Offsets 28 and 32 are the first image's width and height. Both new values are within the
    // allowed sides, so the load has to fail because the pixels are not there: the file holds
    // three bytes of them.
    PutIntAt(bytes, 28, 4096);
    PutIntAt(bytes, 32, 4096);
    OClip clip;
    EXPECT_FALSE(clip.Load(files.WriteBytes(bytes)));
}

// Every cut of a file, at each part of its layout, is a failed load that
// keeps only the frames attached before the cut.
TEST(ClipLoad, ShortReadsFailAnywhere) {
    ClipFileData data;
    data.images = {SolidImage(2, 2, 0x111111, 4), SolidImage(1, 1, 0x222222)};
    data.sequences = {{Frame(0), Frame(1)}, {Frame(1)}};
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    // header 28, image 0: 12 + 12 + 4, image 1: 12 + 3, sequence 0: 4 + 2 * 28
    const std::size_t imagesEnd = 28 + 28 + 15;
    // The images end at byte 71 and the first sequence at 131, of 163 bytes in all.
    const std::size_t firstSequenceEnd = imagesEnd + 4 + 56;
    ASSERT_EQ(bytes.size(), firstSequenceEnd + 4 + 28);
    ClipFiles files;
    // Stops one byte short of the full length, since the complete file must load; that is checked
    // after the loop.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + size);
        OClip clip;
        EXPECT_FALSE(clip.Load(files.WriteBytes(cut))) << size;
        // Loads the same cut into the same clip again, so the checks below look at what the load
        // from memory left behind.
        EXPECT_FALSE(clip.LoadFromMemory(cut.data(), cut.size())) << size;
        if (size >= firstSequenceEnd) {
            // The second sub-clip exists once its frame count has been read.
            ASSERT_EQ(clip.subClipCount, size >= firstSequenceEnd + 4 ? 2 : 1) << size;
            EXPECT_EQ(clip.subClips[0]->frameCount, 2) << size;
        }
    }
    OClip whole;
    EXPECT_TRUE(whole.Load(files.WriteBytes(bytes)));
}

TEST(ClipLoad, MemoryAndFileLoadAlike) {
    ClipFiles files;
    ClipFileData data;
    data.images = {SolidImage(3, 2, 0x123456, 6), SolidImage(1, 1, 0x654321)};
    data.sequences = {{Frame(0, OClip::kStop)}, {Frame(1), Frame(0, OClip::kDie)}};
    std::vector<std::uint8_t> bytes = EncodeClipFile(data);
    OClip fromFile, fromMemory;
    ASSERT_TRUE(fromFile.Load(files.Write(data)));
    ASSERT_TRUE(fromMemory.LoadFromMemory(bytes.data(), bytes.size()));
    // Stops the test if the counts differ, because the loops below index both clips by the counts
    // of the first.
    ASSERT_EQ(fromMemory.subClipCount, fromFile.subClipCount);
    for (int s = 0; s < fromFile.subClipCount; ++s) {
        const OClip& a = *fromFile.subClips[s];
        const OClip& b = *fromMemory.subClips[s];
        ASSERT_EQ(a.frameCount, b.frameCount);
        for (int f = 0; f < a.frameCount; ++f) {
            EXPECT_EQ(a.frames[f]->GetPixel(0, 0), b.frames[f]->GetPixel(0, 0));
            EXPECT_EQ(a.frames[f]->frameCommand, b.frames[f]->frameCommand);
            EXPECT_EQ(a.frames[f]->HasMask(), b.frames[f]->HasMask());
        }
    }
}

TEST(ClipLoad, ALoadResetsThePreviousState) {
    ClipFiles files;
    ClipFileData data;
    data.images = NumberedImages(2);
    std::string path = files.Write(data);
    OClip clip;
    ASSERT_TRUE(clip.Load(path));
    // Moves each of these away from the value a fresh load gives, so that a field the second load
    // forgot to reset would show.
    clip.SetPosition(100, 50, 3);
    clip.vx = 2;
    clip.visible = false;
    clip.stopped = true;
    clip.lifetime = 500;
    clip.SetFrame(1);
    ASSERT_TRUE(clip.Load(path));
    EXPECT_EQ(clip.x, 0);
    EXPECT_EQ(clip.y, 0);
    EXPECT_EQ(clip.depth, 0);
    EXPECT_EQ(clip.vx, 0);
    EXPECT_TRUE(clip.visible);
    EXPECT_FALSE(clip.stopped);
    EXPECT_EQ(clip.lifetime, -1);
    EXPECT_EQ(clip.frame, 0);
    EXPECT_EQ(clip.frameCount, 2);
}

// What a file may ask for is bounded far above the game's own files: the
// frame records of all sequences together, the sequences, and the file's
// bytes. At each limit the file loads; one more and it is refused before the
// loader spends time or memory on it (the crafted files that once took
// seconds and hundreds of megabytes: 370,000 frames sharing one image, and
// two thousand million empty sequences).
TEST(ClipLoad, FramesSequencesAndBytesAreBounded) {
    ClipFiles files;
    OClip clip;
    const ClipFileImage pixel = SolidImage(1, 1, 0x102030);
    // The frames are default records, and they all name the one image, so the file grows by just
    // 28 bytes a frame.
    auto framesInOne = [&](int frames) { return OneSequence({pixel}, std::vector<ClipFileFrame>(frames)); };
    auto sequencesOf = [&](int sequences) {
        ClipFileData data;
        data.images = {pixel};
        data.sequences.assign(sequences, {ClipFileFrame{}});
        return data;
    };
    ASSERT_TRUE(clip.Load(files.Write(framesInOne(kMaxClipFrames))));
    EXPECT_EQ(clip.frameCount, kMaxClipFrames);
    EXPECT_FALSE(clip.Load(files.Write(framesInOne(kMaxClipFrames + 1))));
    EXPECT_TRUE(clip.frames.empty()) << "refused before any frame was made";

    ClipFileData split = sequencesOf(2);  // the limit counts every sequence's frames
    // Neither sequence is over the limit alone; together they pass it by one. With a limit of 10
    // they would hold 5 and 6 frames.
    split.sequences[0].resize(kMaxClipFrames / 2);
    split.sequences[1].resize(kMaxClipFrames / 2 + 1);
    EXPECT_FALSE(clip.Load(files.Write(split)));
    EXPECT_EQ(clip.subClipCount, 1) << "the second sequence is refused before its sub-clip is made";

    ASSERT_TRUE(clip.Load(files.Write(sequencesOf(kMaxClipSequences))));
    EXPECT_EQ(clip.subClipCount, kMaxClipSequences);
    EXPECT_FALSE(clip.Load(files.Write(sequencesOf(kMaxClipSequences + 1))));
    // The clip held the largest allowed number of sub-clips just before, so zero means that they
    // were cleared and that none was made for the refused file.
    EXPECT_EQ(clip.subClipCount, 0);

    // The header of a file of empty sequences, the count at its largest.
    std::vector<std::uint8_t> endless = EncodeClipFile(sequencesOf(2));
    PutIntAt(endless, 16, 0x7FFFFFFF);
    EXPECT_FALSE(clip.Load(files.WriteBytes(endless)));

    // A file larger than the byte limit is refused unread (a sparse file
    // takes no disk space); so is a device that never ends.
    const std::string large = files.Write(framesInOne(1), "large.clp");
    // The front of the file is still a well-formed clip, so its magic and counts give no reason to
    // refuse it.
    std::filesystem::resize_file(large, kMaxClipFileBytes + 1);
    EXPECT_FALSE(clip.Load(large));
    EXPECT_FALSE(clip.Load("/dev/zero"));
}
