#pragma once

#include <SFML/Audio/Sound.hpp>

#include <cstddef>
#include <string>

// One sound per file path, loaded on first use, at the global volume, silent while muted.
// Returns null when the machine has no audio device: sounds are then registered but never
// created, so OpenAL is not called for every effect.
sf::Sound* getSound(const std::string& path);
void playSound(const std::string& path);
void setSoundVolume(int volume);
int soundVolume();
void setSoundMuted(bool muted);
bool soundMuted();
bool soundRegistered(const std::string& path);
std::size_t soundCount();
// Destroys every sound, then every buffer.
void clearSounds();

// Whether an audio device could be opened; probed once.
bool audioAvailable();
