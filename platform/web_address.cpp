/*
 * Tests an address in order of scheme, length and bytes, and refuses it at the first failure.
 */
#include "platform/web_address.h"

#include <cctype>

namespace plat {

namespace {

// Only `text` is lowercased, so `prefix` must be given in lower case to match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(address, "http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(address, "https://"))
        schemeLength = 8;
    else
        return false;
    if (address.size() == schemeLength) return false;
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        // Leaves 0x21 to 0x7E: 0x20 is the space, 0x7F is DEL.
        if (c <= 0x20 || c >= 0x7F) return false;
    }
    return true;
}

}  // namespace plat
