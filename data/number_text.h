#pragma once
#include <string_view>

// Reads a decimal integer the way the C library's atol does: leading white
// space and one sign are skipped, reading stops at the first non-digit, and a
// text without leading digits gives 0. Values beyond the 32-bit range are
// clamped to it instead of overflowing.
int ReadDecimalInt(std::string_view text);
