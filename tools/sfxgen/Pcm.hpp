#pragma once

#include "Preset.hpp"

#include <cstdint>
#include <vector>

namespace sfx {

// Renders a preset and scales it so its loudest sample sits at the preset's peak, as 16-bit
// samples at the voice's sample rate.
std::vector<std::int16_t> renderPcm(const Preset& preset);

} // namespace sfx
