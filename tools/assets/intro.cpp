#include "tools/assets/assets.h"
void MakeIntro(AssetFiles&) {}
