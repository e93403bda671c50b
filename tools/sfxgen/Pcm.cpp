#include "Pcm.hpp"

#include "Voice.hpp"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {
constexpr double FullScale = 32767.0;
// Never louder than -3 dBFS, whatever a preset asks for: room for several effects at once.
constexpr double MaxPeak = 0.708;

double loudest(const std::vector<double>& samples) {
    double peak = 0.0;
    for (const double sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}
} // namespace

std::vector<std::int16_t> renderPcm(const Preset& preset) {
    Voice voice(preset);
    const std::vector<double> samples = voice.render();
    const double peak = loudest(samples);
    const double gain = peak > 0.0 ? std::clamp(preset.peak, 0.0, MaxPeak) * FullScale / peak : 0.0;

    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double sample : samples) {
        pcm.push_back(static_cast<std::int16_t>(std::floor(sample * gain + 0.5)));
    }
    return pcm;
}

} // namespace sfx
