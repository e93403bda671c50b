// Coverage-guided fuzzing of the sound file checks: the bytes go through the game's own loading
// of a sound's bytes, and whatever passes the checks is loaded by SFML from memory, so a crash or
// an outsized allocation in SFML's readers past the checks shows up here. Built and run by
// tests/fuzz/run.sh.
#include "resources/WavCheck.hpp"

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
    // The game's own sequence of checks and loading, as it loads a sound file's bytes.
    wavcheck::loadChecked(buffer, reinterpret_cast<const char*>(data), size);
    return 0;
}
