#pragma once
#include <string>
#include <string_view>

// Reads every byte of a file. False when it cannot be opened or read; `bytes`
// is then left as it was.
bool ReadWholeFile(const std::string& path, std::string& bytes);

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
// False when anything failed: before the rename the old file is then
// untouched and the temporary file removed; a folder that cannot be flushed
// after the rename also gives false (the new bytes are in place, but may not
// survive a power cut).
bool ReplaceFile(const std::string& path, std::string_view bytes);

// True when `entry` is the name of a temporary file that ReplaceFile makes for
// a target named `target` (both bare file names); `ownerId` is then the id of
// the process that made it.
bool IsTemporaryNameFor(std::string_view entry, std::string_view target, long& ownerId);
