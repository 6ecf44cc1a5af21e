#pragma once
#include <string>

class OBitmap;

// Writes the bitmap as an 8-bit RGB PNG. False when the file cannot be written.
bool WritePng(const std::string& path, const OBitmap& bitmap);
