#include "resources/SoundBank.hpp"
#include "support/ScratchFolder.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include "alc.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// A short tone written by the test itself into its folder, so the bank is tested apart from the
// game's assets.
std::string writeTone(const ScratchFolder& folder, const std::string& name, float seconds) {
    constexpr unsigned Rate = 44100;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.05));
    }
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, Rate);
    const std::string path = (folder.path() / name).string();
    buffer.saveToFile(path);
    return path;
}

// Before any test changes them (ctest runs every test in a fresh process).
TEST(SoundBankStart, StartsAtVolume75WithSoundOn) {
    EXPECT_EQ(soundVolume(), 75);
    EXPECT_FALSE(soundMuted());
}

struct Bank : public ::testing::Test {
    // The tones of one test, removed after it.
    const ScratchFolder folder{"sounds"};

    void SetUp() override {
        // A fatal failure here skips the test body, so no test runs its checks without audio.
        ASSERT_TRUE(audioAvailable()) << "run with ALSOFT_DRIVERS=null";
        clearSounds();
        setSoundVolume(75);
        setSoundMuted(false);
    }
    void TearDown() override {
        clearSounds();
        setSoundVolume(75);
        setSoundMuted(false);
    }
};

TEST_F(Bank, PlayingSoundIsNotRestartedAndPlaysAgainWhenDone) {
    const std::string path = writeTone(folder, "long.wav", 0.5f);
    playSound(path);
    sf::Sound* sound = getSound(path);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getStatus(), sf::SoundSource::Playing);
    sf::sleep(sf::milliseconds(60));
    const sf::Time offset = sound->getPlayingOffset();
    playSound(path);
    EXPECT_GE(sound->getPlayingOffset(), offset) << "a second play restarted the sound";

    const std::string shortPath = writeTone(folder, "short.wav", 0.02f);
    playSound(shortPath);
    sf::Sound* shortSound = getSound(shortPath);
    for (int i = 0; i < 100 && shortSound->getStatus() == sf::SoundSource::Playing; ++i) {
        sf::sleep(sf::milliseconds(5));
    }
    ASSERT_EQ(shortSound->getStatus(), sf::SoundSource::Stopped);
    playSound(shortPath);
    EXPECT_EQ(shortSound->getStatus(), sf::SoundSource::Playing);
}

TEST_F(Bank, MutedBankRegistersButPlaysNothing) {
    const std::string playing = writeTone(folder, "before.wav", 0.5f);
    playSound(playing);
    setSoundMuted(true);
    const std::string path = writeTone(folder, "muted.wav", 0.5f);
    playSound(path);
    ASSERT_TRUE(soundRegistered(path));
    EXPECT_EQ(getSound(path)->getStatus(), sf::SoundSource::Stopped);
    // A sound already playing when mute came on plays to its end.
    EXPECT_EQ(getSound(playing)->getStatus(), sf::SoundSource::Playing);
}

TEST_F(Bank, VolumeAppliesToEverySoundAndToLaterOnes) {
    const std::string first = writeTone(folder, "v1.wav", 0.05f);
    EXPECT_FLOAT_EQ(getSound(first)->getVolume(), 75.f);
    setSoundVolume(30);
    EXPECT_FLOAT_EQ(getSound(first)->getVolume(), 30.f);
    const std::string second = writeTone(folder, "v2.wav", 0.05f);
    EXPECT_FLOAT_EQ(getSound(second)->getVolume(), 30.f);
    setSoundVolume(0);
    const std::string third = writeTone(folder, "v3.wav", 0.05f);
    EXPECT_FLOAT_EQ(getSound(third)->getVolume(), 0.f);
}

TEST_F(Bank, OneSoundPerPathAndMissingFilesPlaySilence) {
    const std::string path = writeTone(folder, "once.wav", 0.05f);
    sf::Sound* first = getSound(path);
    EXPECT_EQ(getSound(path), first);
    EXPECT_EQ(soundCount(), 1u);

    playSound("Resources/Sounds/does-not-exist.wav");
    EXPECT_TRUE(soundRegistered("Resources/Sounds/does-not-exist.wav"));
    EXPECT_EQ(soundCount(), 2u);

    clearSounds();
    EXPECT_EQ(soundCount(), 0u);
}

// SFML keeps the audio device open while any sound or buffer lives and closes it with the last:
// once the bank is cleared at the end of a run, the device is free for other programs (on
// hardware only one program may hold).
TEST_F(Bank, ClearingLetsGoOfTheAudioDevice) {
    const std::string path = writeTone(folder, "device.wav", 0.05f);
    playSound(path);
    ASSERT_NE(alcGetCurrentContext(), nullptr) << "a sound that plays holds the device";
    clearSounds();
    EXPECT_EQ(alcGetCurrentContext(), nullptr) << "a sound or a buffer outlived the bank";
}
} // namespace
