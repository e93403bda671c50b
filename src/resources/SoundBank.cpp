#include "resources/SoundBank.hpp"

#include "resources/AssetFile.hpp"
#include "resources/AssetPaths.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include "alc.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int StartVolume = 75;
// SFML holds a sound's samples as 16-bit values: no more of them than the largest sound file
// accepted would fill.
constexpr std::uint64_t MaxSoundSamples = asset::MaxSoundFileBytes / sizeof(sf::Int16);
// "RIFF", the size of the rest, "WAVE"; then chunks, each an id and a size before its bytes.
constexpr std::size_t RiffHeaderBytes = 12;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t ChunkIdBytes = 4;
constexpr std::size_t RiffFormOffset = 8;

struct Bank {
    std::map<std::string, std::unique_ptr<sf::SoundBuffer>> buffers;
    std::map<std::string, std::unique_ptr<sf::Sound>> sounds;
    int volume = StartVolume;
    bool muted = false;
};

Bank& bank() {
    static Bank instance;
    return instance;
}

bool probeAudioDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        std::cerr << "Kelvarin: no audio device could be opened; the game plays silently."
                  << std::endl;
        return false;
    }
    alcCloseDevice(device);
    return true;
}

bool bytesAre(const std::vector<char>& bytes, std::size_t at, const char* id) {
    return std::memcmp(bytes.data() + at, id, ChunkIdBytes) == 0;
}

std::uint32_t littleEndian32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = sizeof(value); i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// SFML's WAV reader sizes its samples from the first "data" chunk's size before reading one, and
// divides that size by the sample width of an earlier "fmt " chunk. Walks the chunks as it does
// (one after another, no padding) and names the first that claims more bytes than the file holds,
// or a data chunk with no format before it.
std::string wavFailure(const std::vector<char>& bytes) {
    if (bytes.size() < RiffHeaderBytes || !bytesAre(bytes, 0, "RIFF") ||
        !bytesAre(bytes, RiffFormOffset, "WAVE")) {
        return {};
    }
    bool formatSeen = false;
    for (std::size_t at = RiffHeaderBytes; bytes.size() - at >= ChunkHeaderBytes;) {
        const std::size_t start = at + ChunkHeaderBytes;
        const std::uint32_t size = littleEndian32(bytes, at + ChunkIdBytes);
        if (size > bytes.size() - start) {
            return "the chunk at byte " + std::to_string(at) + " claims " + std::to_string(size) +
                   " bytes, only " + std::to_string(bytes.size() - start) + " follow";
        }
        if (bytesAre(bytes, at, "data")) {
            return formatSeen ? std::string() : "its samples come before their format";
        }
        formatSeen = formatSeen || bytesAre(bytes, at, "fmt ");
        at = start + size;
    }
    return {};
}

// Fills the buffer from the file, only once the file has shown that SFML can read it without
// reserving more than a sound ever needs. A file that is refused or fails to load leaves the
// buffer empty: the sound plays silence.
void loadSound(sf::SoundBuffer& buffer, const std::string& path) {
    const AssetFile file = readAssetFile(path, asset::MaxSoundFileBytes);
    std::string failure = file.ok() ? wavFailure(file.bytes) : file.failure;
    if (failure.empty()) {
        // Reads the header only; SFML says itself why a file it cannot read fails.
        sf::InputSoundFile header;
        if (!header.openFromMemory(file.bytes.data(), file.bytes.size())) {
            return;
        }
        if (header.getSampleCount() > MaxSoundSamples) {
            failure = "its header announces " + std::to_string(header.getSampleCount()) +
                      " samples, more than the " + std::to_string(MaxSoundSamples) +
                      " a sound may have";
        }
    }
    if (!failure.empty()) {
        sf::err() << "Failed to load sound file \"" << path << "\" (" << failure << ")"
                  << std::endl;
        return;
    }
    buffer.loadFromMemory(file.bytes.data(), file.bytes.size());
}
} // namespace

bool audioAvailable() {
    static const bool available = probeAudioDevice();
    return available;
}

sf::Sound* getSound(const std::string& path) {
    Bank& b = bank();
    const auto found = b.sounds.find(path);
    if (found != b.sounds.end()) {
        return found->second.get();
    }
    if (!audioAvailable()) {
        b.buffers[path] = nullptr;
        return (b.sounds[path] = nullptr).get();
    }
    auto buffer = std::make_unique<sf::SoundBuffer>();
    loadSound(*buffer, path);
    auto sound = std::make_unique<sf::Sound>(*buffer);
    sound->setVolume(b.volume > 0 ? static_cast<float>(b.volume) : 0.f);
    b.buffers[path] = std::move(buffer);
    return (b.sounds[path] = std::move(sound)).get();
}

void playSound(const std::string& path) {
    sf::Sound* sound = getSound(path);
    if (sound == nullptr || bank().muted) {
        return;
    }
    if (sound->getStatus() != sf::SoundSource::Playing) {
        sound->play();
    }
}

void setSoundVolume(int volume) {
    Bank& b = bank();
    b.volume = volume;
    for (auto& entry : b.sounds) {
        if (entry.second) {
            entry.second->setVolume(static_cast<float>(volume));
        }
    }
}

int soundVolume() {
    return bank().volume;
}

void setSoundMuted(bool muted) {
    bank().muted = muted;
}

bool soundMuted() {
    return bank().muted;
}

bool soundRegistered(const std::string& path) {
    return bank().sounds.count(path) != 0;
}

std::size_t soundCount() {
    return bank().sounds.size();
}

void clearSounds() {
    Bank& b = bank();
    b.sounds.clear();
    b.buffers.clear();
}
