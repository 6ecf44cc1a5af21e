#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

// The three Win32 services, made separately like the SDL ones, and the one
// text conversion every Windows call with a name or a text needs.
namespace plat {
std::unique_ptr<Video> MakeWin32Video();
std::unique_ptr<TextRasterizer> MakeWin32Text();
std::unique_ptr<Audio> MakeWin32Audio();

// Latin-1 text as UTF-16: every byte is the code point of the same number.
std::wstring WideFromLatin1(std::string_view latin1);
// UTF-16 text as Latin-1: code points above 255 are dropped; the text ends at
// the first zero.
std::string Latin1FromWide(const wchar_t* wide, std::size_t maxLength);
}  // namespace plat
