/*
 * Builds WAV files as byte strings: putLittleEndian writes the numbers, chunk puts a header before
 * a body, and wav wraps finished chunks in the RIFF header. Only the claimed sizes can be false;
 * the bodies are written in full.
 */
#include "resources/WavBytes.hpp"

namespace wavbytes {
namespace {
constexpr std::uint32_t WavePcm = 1;
constexpr unsigned BitsPerByte = 8;
constexpr std::uint64_t ByteMask = 0xFF;
constexpr int SizeBytes = 4;
constexpr int ShortBytes = 2;
// The last of 100 samples is 99 * 300 = 29700, still a positive 16-bit value.
constexpr std::uint64_t ToneStep = 300;
} // namespace

// Lowest byte first: 44100 (0xAC44) in four bytes is 44 AC 00 00. Higher bytes that do not fit are
// dropped.
void putLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (BitsPerByte * i)) & ByteMask));
    }
}

std::string chunk(const char* id, std::uint32_t claimedBytes, const std::string& body) {
    std::string out(id);
    putLittleEndian(out, claimedBytes, SizeBytes);
    return out + body;
}

std::string formatChunk(std::uint16_t channels) {
    // Mono gives 1 * 16 / 8 = 2 bytes per frame, stereo 4.
    const std::uint32_t frameBytes = channels * SampleBits / BitsPerByte;
    std::string body;
    putLittleEndian(body, WavePcm, ShortBytes);
    putLittleEndian(body, channels, ShortBytes);
    putLittleEndian(body, SampleRate, SizeBytes);
    putLittleEndian(body, SampleRate * frameBytes, SizeBytes);
    putLittleEndian(body, frameBytes, ShortBytes);
    putLittleEndian(body, SampleBits, ShortBytes);
    return chunk("fmt ", static_cast<std::uint32_t>(body.size()), body);
}

std::string samples(std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        putLittleEndian(out, i * ToneStep, ShortBytes);
    }
    return out;
}

std::string dataChunk(std::uint32_t claimedBytes) {
    return chunk("data", claimedBytes, samples(ToneSamples));
}

std::uint32_t honestDataBytes() {
    return static_cast<std::uint32_t>(samples(ToneSamples).size());
}

std::string wav(const std::vector<std::string>& chunks) {
    std::string body = "WAVE";
    for (const std::string& c : chunks) {
        body += c;
    }
    // The size includes "WAVE": a mono format chunk (24 bytes) and an honest data chunk (208) give
    // 4 + 24 + 208 = 236.
    return chunk("RIFF", static_cast<std::uint32_t>(body.size()), body);
}
} // namespace wavbytes
