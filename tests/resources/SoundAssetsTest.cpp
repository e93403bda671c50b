// The game's own assets as the build leaves them in Resources/: the synthesized effects and
// the two fonts. Run from the build folder.
#include "resources/AssetPaths.hpp"
#include "support/ScratchFolder.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
constexpr unsigned SampleRate = 44100;
// -3 dBFS leaves room for several effects at once.
constexpr int MaxPeak = 23198;
// About -21 dBFS (3000 of 32768): an effect whose loudest sample stays below this fails as too
// faint to hear.
constexpr int MinPeak = 3000;

// A file that cannot be opened gives an empty vector rather than an error, so it shows up later as
// a difference in bytes. Binary mode keeps line-end translation from changing what is compared.
std::vector<char> readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every file of a folder, by name, with its bytes.
std::map<std::string, std::vector<char>> readFolder(const fs::path& folder) {
    // A directory is listed in no fixed order; the map sorts by name, so two folders with the same
    // files compare equal however they were listed.
    std::map<std::string, std::vector<char>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return files;
}

// Runs the generator on the folder and waits for it. Only an exit status of 0 counts as success,
// and the quotes keep a path with spaces in one argument.
bool runGenerator(const fs::path& folder) {
    const std::string command =
        std::string("\"") + KELVARIN_SFXGEN + "\" \"" + folder.string() + "\"";
    return std::system(command.c_str()) == 0;
}

// Any skips the pitch check; the other two compare the first quarter of an effect with its last.
enum class Pitch { Any, Falls, Rises };

// One effect and what is expected of it. The length may equal minSeconds but must stay below
// maxSeconds, and the path is taken from the working folder.
struct EffectCase {
    const char* path;
    double minSeconds;
    double maxSeconds;
    Pitch pitch;
};

// Test names show the file rather than the bytes of the case.
void PrintTo(const EffectCase& effect, std::ostream* out) {
    *out << effect.path;
}

// Zero crossings per sample over a stretch: a plain measure of pitch for tonal effects.
double crossingRate(const sf::Int16* samples, std::size_t begin, std::size_t end) {
    std::size_t crossings = 0;
    // Each sample is compared with the one before it, so the walk starts one in and never reads
    // ahead of the stretch.
    for (std::size_t i = begin + 1; i < end; ++i) {
        // Zero counts as positive: 5, 0, -3 is one crossing, not two.
        if ((samples[i - 1] < 0) != (samples[i] < 0)) {
            ++crossings;
        }
    }
    // A tone crosses zero twice per cycle, so 440 Hz at 44100 samples a second gives 880 / 44100,
    // about 0.02. The stretch must not be empty, or this divides by zero.
    return static_cast<double>(crossings) / static_cast<double>(end - begin);
}

class SoundEffectFile : public ::testing::TestWithParam<EffectCase> {};
} // namespace

TEST(SoundGenerator, WritesTheSameBytesOnEveryRunAsTheBuildDid) {
    const ScratchFolder scratch("sfx");
    const fs::path first = scratch.path() / "a";
    const fs::path second = scratch.path() / "b";
    ASSERT_TRUE(runGenerator(first));
    ASSERT_TRUE(runGenerator(second));

    const auto firstFiles = readFolder(first);
    // One file for each case of the suite below. Without the count, two empty folders would
    // compare equal and pass.
    EXPECT_EQ(firstFiles.size(), 13u);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the bytes of every file.
    EXPECT_TRUE(firstFiles == readFolder(second));
    EXPECT_TRUE(firstFiles == readFolder("Resources/Sounds"));
}

TEST(SoundGenerator, FailsWhenItCannotWrite) {
    // A plain file stands where the output folder should be.
    const ScratchFolder scratch("sfx_blocked");
    const fs::path blocker = scratch.path() / "blocked";
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // generator starts.
    std::ofstream(blocker) << "not a folder";
    EXPECT_FALSE(runGenerator(blocker));
}

TEST_P(SoundEffectFile, IsMonoAtFullRateAudibleUnclippedAndOfItsLength) {
    const EffectCase& effect = GetParam();
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromFile(effect.path));
    EXPECT_EQ(buffer.getChannelCount(), 1u);
    EXPECT_EQ(buffer.getSampleRate(), SampleRate);

    const double seconds = buffer.getDuration().asSeconds();
    EXPECT_GE(seconds, effect.minSeconds);
    EXPECT_LT(seconds, effect.maxSeconds);

    const sf::Int16* samples = buffer.getSamples();
    const std::size_t count = static_cast<std::size_t>(buffer.getSampleCount());
    // Ends the test here when there are no samples: minmax_element would return the end pointer
    // twice, and the peak would read past the buffer.
    ASSERT_GT(count, 0u);
    const auto [low, high] = std::minmax_element(samples, samples + count);
    // The larger swing to either side, taken in int: a low of -32768 gives 32768, one more than a
    // 16-bit sample can hold.
    const int peak = std::max(-static_cast<int>(*low), static_cast<int>(*high));
    EXPECT_GE(peak, MinPeak);
    EXPECT_LE(peak, MaxPeak);

    if (effect.pitch != Pitch::Any) {
        // With 4410 samples this covers 0 to 1101, and the last quarter covers 3307 to 4409. The
        // middle half is left out, so only the two ends decide.
        const double start = crossingRate(samples, 0, count / 4);
        const double end = crossingRate(samples, count * 3 / 4, count);
        // Rises needs more crossings at the end than at the start; Falls needs the end not to have
        // more.
        EXPECT_EQ(effect.pitch == Pitch::Rises, end > start)
            << "crossing rate " << start << " at the start, " << end << " at the end";
    }
}

// pew2 must end within 100 ms: a playing sound is not restarted, and the fastest form fires
// every 100 ms.
INSTANTIATE_TEST_SUITE_P(Resources, SoundEffectFile,
                         ::testing::Values(EffectCase{asset::SoundBeep, 0.02, 0.15, Pitch::Any},
                                           EffectCase{asset::SoundBeep2, 0.02, 0.15, Pitch::Any},
                                           EffectCase{asset::SoundBeep3, 0.08, 0.3, Pitch::Rises},
                                           EffectCase{asset::SoundBoom, 0.4, 0.6, Pitch::Any},
                                           EffectCase{asset::SoundCircleWall, 0.15, 0.6,
                                                      Pitch::Falls},
                                           EffectCase{asset::SoundDing, 0.5, 2.0, Pitch::Any},
                                           EffectCase{asset::SoundGameOver, 1.3, 1.7, Pitch::Falls},
                                           EffectCase{asset::SoundHit, 0.005, 0.08, Pitch::Any},
                                           EffectCase{asset::SoundIntro, 0.8, 1.2, Pitch::Any},
                                           EffectCase{asset::SoundIntro1, 0.8, 1.2, Pitch::Any},
                                           EffectCase{asset::SoundOuch, 0.1, 0.5, Pitch::Falls},
                                           EffectCase{asset::SoundPew, 0.02, 0.1, Pitch::Falls},
                                           EffectCase{asset::SoundShift, 0.2, 0.8, Pitch::Rises}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, so folder and extension are dropped.
                             std::string name = fs::path(info.param.path).stem().string();
                             // Shifts a lower-case ASCII letter to upper case, as "pew2" to
                             // "Pew2". The stem must start with such a letter, or the sum gives
                             // some other character.
                             name[0] = static_cast<char>(name[0] - 'a' + 'A');
                             return name;
                         });

TEST(FontAssets, BothFontsLoadWithTheirLicencesBeside) {
    for (const char* path : {asset::FontMain, asset::FontMono}) {
        sf::Font font;
        EXPECT_TRUE(font.loadFromFile(path)) << path;
        fs::path licence(path);
        // Replaces only the last extension, so a font "x.ttf" needs "x.LICENSE.txt" in the same
        // folder.
        licence.replace_extension(".LICENSE.txt");
        EXPECT_TRUE(fs::is_regular_file(licence)) << licence;
        EXPECT_GT(fs::file_size(licence), 0u) << licence;
    }
}
