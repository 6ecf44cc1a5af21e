#include "tools/assets/assets.h"
void MakeButtons(AssetFiles&) {}
