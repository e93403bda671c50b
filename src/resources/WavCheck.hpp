#pragma once

#include "resources/AssetPaths.hpp"

#include <SFML/Audio/SoundBuffer.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

// The checks a sound file passes before SFML reads it. SFML sizes a sound's samples from its
// header before reading one, so a header that claims more than the file holds, or more samples
// than a sound may have, is refused here instead of reserving gigabytes.
namespace wavcheck {
// SFML holds a sound's samples as 16-bit values: no more of them than the largest sound file
// accepted would fill.
constexpr std::uint64_t MaxSoundSamples = asset::MaxSoundFileBytes / sizeof(std::int16_t);

// Empty when the bytes are no RIFF/WAVE file (SFML's other readers, or its refusal, decide) or a
// WAVE file whose chunks SFML can walk; otherwise the reason, in words for the error stream.
std::string wavFailure(const char* bytes, std::size_t size);

// Empty when a header announcing this many samples may be loaded; otherwise the reason.
std::string sampleCountFailure(std::uint64_t sampleCount);

// Fills the buffer from a sound file's bytes, only once they have shown that SFML can read them
// without reserving more than a sound ever needs: the checks above, then SFML's. Empty when the
// sound loaded; otherwise the reason, with the buffer left empty, so the sound plays silence.
std::string loadChecked(sf::SoundBuffer& buffer, const char* bytes, std::size_t size);
} // namespace wavcheck
