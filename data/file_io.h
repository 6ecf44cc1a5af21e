#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The most a whole-file read takes by default: 16 MiB. The game's own files
// are far smaller (the resource configuration and a settings file with a
// saved field are a few kilobytes, the largest wave file some hundreds), so
// a larger file is damaged or hostile, and a device such as /dev/zero is
// refused after this many bytes instead of filling the memory.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{16} << 20;

// How a whole-file read ended.
enum class FileRead {
    kRead,        // every byte is in `bytes`
    kMissing,     // no file of that name
    kUnreadable,  // it exists but cannot be opened or read (a folder, no permission)
    kTooLarge,    // it holds more than the limit; nothing more than limit + 1 bytes was read
};

// Reads every byte of a file, at most `limit` of them. `bytes` is changed
// only when the result is kRead.
FileRead ReadFileBounded(const std::string& path, std::string& bytes, std::size_t limit = kMaxWholeFileBytes);

// ReadFileBounded's kRead as a flag.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit = kMaxWholeFileBytes);

// The file a path names once symbolic links are followed (a relative link
// target counts from the link's folder). The path itself when it is no link,
// or when the links go round in a loop or more than 40 deep.
std::string FollowLinks(const std::string& path);

// Replaces the file at `path` with `bytes` so that it never exists half
// written, survives a power cut once the call returned true, and is never a
// mix of two saves running at once:
//
//   1. removes the temporary files that killed saves of the same file left
//      in its folder (only names of the form below whose process has ended);
//   2. writes the bytes to a new temporary file of its own beside the target,
//      "<file name>.qfsave-<process id>-<6 letters or digits>", checking
//      every write, and flushes it to the disk;
//   3. renames it over the target and flushes the folder.
//
// A `path` that is a symbolic link is written through: the link stays and
// its target is replaced (the temporary file is made in the target's folder).
//
// False when anything failed, with `reason` (when given) saying what, in the
// system's words ("No space left on device"): before the rename the old file
// is then untouched and the temporary file removed; a folder that cannot be
// flushed after the rename also gives false (the new bytes are in place, but
// may not survive a power cut).
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// True when `entry` is the name of a temporary file that ReplaceFile makes for
// a target named `target` (both bare file names); `ownerId` is then the id of
// the process that made it.
bool IsTemporaryNameFor(std::string_view entry, std::string_view target, long& ownerId);
