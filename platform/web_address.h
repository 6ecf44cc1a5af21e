#pragma once
#include <string_view>

namespace plat {

// True for an address the browser may be asked to open: it starts with
// "http://" or "https://" (any letter case), has something after the scheme,
// and holds no spaces, control characters or bytes outside ASCII. Anything
// else (other schemes, local files, text that could be read as options) is
// refused.
bool IsWebAddress(std::string_view address);

}  // namespace plat
