#pragma once

#include <cstddef>

// Every file the game reads, relative to the working directory.
namespace asset {
// The largest file of each kind the game reads. Its own sounds and fonts are well under 1 MB; the
// bounds leave room for a player's longer sound or a large font, while a file that is no asset is
// refused before it is read.
constexpr std::size_t MaxSoundFileBytes = std::size_t{16} * 1024 * 1024;
constexpr std::size_t MaxFontFileBytes = std::size_t{32} * 1024 * 1024;

constexpr const char* FontMain = "Resources/Fonts/Reactor-Sans.ttf";
constexpr const char* FontMono = "Resources/Fonts/VCR_OSD_MONO.ttf";

// Every sound the game plays, listed here alone: the build reads these lines for the files it has
// the sound generator write (one recipe each in tools/sfxgen/Presets.cpp), so each keeps the form
// Resources/Sounds/<name>.wav.
constexpr const char* SoundBeep = "Resources/Sounds/beep.wav";
constexpr const char* SoundBeep2 = "Resources/Sounds/beep2.wav";
constexpr const char* SoundBeep3 = "Resources/Sounds/beep3.wav";
constexpr const char* SoundBoom = "Resources/Sounds/boom.wav";
constexpr const char* SoundCircleWall = "Resources/Sounds/circlewall.wav";
constexpr const char* SoundDing = "Resources/Sounds/ding.wav";
constexpr const char* SoundGameOver = "Resources/Sounds/gameover.wav";
constexpr const char* SoundHit = "Resources/Sounds/hit.wav";
constexpr const char* SoundIntro = "Resources/Sounds/intro.wav";
constexpr const char* SoundIntro1 = "Resources/Sounds/intro1.wav";
constexpr const char* SoundOuch = "Resources/Sounds/ouch.wav";
constexpr const char* SoundPew = "Resources/Sounds/pew2.wav";
constexpr const char* SoundShift = "Resources/Sounds/shift2.wav";
} // namespace asset
