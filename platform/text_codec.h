#pragma once
#include <string>
#include <string_view>

// The game's text is 8-bit Latin-1; desktop services speak UTF-8.

namespace plat {

std::string Latin1ToUtf8(std::string_view latin1);

// Code points above 255 and malformed sequences are dropped.
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace plat
