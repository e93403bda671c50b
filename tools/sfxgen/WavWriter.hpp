#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

// A mono 16-bit PCM WAV file, header written byte by byte in little-endian order.
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples,
                                    std::uint32_t sampleRate);

// Writes the encoded file; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples,
              std::uint32_t sampleRate);

} // namespace sfx
