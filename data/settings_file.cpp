/*
 * Moves the world's tuning and the window choice between their structs and an OConfig store, and
 * turns a tuning value into a bar step and back. The writers store numbers as they are given; the
 * checks sit in the readers, so a bad number in the store leaves the default or current value in
 * place.
 */
#include "data/settings_file.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kStepReadSlack = 0.000001;  // a value made from a step reads back as it
}  // namespace

int TuningStep(double value, double lowest, double highest) {
    const double span = highest - lowest;
    if (!(span != 0) || !std::isfinite(span) || !std::isfinite(value)) return 0;
    // Counts quarters of the range and drops the fraction: in a range of 0 to 2, 1.5 gives 4 * 1.5
    // / 2 = 3, and 1.9 gives 3.8, also 3. Without the slack, a quotient rounded to 2.9999999 would
    // show step 2.
    const double step = std::trunc(4 * (value - lowest) / span + kStepReadSlack);
    if (step < 0) return 0;
    if (step > kTuningSteps - 1) return kTuningSteps - 1;
    return static_cast<int>(step);
}

double TuningValue(int step, double lowest, double highest) { return lowest + (highest - lowest) * 0.25 * step; }

void StoreWorldTuning(OConfig& store, const WorldTuning& tuning) {
    store.SetDouble(settings_key::kGravity, tuning.gravity);
    store.SetDouble(settings_key::kSpeedFactor, tuning.speedFactor);
}

namespace {

void ReadWithin(OConfig& store, std::string_view key, double& value, double lowest, double highest) {
    const double read = store.GetDouble(key, value);
    if (store.missing || !std::isfinite(read)) return;
    // std::clamp needs its lower bound first, so the ends are sorted in case the range runs from
    // high to low.
    value = std::clamp(read, std::min(lowest, highest), std::max(lowest, highest));
}

}  // namespace

void ReadWorldTuning(OConfig& store, WorldTuning& tuning, const WorldTuning& lowest, const WorldTuning& highest) {
    ReadWithin(store, settings_key::kGravity, tuning.gravity, lowest.gravity, highest.gravity);
    ReadWithin(store, settings_key::kSpeedFactor, tuning.speedFactor, lowest.speedFactor, highest.speedFactor);
}

void StoreDisplayChoice(OConfig& store, const DisplayChoice& choice) {
    store.SetInt(settings_key::kFullscreen, choice.fullscreen ? 1 : 0);
    if (choice.windowScale > 0) store.SetDouble(settings_key::kWindowScale, choice.windowScale);
}

DisplayChoice ReadDisplayChoice(OConfig& store) {
    DisplayChoice choice;
    choice.fullscreen = store.GetInt(settings_key::kFullscreen, 0) != 0;
    const double scale = store.GetDouble(settings_key::kWindowScale, 0);
    if (!store.missing && std::isfinite(scale) && scale >= 1 && scale <= kLargestWindowScale)
        choice.windowScale = scale;
    return choice;
}
