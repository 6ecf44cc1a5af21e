#pragma once
#include <string>

namespace plat {

// An installed font file chosen for a face name and style.
struct FontFile {
    std::string path;
    int index = 0;               // face within the file
    bool syntheticBold = false;  // the match is not bold: embolden when drawing
    bool syntheticItalic = false;
};

// Asks fontconfig for the installed face closest to `face` with the wanted
// weight and slant ("Arial" finds a metric-compatible sans face, an unknown
// name still finds the default face). False only when fontconfig finds no
// font file at all.
bool FindFontFile(const std::string& face, bool bold, bool italic, FontFile& out);

}  // namespace plat
