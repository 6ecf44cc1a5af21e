/*
 * Serves an open file and a memory block through one bounded Read, with remaining_ as the budget
 * that ReadInt also draws on.
 */
#include "graphics/clip_reader.h"

#include <cstring>

ClipReader::ClipReader(std::FILE* file) : file_(file) {
    remaining_ = kMaxClipFileBytes;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        long end = std::ftell(file);
        if (end >= 0)
            remaining_ = static_cast<std::size_t>(end) > kMaxClipFileBytes ? 0 : static_cast<std::size_t>(end);
    }
    std::rewind(file);
}

bool ClipReader::Read(void* destination, std::size_t size) {
    if (size > remaining_) return false;
    if (file_) {
        if (std::fread(destination, 1, size, file_) != size) {
            // After a short read the stream position is unreliable, so every later non-empty read
            // is refused too.
            remaining_ = 0;
            return false;
        }
    } else {
        if (size) std::memcpy(destination, data_, size);
        data_ += size;
    }
    remaining_ -= size;
    return true;
}

int ClipIntAt(const std::uint8_t* bytes) {
    // The top byte is widened first, since shifting 128 or more left by 24 does not fit an int.
    std::uint32_t word = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(word);
}

bool ClipReader::ReadInt(int& value) {
    std::uint8_t bytes[4];
    if (!Read(bytes, sizeof bytes)) return false;
    value = ClipIntAt(bytes);
    return true;
}
