/*
 * Turns 16-bit samples into the bytes of a mono WAV file and puts them on disk. encodeWav builds
 * the whole file in memory through helpers that append to one buffer, so the order of its calls is
 * the file layout. writeWav then saves that buffer in a single write.
 */
#include "WavWriter.hpp"

#include <fstream>

namespace sfx {
namespace {
constexpr std::uint16_t PcmFormat = 1;
constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 16;
constexpr std::uint16_t BytesPerFrame = Channels * BitsPerSample / 8;
constexpr std::uint32_t FormatChunkSize = 16;
// "WAVE" plus the "fmt " and "data" chunk headers, counted in the RIFF size.
constexpr std::uint32_t HeaderBytesAfterRiff = 4 + (8 + FormatChunkSize) + 8;

void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFu));
    }
}

// The five characters are a four-letter tag plus its terminator, which is not written; a literal
// of another length does not compile.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}
} // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples,
                                    std::uint32_t sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * BytesPerFrame);
    std::vector<std::uint8_t> out;
    out.reserve(8 + HeaderBytesAfterRiff + dataBytes);

    putTag(out, "RIFF");
    // Counts the bytes after this field: 100 samples make 200 data bytes, so 36 + 200 = 236 here
    // and 244 for the file.
    put32(out, HeaderBytesAfterRiff + dataBytes);
    putTag(out, "WAVE");

    putTag(out, "fmt ");
    put32(out, FormatChunkSize);
    put16(out, PcmFormat);
    put16(out, Channels);
    put32(out, sampleRate);
    put32(out, sampleRate * BytesPerFrame);
    put16(out, BytesPerFrame);
    put16(out, BitsPerSample);

    putTag(out, "data");
    put32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        // The cast keeps the bit pattern, so -2 goes out as FE FF.
        put16(out, static_cast<std::uint16_t>(sample));
    }
    return out;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples,
              std::uint32_t sampleRate) {
    const std::vector<std::uint8_t> bytes = encodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // After a failed open the write does nothing and the stream converts to false.
    return static_cast<bool>(file);
}

} // namespace sfx
