/*
 * Bundles the Win32 video, text and audio backends into one Platform and converts between Latin-1
 * and wide strings by character code.
 */
#include "platform/win32/win32_backends.h"

namespace plat {

Platform MakeSystemPlatform() { return {MakeWin32Video(), MakeWin32Text(), MakeWin32Audio()}; }

std::wstring WideFromLatin1(std::string_view latin1) {
    std::wstring wide;
    wide.reserve(latin1.size());
    // Widened through unsigned char: where char is signed, 0xE9 would otherwise become 0xFFE9
    // instead of U+00E9.
    for (const char c : latin1) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}

std::string Latin1FromWide(const wchar_t* wide, std::size_t maxLength) {
    std::string latin1;
    for (std::size_t i = 0; i < maxLength && wide[i] != 0; ++i)
        if (wide[i] <= 0xFF) latin1 += static_cast<char>(wide[i]);
    return latin1;
}

}  // namespace plat
