#pragma once
#include <string>
#include <string_view>

// Reads every byte of a file. False when it cannot be opened or read; `bytes`
// is then left as it was.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Replaces the file at `path` with `bytes` so that it never exists half
// written: the bytes go to a temporary file beside it ("<path>.tmp"), every
// write, the flush and the close are checked, and only then is the temporary
// file renamed over the old one. False when anything failed; the old file is
// then untouched and the temporary file removed.
bool ReplaceFile(const std::string& path, std::string_view bytes);
