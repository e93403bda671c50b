#include "resources/WavCheck.hpp"

#include <SFML/Audio/InputSoundFile.hpp>

#include <cstring>

namespace wavcheck {
namespace {
constexpr const char* NotReadable = "SFML cannot read it as a sound";
constexpr const char* SamplesUnreadable = "SFML cannot read its samples";

// "RIFF", the size of the rest, "WAVE"; then chunks, each an id and a size before its bytes.
constexpr std::size_t RiffHeaderBytes = 12;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t ChunkIdBytes = 4;
constexpr std::size_t RiffFormOffset = 8;
constexpr unsigned BitsPerByte = 8;

bool bytesAre(const char* bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes + at, id, ChunkIdBytes) == 0;
}

std::uint32_t littleEndian32(const char* bytes, std::size_t at) {
    // equivalent: four shifts push any start value out -- mull-ignore-next: cxx_init_const
    std::uint32_t value = 0;
    for (std::size_t i = sizeof(value); i-- > 0;) {
        value = (value << BitsPerByte) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}
} // namespace

// SFML's WAV reader sizes its samples from the first "data" chunk's size before reading one, and
// divides that size by the sample width of an earlier "fmt " chunk. Walks the chunks as it does
// (one after another, no padding byte after an odd-sized chunk) and names the first that claims
// more bytes than the file holds, or a data chunk with no format before it.
std::string wavFailure(const char* bytes, std::size_t size) {
    // equivalent: the RIFF header alone holds no chunk either -- mull-ignore-next: cxx_lt_to_le
    if (size < RiffHeaderBytes || !bytesAre(bytes, 0, "RIFF") ||
        !bytesAre(bytes, RiffFormOffset, "WAVE")) {
        return {};
    }
    // one-name: WavCheck.RefusesWhatLiesAndLetsSfmlReadTheRest/SamplesBeforeTheirFormat -- mull-ignore-next: cxx_init_const
    bool formatSeen = false;
    for (std::size_t at = RiffHeaderBytes; size - at >= ChunkHeaderBytes;) {
        const std::size_t start = at + ChunkHeaderBytes;
        const std::uint32_t claimed = littleEndian32(bytes, at + ChunkIdBytes);
        if (claimed > size - start) {
            return "the chunk at byte " + std::to_string(at) + " claims " +
                   std::to_string(claimed) + " bytes, only " + std::to_string(size - start) +
                   " follow";
        }
        if (bytesAre(bytes, at, "data")) {
            return formatSeen ? std::string() : "its samples come before their format";
        }
        formatSeen = formatSeen || bytesAre(bytes, at, "fmt ");
        at = start + claimed;
    }
    return {};
}

std::string sampleCountFailure(std::uint64_t sampleCount) {
    if (sampleCount <= MaxSoundSamples) {
        return {};
    }
    return "its header announces " + std::to_string(sampleCount) + " samples, more than the " +
           std::to_string(MaxSoundSamples) + " a sound may have";
}
std::string loadChecked(sf::SoundBuffer& buffer, const char* bytes, std::size_t size) {
    std::string failure = wavFailure(bytes, size);
    if (!failure.empty()) {
        return failure;
    }
    // Reads the header only.
    sf::InputSoundFile header;
    if (!header.openFromMemory(bytes, size)) {
        return NotReadable;
    }
    failure = sampleCountFailure(header.getSampleCount());
    if (!failure.empty()) {
        return failure;
    }
    if (!buffer.loadFromMemory(bytes, size)) {
        // SFML keeps the samples it read even when OpenAL refused them.
        buffer = sf::SoundBuffer();
        return SamplesUnreadable;
    }
    return {};
}
} // namespace wavcheck
