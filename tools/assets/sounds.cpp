#include "tools/assets/assets.h"
void MakeSounds(AssetFiles&) {}
