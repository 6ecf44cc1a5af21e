#include "tools/assets/assets.h"
void MakeGameFrame(AssetFiles&) {}
