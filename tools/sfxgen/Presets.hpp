#pragma once

#include "Preset.hpp"

#include <vector>

namespace sfx {

// The game's thirteen effects, one per file named after the preset.
std::vector<Preset> gamePresets();

} // namespace sfx
