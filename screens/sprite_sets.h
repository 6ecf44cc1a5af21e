#pragma once

// The atoms' sprite sets: each picture (stored on black and on white) scaled
// to the sizes 1 .. 69 pixels, frame k centred in a 70 x 70 box (CSprite).
// qfassets precomputes them with these same values beside the pictures.
inline constexpr int kSpriteSetCount = 7;
inline constexpr const char* kSpriteFiles[kSpriteSetCount] = {"clp/1.clp", "clp/2.clp", "clp/3.clp", "clp/4.clp",
                                                              "clp/5.clp", "clp/6.clp", "clp/7.clp"};
inline constexpr int kSpriteSmallestSize = 1;  // frame 0 of a sprite set is 1 pixel wide (drawn at 8)
inline constexpr int kSpriteSizeStep = 1;
