#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

class OClip;

// What a clip file may ask for. The game's own files stay far below (the
// largest is about 1 MiB, no clip has more than 60 frames or 10 sequences); beyond these a file is damaged or hostile and is
// refused before it costs time or memory. Within them a load allocates at
// most about one and a half times the file's bytes for pictures plus some
// 2 KiB per frame, well under 100 MiB, and takes well under a second.
inline constexpr std::size_t kMaxClipFileBytes = std::size_t{32} << 20;  // 32 MiB
inline constexpr int kMaxClipSequences = 1000;
inline constexpr int kMaxClipFrames = 10000;  // frame records of all sequences together

// Reads the bytes of a clip file from an open file or from memory, and knows
// how many bytes are left, so that the loader can turn down a header that
// claims more than the file holds before it allocates anything. A file
// larger than kMaxClipFileBytes leaves nothing to read; a stream whose length
// cannot be told gives at most that many bytes.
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
