#pragma once
#include <string_view>

// The two data files of the game and the key texts of their containers. The
// key texts are part of the file format: only their first eight characters
// key the cipher, so the two files share one cipher key and differ only in
// the ninth character.

// Tuning constants, made by the asset build from a readable text; read only.
inline constexpr std::string_view kResourceFileName = "quarkfall.cfg";
inline constexpr std::string_view kResourceKeyText = "907315264";

// Options, top-ten tables and the saved game; written by the game.
inline constexpr std::string_view kSettingsFileName = "quarkfall.dat";
inline constexpr std::string_view kSettingsKeyText = "907315265";
