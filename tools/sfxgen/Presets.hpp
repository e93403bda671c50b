#pragma once

#include "Preset.hpp"

#include <vector>

namespace sfx {

// A recipe for each of the game's effects, one per file named after the preset; the sounds the
// game plays are named in src/resources/AssetPaths.hpp, which the build reads.
std::vector<Preset> gamePresets();

} // namespace sfx
