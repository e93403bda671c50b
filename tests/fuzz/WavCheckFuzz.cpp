// Coverage-guided fuzzing of the sound file checks: whatever bytes pass them are loaded by SFML
// from memory as the game loads a sound, so a crash or an outsized allocation in SFML's readers
// past the checks shows up here. Built and run by tests/fuzz/run.sh.
#include "resources/WavCheck.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // SFML explains each refusal on its error stream; thousands a second say nothing here.
    sf::err().rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One buffer for the whole run keeps OpenAL's device open between inputs.
    static sf::SoundBuffer buffer;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!wavcheck::wavFailure(bytes, size).empty()) {
        return 0;
    }
    sf::InputSoundFile header;
    if (!header.openFromMemory(bytes, size) ||
        !wavcheck::sampleCountFailure(header.getSampleCount()).empty()) {
        return 0;
    }
    buffer.loadFromMemory(bytes, size);
    return 0;
}
