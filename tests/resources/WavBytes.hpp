#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// WAV files built in memory, chunk by chunk, with any sizes they claim: honest ones and the lies
// the sound checks must refuse.
namespace wavbytes {
constexpr std::uint32_t SampleRate = 44100;
constexpr std::uint16_t SampleBits = 16;
constexpr std::size_t ToneSamples = 100;

void putLittleEndian(std::string& out, std::uint64_t value, int bytes);
// An id, the size it claims, then its body as given, whatever the claim.
std::string chunk(const char* id, std::uint32_t claimedBytes, const std::string& body);
// 16-bit PCM at 44.1 kHz.
std::string formatChunk(std::uint16_t channels = 1);
std::string samples(std::size_t count);
// ToneSamples samples, under the size given.
std::string dataChunk(std::uint32_t claimedBytes);
// The byte count of dataChunk's samples.
std::uint32_t honestDataBytes();
// "RIFF", the true size of the rest, "WAVE" and the chunks.
std::string wav(const std::vector<std::string>& chunks);
} // namespace wavbytes
