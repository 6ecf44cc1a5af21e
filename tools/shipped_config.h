#pragma once
#include <string_view>

#include "data/config.h"
#include "game/field_config.h"

// The readable resource configuration, assets/quarkfall_cfg.txt, compiled
// into the programs that link the build's `shipped_config` library: the asset
// generator, which encrypts it into quarkfall.cfg, and the benchmarks and
// fuzz targets, which measure and probe the game on the values it ships with.
extern const std::string_view kResourceConfigSource;

// The field configuration the game reads from that text.
inline CFieldConfig ShippedFieldConfig() {
    OConfig store;
    store.Parse(kResourceConfigSource);
    return ReadFieldConfig(store);
}
