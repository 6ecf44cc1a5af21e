#pragma once
// Small clip files and a clip that records its hooks, shared by the clip tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "graphics/clip.h"
#include "graphics/clip_file.h"
#include "test_support.h"

namespace clip_fixtures {

// A width x height image of one colour (0xRRGGBB), optionally masked.
inline ClipFileImage SolidImage(int width, int height, int colour, int format = 0) {
    ClipFileImage image;
    image.width = width;
    image.height = height;
    image.format = format;
    for (int i = 0; i < width * height; ++i) {
        image.pixels.push_back(static_cast<std::uint8_t>(colour));
        image.pixels.push_back(static_cast<std::uint8_t>(colour >> 8));
        image.pixels.push_back(static_cast<std::uint8_t>(colour >> 16));
    }
    if (format >= 4 && format <= 6) image.mask.assign(static_cast<std::size_t>(width) * height, 0);
    return image;
}

// Sets pixel (x, y) of a file image, row 0 being the top row.
inline void SetPixel(ClipFileImage& image, int x, int y, int colour) {
    std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    image.pixels[at] = static_cast<std::uint8_t>(colour);
    image.pixels[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    image.pixels[at + 2] = static_cast<std::uint8_t>(colour >> 16);
}

inline ClipFileFrame Frame(int image, int command = OClip::kAdvance, int argument1 = 0, int argument2 = 0) {
    ClipFileFrame frame;
    frame.image = image;
    frame.command = command;
    frame.argument1 = argument1;
    frame.argument2 = argument2;
    return frame;
}

// `count` images of 1 x 1 pixel, colours 1, 2, 3, ... so frames tell apart.
inline std::vector<ClipFileImage> NumberedImages(int count) {
    std::vector<ClipFileImage> images;
    for (int i = 0; i < count; ++i) images.push_back(SolidImage(1, 1, i + 1));
    return images;
}

// Writes clip files into one fresh temporary folder.
class ClipFiles {
public:
    ClipFiles() : folder_(MakeTempDir()) {}
    ~ClipFiles() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ClipFiles(const ClipFiles&) = delete;
    ClipFiles& operator=(const ClipFiles&) = delete;
    std::string Write(const ClipFileData& data, const std::string& name = "test.clp") {
        std::string path = folder_ + "/" + name;
        return WriteClipFile(path, data) ? path : std::string();
    }
    std::string WriteBytes(const std::vector<std::uint8_t>& bytes, const std::string& name = "raw.clp") {
        std::string path = folder_ + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return {};
        // An empty list may have no storage: fwrite must not see its null pointer.
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path;
    }
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

// A clip that records the hooks the animation calls.
// Two sprite sets hold the same frames byte for byte: sizes, places, every
// byte of the pixel store and of the mask, and each frame's colours.
inline void ExpectSameSet(const OClip& a, const OClip& b) {
    ASSERT_EQ(a.frames.size(), b.frames.size());
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const OBitmap& p = *a.frames[i];
        const OBitmap& q = *b.frames[i];
        EXPECT_EQ(p.Width(), q.Width()) << i;
        EXPECT_EQ(p.Height(), q.Height()) << i;
        EXPECT_EQ(p.xOffset, q.xOffset) << i;
        EXPECT_EQ(p.yOffset, q.yOffset) << i;
        EXPECT_EQ(p.transparentColour, q.transparentColour) << i;
        EXPECT_EQ(p.fillColour, q.fillColour) << i;
        EXPECT_EQ(p.extraTransparency, q.extraTransparency) << i;
        EXPECT_TRUE(p.store->pixels == q.store->pixels) << i;
        EXPECT_TRUE(p.store->mask == q.store->mask) << i;
    }
}

class RecordingClip : public OClip {
public:
    std::vector<std::pair<int, int>> events;
    int removals = 0;
    int frameChanges = 0;
    void OnFrameEvent(int argument1, int argument2) override { events.emplace_back(argument1, argument2); }
    void OnRemove() override { ++removals; }
    void OnFrameChanged() override { ++frameChanges; }
};

// The 1 x 1 colour a frame shows, which the numbered images make its number.
inline int Shown(const OClip& clip) {
    return clip.layers.empty() || !clip.layers[0] ? -1 : clip.layers[0]->GetPixel(0, 0);
}

}  // namespace clip_fixtures
