#include "tools/assets/assets.h"
void MakeDialogArt(AssetFiles&) {}
