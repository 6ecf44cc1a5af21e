#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

class OClip;

// Reads the bytes of a clip file from an open file or from memory, and knows
// how many bytes are left, so that the loader can turn down a header that
// claims more than the file holds before it allocates anything.
class ClipReader {
public:
    ClipReader(const std::uint8_t* data, std::size_t size) : data_(data), remaining_(size) {}
    // The file stays owned by the caller.
    explicit ClipReader(std::FILE* file);

    // Reads exactly `size` bytes; false when fewer are left.
    bool Read(void* destination, std::size_t size);
    bool ReadInt(int& value);
    std::size_t Remaining() const { return remaining_; }

private:
    std::FILE* file_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t remaining_ = 0;
};

// A clip file number: 32-bit little-endian signed.
int ClipIntAt(const std::uint8_t* bytes);

// Fills a freshly reset clip from a clip file's bytes. Frames attached before
// a failure stay in the clip.
bool ReadClipFile(OClip& clip, ClipReader& reader);
