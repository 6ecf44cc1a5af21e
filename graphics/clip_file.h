#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A clip file as plain data, for the tools and tests that make clip files.
// OClip::Load reads what WriteClipFile writes.

struct ClipFileImage {
    int width = 0;
    int height = 0;
    int format = 0;                    // 4, 5 or 6: a transparency mask follows the pixels
    std::vector<std::uint8_t> pixels;  // width * height * 3: blue, green, red, top row first
    std::vector<std::uint8_t> mask;    // width * height, 0 opaque .. 255 transparent; formats 4..6 only
};

struct ClipFileFrame {
    int xOffset = 0;  // relative to the clip position
    int yOffset = 0;
    int image = 0;  // index into the images
    // 0xRRGGBB; -1 or above 0xFFFFFF: the image's top-left pixel; other
    // negatives: none.
    int transparentColour = -1;
    int command = 0;  // OClip::FrameCommand
    int argument1 = 0;
    int argument2 = 0;
};

// No sequences: every image is one frame. One: its frames are the clip's.
// More: each is a sub-clip.
struct ClipFileData {
    std::vector<ClipFileImage> images;
    std::vector<std::vector<ClipFileFrame>> sequences;
};

// False when the data cannot be written as described (pixel or mask sizes
// that do not match the image) or the file cannot be written completely.
bool WriteClipFile(const std::string& path, const ClipFileData& data);

// The file's bytes, for callers that keep them in memory; empty when the
// data does not describe a writable file.
std::vector<std::uint8_t> EncodeClipFile(const ClipFileData& data);
