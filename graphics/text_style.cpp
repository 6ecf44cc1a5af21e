/*
 * Builds a style by overriding the defaults of a fresh record.
 */
#include "graphics/text_style.h"

#include <cstring>

TextStyle TextStyle::Make(int textColour, int backgroundColour, int flags, int size, const char* faceName) {
    TextStyle style;
    style.textColour = textColour;
    if (backgroundColour != 0) style.backgroundColour = backgroundColour;
    style.flags = flags;
    if (size != 0) style.size = size;
    if (faceName) {
        std::strncpy(style.faceName, faceName, sizeof style.faceName - 1);
        // strncpy adds no terminator when the name has 31 or more characters.
        style.faceName[sizeof style.faceName - 1] = '\0';
    }
    return style;
}
