#include "tools/assets/assets.h"
void MakeDigits(AssetFiles&) {}
