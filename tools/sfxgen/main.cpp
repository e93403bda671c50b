// Writes the game's sound effects as WAV files into the folder named on the command line. The
// build names after it the sounds the game plays; a sound without a recipe here, or a recipe for
// no sound of the game, stops the build.
#include "Pcm.hpp"
#include "Presets.hpp"
#include "Voice.hpp"
#include "WavWriter.hpp"

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {
// Whether the recipes make exactly the sounds named, each name said once on the error stream.
bool recipesMatch(const std::vector<sfx::Preset>& presets, const std::set<std::string>& names) {
    std::set<std::string> made;
    for (const sfx::Preset& preset : presets) {
        made.insert(preset.name);
    }
    bool match = true;
    for (const std::string& name : names) {
        if (made.count(name) == 0) {
            std::cerr << "no recipe for the sound " << name << '\n';
            match = false;
        }
    }
    for (const std::string& name : made) {
        if (names.count(name) == 0) {
            std::cerr << "a recipe for " << name << ", which the game does not play\n";
            match = false;
        }
    }
    return match;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "kelvarin_sfxgen")
                  << " <output folder> [<sound name>...]\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const std::vector<sfx::Preset> presets = sfx::gamePresets();
    // Without names, every recipe is written.
    if (argc > 2 && !recipesMatch(presets, std::set<std::string>(argv + 2, argv + argc))) {
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "cannot create " << folder.string() << ": " << error.message() << '\n';
        return 1;
    }
    for (const sfx::Preset& preset : presets) {
        const std::filesystem::path file = folder / (preset.name + ".wav");
        if (!sfx::writeWav(file.string(), sfx::renderPcm(preset), sfx::SampleRate)) {
            std::cerr << "cannot write " << file.string() << '\n';
            return 1;
        }
    }
    return 0;
}
