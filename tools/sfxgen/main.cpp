// Writes the game's sound effects as WAV files into the folder named on the command line.
#include "Pcm.hpp"
#include "Presets.hpp"
#include "Voice.hpp"
#include "WavWriter.hpp"

#include <filesystem>
#include <iostream>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "kelvarin_sfxgen") << " <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    // A folder that already exists is no error, and a failure lands in the error code instead of
    // being thrown.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot create " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    // The returned vector lives until the loop ends, so the reference a Voice keeps to its preset
    // stays valid. The first failed write ends the run; files written before it stay.
    for (const sfx::Preset& preset : sfx::gamePresets()) {
        const std::filesystem::path file = folder / (preset.name + ".wav");
        if (!sfx::writeWav(file.string(), sfx::renderPcm(preset), sfx::SampleRate)) {
            std::cerr << "cannot write " << file.string() << '\n';
            return 1;
        }
    }
    return 0;
}
