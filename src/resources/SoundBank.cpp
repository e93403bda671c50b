#include "resources/SoundBank.hpp"

#include "resources/AssetFile.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/WavCheck.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include "alc.h"

#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace {
constexpr int StartVolume = 75;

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

void refuse(const std::string& path, const std::string& failure) {
    sf::err() << "Failed to load sound file \"" << path << "\" (" << failure << ")" << std::endl;
}

// Fills the buffer from the file, only once the file has shown that SFML can read it without
// reserving more than a sound ever needs. A file that is refused or fails to load leaves the
// buffer empty: the sound plays silence. SFML reads the file from memory and so cannot name it:
// its refusals are followed by a line that does.
void loadSound(sf::SoundBuffer& buffer, const std::string& path) {
    const AssetFile file = readAssetFile(path, asset::MaxSoundFileBytes);
    const std::string failure =
        file.ok() ? wavcheck::loadChecked(buffer, file.bytes.data(), file.bytes.size())
                  : file.failure;
    if (!failure.empty()) {
        refuse(path, failure);
    }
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
    // equivalent: at volume 0 either side gives 0 -- mull-ignore-next: cxx_gt_to_ge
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
