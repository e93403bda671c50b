// Sound and font files that lie about their size or are no files at all: each is refused before
// SFML reserves memory for it or blocks on it, says why on the error stream, and then plays
// silence or is reported as any font that cannot be loaded.
#include "app/FPSTracker.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/ErrCapture.hpp"
#include "resources/FontCache.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"
#include "resources/WavBytes.hpp"
#include "support/FontDamage.hpp"

#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using wavbytes::chunk;
using wavbytes::dataChunk;
using wavbytes::formatChunk;
using wavbytes::honestDataBytes;
using wavbytes::SampleBits;
using wavbytes::SampleRate;
using wavbytes::ToneSamples;
using wavbytes::wav;

namespace {
// What a process may map beyond what it holds while a hostile file loads: room for any real
// sound, far below what the lying headers below claim.
constexpr std::uintmax_t AddressSpaceHeadroom = std::uintmax_t{256} * 1024 * 1024;
// How often a stuck pipe is given a writer (see PipeRelease).
constexpr std::chrono::milliseconds PipePatience(1000);

void putBigEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A FLAC stream of headers only: its stream info announces totalSamples stereo 16-bit frames.
std::string flacAnnouncing(std::uint64_t totalSamples) {
    constexpr std::uint64_t LastBlockOfStreamInfo = 0x80;
    constexpr std::uint64_t StreamInfoBytes = 34;
    constexpr std::uint64_t BlockSize = 4096;
    constexpr std::size_t ChecksumBytes = 16;
    std::string out = "fLaC";
    putBigEndian(out, LastBlockOfStreamInfo, 1);
    putBigEndian(out, StreamInfoBytes, 3);
    putBigEndian(out, BlockSize, 2); // the smallest block
    putBigEndian(out, BlockSize, 2); // the largest
    putBigEndian(out, 0, 6);         // frame sizes unknown
    // 20 bits of rate, 3 of channels less one, 5 of sample bits less one, 36 of frames.
    putBigEndian(out,
                 std::uint64_t{SampleRate} << 44 | std::uint64_t{1} << 41 |
                     std::uint64_t{SampleBits - 1} << 36 | totalSamples,
                 8);
    return out + std::string(ChecksumBytes, '\0');
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// While it lives the process may map little more than it holds, as under a player's memory
// limit: an allocation sized from a lying header throws at once instead of taking gigabytes.
// AddressSanitizer reserves terabytes of address space up front, so its builds go without.
class AddressSpaceLimit {
public:
    AddressSpaceLimit() {
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
        std::uintmax_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        m_active = pages > 0 && ::getrlimit(RLIMIT_AS, &m_saved) == 0;
        limit = m_saved;
        limit.rlim_cur =
            pages * static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE)) + AddressSpaceHeadroom;
        m_active =
            m_active && limit.rlim_cur < m_saved.rlim_cur && ::setrlimit(RLIMIT_AS, &limit) == 0;
#endif
    }
    ~AddressSpaceLimit() {
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
        if (m_active) {
            ::setrlimit(RLIMIT_AS, &m_saved);
        }
#endif
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
    rlimit m_saved{};
    bool m_active = false;
#endif
};

// Should the code under test block opening or reading a pipe, the pipe is given a writer that
// leaves at once, again and again until the test goes on: the test then fails instead of hanging.
class PipeRelease {
public:
    explicit PipeRelease(const fs::path& path) : m_thread([this, path] { watch(path); }) {}
    ~PipeRelease() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    PipeRelease(const PipeRelease&) = delete;
    PipeRelease& operator=(const PipeRelease&) = delete;

private:
    void watch(const fs::path& path) {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_changed.wait_for(lock, PipePatience, [this] { return m_done; })) {
#ifndef _WIN32
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
#else
            static_cast<void>(path);
#endif
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

struct HostileAssets : public ::testing::Test {
    fs::path folder;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : name) {
            c = (c == '/') ? '_' : c;
        }
        folder = fs::path(::testing::TempDir()) /
                 ("kelvarin_hostile_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ASSERT_TRUE(audioAvailable()) << "run with ALSOFT_DRIVERS=null";
        clearSounds();
        clearFonts();
    }
    void TearDown() override {
        clearSounds();
        clearFonts();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// How a hostile file is made in the test's folder, and the words its refusal gives.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

void makeDirectory(const fs::path& path) {
    fs::create_directory(path);
}

// A file a byte over the bound that starts like its kind; sparse, so it costs nothing.
std::function<void(const fs::path&)> oversized(std::size_t bound) {
    return [bound](const fs::path& path) {
        writeFile(path, wav({formatChunk(), dataChunk(honestDataBytes())}));
        fs::resize_file(path, bound + 1);
    };
}

#ifndef _WIN32
void makePipe(const fs::path& path) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

void makeSymlinkLoop(const fs::path& path) {
    fs::create_symlink(path.filename(), path);
}
#endif

std::function<void(const fs::path&)> bytes(std::string content) {
    return [content](const fs::path& path) { writeFile(path, content); };
}

// The game's main font drawn sixty times too large: its units per em set from 1000 to 16, a
// legal value.
bool scaleAbsurdly(std::string& font) {
    constexpr unsigned TinyUnitsPerEm = 16;
    return fontdamage::setUnitsPerEm(font, TinyUnitsPerEm);
}

// One of the game's fonts, the main one unless told, with one damage done to it.
std::function<void(const fs::path&)> damagedFont(std::function<bool(std::string&)> damage,
                                                 const char* source = asset::FontMain) {
    return [damage, source](const fs::path& path) {
        std::ifstream in(source, std::ios::binary);
        std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(font.empty()) << "run from the build folder, where Resources lies";
        ASSERT_TRUE(damage(font)) << "the game's font has not the tables to damage";
        writeFile(path, font);
    };
}

constexpr const char* Digits = "0123456789";

// Every glyph emptied but those of these characters.
std::function<bool(std::string&)> keepOnly(std::string kept) {
    return [kept](std::string& font) { return fontdamage::emptyGlyphsExcept(font, kept); };
}

// The same bytes every run.
std::string randomBytes(std::size_t count) {
    constexpr unsigned Seed = 7;
    std::mt19937 random(Seed);
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<char>(random() & 0xFF));
    }
    return out;
}

constexpr std::size_t GarbageBytes = 5000;

std::vector<HostileCase> hostileSounds() {
    std::vector<HostileCase> cases = {
        {"DataClaimsNearly4GiB", bytes(wav({formatChunk(), dataChunk(0xFFFFFFF0)})),
         "claims 4294967280 bytes"},
        {"DataClaims2GiB", bytes(wav({formatChunk(), dataChunk(0x7FFFFFFF)})),
         "claims 2147483647 bytes"},
        {"DataClaimsAKilobyteMoreThanFollows",
         bytes(wav({formatChunk(), dataChunk(honestDataBytes() + 1000)})), "claims"},
        {"AnotherChunkClaimsMoreThanTheFile",
         bytes(
             wav({formatChunk(), chunk("LIST", 0x7FFFFFF0, "INFO"), dataChunk(honestDataBytes())})),
         "claims 2147483632 bytes"},
        {"SamplesBeforeTheirFormat", bytes(wav({dataChunk(honestDataBytes()), formatChunk()})),
         "its samples come before their format"},
        {"FlacAnnouncingBillionsOfSamples", bytes(flacAnnouncing(std::uint64_t{1} << 30)),
         "announces 2147483648 samples"},
        {"Directory", makeDirectory, "not a regular file"},
        {"OverTheBound", oversized(asset::MaxSoundFileBytes), "more than the"},
        // What passes the game's checks and SFML refuses is named by the game.
        {"RandomBytes", bytes(randomBytes(GarbageBytes)), "SFML cannot read it as a sound"},
        {"ThreeChannels", bytes(wav({formatChunk(3), dataChunk(honestDataBytes())})),
         "SFML cannot read its samples"},
    };
#ifndef _WIN32
    cases.push_back({"Pipe", makePipe, "not a regular file"});
    cases.push_back({"SymlinkLoop", makeSymlinkLoop, "symbolic links"});
#endif
    return cases;
}

std::vector<HostileCase> hostileFonts() {
    std::vector<HostileCase> cases = {
        {"Directory", makeDirectory, "not a regular file"},
        {"OverTheBound", oversized(asset::MaxFontFileBytes), "more than the"},
        {"RandomBytes", bytes(randomBytes(GarbageBytes)), "SFML cannot read it as a font"},
        {"ScaledAbsurdly", damagedFont(scaleAbsurdly),
         "px apart at 72 px, more than 8 times the size"},
        {"GlyphsHugeForTheirLines", damagedFont(fontdamage::scaleGlyphsOnly),
         "a letter at 72 px is"},
        {"GlyphsEmpty", damagedFont(fontdamage::emptyGlyphs), "its glyphs are empty"},
        // The digits alone, as would serve the overlay: the main font's words have no ink.
        {"DigitsAlone", damagedFont(keepOnly(Digits)), "its glyphs of \"ABFGKMOPQRVabcd"},
    };
#ifndef _WIN32
    cases.push_back({"Pipe", makePipe, "not a regular file"});
#endif
    return cases;
}

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

struct HostileSound : public HostileAssets, public ::testing::WithParamInterface<HostileCase> {};
struct HostileFont : public HostileAssets, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSound, IsRefusedWithItsReasonAndPlaysSilence) {
    const fs::path path = folder / "hostile.wav";
    GetParam().make(path);
    ASSERT_FALSE(HasFatalFailure());
    const ErrCapture err;
    const sf::Sound* sound = nullptr;
    {
        const PipeRelease release(path);
        const AddressSpaceLimit limit;
        sound = getSound(path.string());
    }
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(soundRegistered(path.string()));
    EXPECT_EQ(sound->getBuffer()->getSampleCount(), 0u);
    const std::string said = err.text();
    EXPECT_NE(said.find("Failed to load sound file \"" + path.string() + "\" ("), std::string::npos)
        << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
    // The file is not read again.
    EXPECT_EQ(getSound(path.string()), sound);
    EXPECT_EQ(err.text(), said);
}

INSTANTIATE_TEST_SUITE_P(Resources, HostileSound, ::testing::ValuesIn(hostileSounds()), caseName);

TEST_P(HostileFont, IsRefusedWithItsReasonAndReportedOnce) {
    const fs::path path = folder / "hostile.ttf";
    GetParam().make(path);
    ASSERT_FALSE(HasFatalFailure());
    const ErrCapture err;
    ::testing::internal::CaptureStdout();
    {
        const PipeRelease release(path);
        getFont(path.string());
        getFont(path.string());
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Couldn't load " + path.string() + "\n");
    // Left as a font that never loaded: its texts draw nothing, and its bytes are let go.
    EXPECT_EQ(getFont(path.string()).getInfo().family, "");
    EXPECT_EQ(fontBytesHeld(), 0u);
    const std::string said = err.text();
    EXPECT_NE(said.find("Failed to load font \"" + path.string() + "\" ("), std::string::npos)
        << said;
    EXPECT_NE(said.find(GetParam().reason), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Resources, HostileFont, ::testing::ValuesIn(hostileFonts()), caseName);

// What the checks let through, SFML reads as it reads the file itself: a tone it wrote, a WAV with
// a chunk it skips before the samples, and the game's own sound.
TEST_F(HostileAssets, WellFormedSoundsLoadAsSfmlReadsThem) {
    const fs::path tone = folder / "tone.wav";
    {
        const std::vector<sf::Int16> values(ToneSamples * 10, 1000);
        sf::SoundBuffer written;
        ASSERT_TRUE(written.loadFromSamples(values.data(), values.size(), 1, SampleRate));
        ASSERT_TRUE(written.saveToFile(tone.string()));
    }
    const fs::path withList = folder / "with-list.wav";
    writeFile(withList,
              wav({formatChunk(), chunk("LIST", 4, "INFO"), dataChunk(honestDataBytes())}));
    const ErrCapture err;
    for (const std::string& path :
         {tone.string(), withList.string(), std::string(asset::SoundIntro1)}) {
        SCOPED_TRACE(path);
        sf::SoundBuffer reference;
        ASSERT_TRUE(reference.loadFromFile(path));
        const sf::Sound* sound = getSound(path);
        ASSERT_NE(sound, nullptr);
        const sf::SoundBuffer& loaded = *sound->getBuffer();
        EXPECT_GT(loaded.getSampleCount(), 0u);
        EXPECT_EQ(loaded.getSampleCount(), reference.getSampleCount());
        EXPECT_EQ(loaded.getSampleRate(), reference.getSampleRate());
        EXPECT_EQ(loaded.getChannelCount(), reference.getChannelCount());
    }
    EXPECT_EQ(err.text(), "");
}

// The working folder, put back when it goes out of scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : m_saved(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(m_saved); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path m_saved;
};

// The overlay as it draws in the working folder's fonts, on black, in its corner of the window.
sf::Image drawnOverlay() {
    const FPSTracker overlay;
    sf::RenderTexture target;
    constexpr unsigned Width = 80;
    constexpr unsigned Height = 64;
    if (!target.create(Width, Height)) {
        ADD_FAILURE() << "no render texture";
        return {};
    }
    target.clear(sf::Color::Black);
    target.draw(overlay);
    target.display();
    return target.getTexture().copyToImage();
}

// How many pixels of two images of one size differ.
int differingPixels(const sf::Image& a, const sf::Image& b) {
    int differing = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            differing += a.getPixel(x, y) != b.getPixel(x, y);
        }
    }
    return differing;
}

// The overlay draws the frame rate alone: a font with ink for the digits and nothing else serves
// it and the overlay draws its number; one that lacks ink for any of the digits is refused as a
// broken font, named, and the overlay draws as if its font were missing. (A text in no font is
// not quite nothing: SFML pads every glyph's quad by a pixel, so an empty glyph still draws a
// dot from the white square of its glyph page.)
TEST_F(HostileAssets, TheOverlaysFontNeedsInkForTheDigitsAlone) {
    sf::Image missing;
    {
        const WorkingFolder inEmptyFolder(folder);
        const ErrCapture quiet;
        ::testing::internal::CaptureStdout();
        missing = drawnOverlay();
        ::testing::internal::GetCapturedStdout();
        clearTexts();
        clearFonts();
    }
    ASSERT_EQ(missing.getSize(), sf::Vector2u(80, 64));
    struct Case {
        const char* name;
        std::string kept;
        const char* refusal;
    };
    for (const Case& c : {Case{"digits", Digits, nullptr},
                          Case{"letters", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                               "its glyphs are empty"},
                          Case{"all digits but 9", "012345678", "its glyphs of \"9\" are empty"}}) {
        SCOPED_TRACE(c.name);
        const fs::path game = folder / c.name;
        fs::create_directories(game / fs::path(asset::FontMono).parent_path());
        damagedFont(keepOnly(c.kept), asset::FontMono)(game / asset::FontMono);
        ASSERT_FALSE(HasFatalFailure());
        const WorkingFolder inGame(game);
        {
            // The damage itself: ink for the kept characters alone.
            sf::Font damaged;
            ASSERT_TRUE(damaged.loadFromFile(asset::FontMono));
            for (const char character : std::string(Digits) + "AZaz") {
                const sf::FloatRect ink = damaged.getGlyph(character, 32, false).bounds;
                EXPECT_EQ(ink.width > 0.f, c.kept.find(character) != std::string::npos)
                    << character;
            }
        }
        const ErrCapture err;
        ::testing::internal::CaptureStdout();
        const sf::Image drawn = drawnOverlay();
        const std::string reported = ::testing::internal::GetCapturedStdout();
        clearTexts();
        clearFonts();
        if (c.refusal == nullptr) {
            EXPECT_EQ(reported, "");
            EXPECT_EQ(err.text(), "");
            // The overlay's "0" at 16 px: a ring of some tens of pixels.
            EXPECT_GT(differingPixels(drawn, missing), 10) << "the overlay drew no number";
        } else {
            EXPECT_EQ(reported, std::string("Couldn't load ") + asset::FontMono + "\n");
            EXPECT_NE(err.text().find(std::string("Failed to load font \"") + asset::FontMono +
                                      "\" (" + c.refusal + ")"),
                      std::string::npos)
                << err.text();
            EXPECT_EQ(differingPixels(drawn, missing), 0);
        }
    }
}

TEST_F(HostileAssets, TheGameFontsLoadFromTheirBytesAndDrawGlyphs) {
    ::testing::internal::CaptureStdout();
    std::uintmax_t fileBytes = 0;
    for (const std::string path : {asset::FontMain, asset::FontMono}) {
        SCOPED_TRACE(path);
        const sf::Font& font = getFont(path);
        EXPECT_FALSE(font.getInfo().family.empty());
        EXPECT_GT(font.getGlyph('A', 32, false).advance, 0.f);
        fileBytes += fs::file_size(path);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Each font holds its file's bytes, and little more.
    EXPECT_GE(fontBytesHeld(), fileBytes);
    EXPECT_LT(fontBytesHeld(), 2 * fileBytes);
}
} // namespace
