#include "data/settings_file.h"

#include <algorithm>
#include <cmath>

void StoreWorldTuning(OConfig& store, const WorldTuning& tuning) {
    store.SetDouble(settings_key::kGravity, tuning.gravity);
    store.SetDouble(settings_key::kSpeedFactor, tuning.speedFactor);
}

namespace {

void ReadWithin(OConfig& store, std::string_view key, double& value, double lowest, double highest) {
    const double read = store.GetDouble(key, value);
    if (store.missing || !std::isfinite(read)) return;
    value = std::clamp(read, std::min(lowest, highest), std::max(lowest, highest));
}

}  // namespace

void ReadWorldTuning(OConfig& store, WorldTuning& tuning, const WorldTuning& lowest, const WorldTuning& highest) {
    ReadWithin(store, settings_key::kGravity, tuning.gravity, lowest.gravity, highest.gravity);
    ReadWithin(store, settings_key::kSpeedFactor, tuning.speedFactor, lowest.speedFactor, highest.speedFactor);
}
