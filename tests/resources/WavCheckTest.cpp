// The sound file checks on WAV files built in memory: each lie refused with its words, each honest
// layout let through, and SFML's own reader pinned on the layouts where the walk must match it.
#include "resources/WavCheck.hpp"
#include "resources/WavBytes.hpp"

#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
using wavbytes::chunk;
using wavbytes::dataChunk;
using wavbytes::formatChunk;
using wavbytes::honestDataBytes;
using wavbytes::samples;
using wavbytes::ToneSamples;
using wavbytes::wav;

// Whether SFML's reader opens the bytes; only asked of files the checks let through.
enum class Sfml { Reads, Refuses, NotAsked };

struct WavCase {
    const char* name;
    std::string bytes;
    // Empty when the file passes; otherwise words its refusal contains.
    const char* refusal;
    Sfml sfml;
};

void PrintTo(const WavCase& c, std::ostream* out) {
    *out << c.name;
}

std::string honest() {
    return wav({formatChunk(), dataChunk(honestDataBytes())});
}

std::string cut(const std::string& bytes, std::size_t keep) {
    return bytes.substr(0, keep);
}

const WavCase Cases[] = {
    {"DataClaimsExactlyWhatFollows", honest(), "", Sfml::Reads},
    {"AChunkSkippedBeforeTheSamples",
     wav({formatChunk(), chunk("LIST", 4, "INFO"), dataChunk(honestDataBytes())}), "", Sfml::Reads},
    {"DataClaimsOneByteMoreThanFollows", wav({formatChunk(), dataChunk(honestDataBytes() + 1)}),
     "the chunk at byte 36 claims 201 bytes, only 200 follow", Sfml::NotAsked},
    {"DataClaimsNearly4GiB", wav({formatChunk(), dataChunk(0xFFFFFFFF)}), "claims 4294967295 bytes",
     Sfml::NotAsked},
    {"AnEarlierChunkClaimsMoreThanTheFile",
     wav({formatChunk(), chunk("LIST", 0x7FFFFFF0, "INFO"), dataChunk(honestDataBytes())}),
     "the chunk at byte 36 claims 2147483632 bytes", Sfml::NotAsked},
    // SFML skips a chunk by its size alone, with no padding byte after an odd size: the walk finds
    // the samples where SFML does.
    {"OddChunkThenDataWithoutPadding",
     wav({formatChunk(), chunk("junk", 3, "abc"), dataChunk(honestDataBytes())}), "", Sfml::Reads},
    // With the padding byte a strict reader expects, SFML reads the pad as the next chunk's id and
    // its size from the samples' header: the walk refuses what SFML would misread.
    {"OddChunkThenPaddingThenData",
     wav({formatChunk(), chunk("junk", 3, std::string("abc") + '\0'),
          dataChunk(honestDataBytes())}),
     "the chunk at byte 47 claims", Sfml::NotAsked},
    // A samples' header as the file's last bytes, claiming what SFML would reserve.
    {"DataHeaderLastClaimingNearly4GiB", wav({formatChunk(), chunk("data", 0xFFFFFFF0, "")}),
     "the chunk at byte 36 claims 4294967280 bytes, only 0 follow", Sfml::NotAsked},
    {"SamplesBeforeTheirFormat", wav({dataChunk(honestDataBytes()), formatChunk()}),
     "its samples come before their format", Sfml::NotAsked},
    {"FormatBodyCutShort", cut(wav({formatChunk()}), 30),
     "the chunk at byte 12 claims 16 bytes, only 10 follow", Sfml::NotAsked},
    // Cut inside a chunk's header or the RIFF header: nothing is claimed, SFML refuses it itself.
    {"CutInsideAChunkHeader", cut(honest(), 40), "", Sfml::Refuses},
    {"RiffHeaderOnly", wav({}), "", Sfml::Refuses},
    {"CutInsideTheRiffHeader", cut(honest(), 10), "", Sfml::Refuses},
    {"NoDataChunk", wav({formatChunk()}), "", Sfml::Refuses},
    {"NoRiffAtAll", std::string(64, 'x'), "", Sfml::Refuses},
    {"Empty", std::string(), "", Sfml::Refuses},
};

std::string caseName(const ::testing::TestParamInfo<WavCase>& info) {
    return info.param.name;
}

struct WavCheck : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavCheck, RefusesWhatLiesAndLetsSfmlReadTheRest) {
    const WavCase& c = GetParam();
    const std::string failure = wavcheck::wavFailure(c.bytes.data(), c.bytes.size());
    if (std::string(c.refusal).empty()) {
        EXPECT_EQ(failure, "");
        sf::InputSoundFile file;
        EXPECT_EQ(file.openFromMemory(c.bytes.data(), c.bytes.size()), c.sfml == Sfml::Reads);
        if (c.sfml == Sfml::Reads) {
            EXPECT_EQ(file.getSampleCount(), ToneSamples);
        }
    } else {
        EXPECT_NE(failure.find(c.refusal), std::string::npos) << failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, WavCheck, ::testing::ValuesIn(Cases), caseName);

// The padded layout above is refused because SFML itself cannot read it, not for the walk's sake.
TEST(WavCheckPadding, SfmlFindsNoSamplesBehindAPaddingByte) {
    const std::string padded = wav(
        {formatChunk(), chunk("junk", 3, std::string("abc") + '\0'), dataChunk(honestDataBytes())});
    sf::InputSoundFile file;
    EXPECT_FALSE(file.openFromMemory(padded.data(), padded.size()));
}

#ifndef _WIN32
// The walk reads no byte past a file's end, whatever the file claims: each one is laid against a
// page no read may touch, so a read beyond it ends the program.
TEST(WavCheckBounds, ReadsNothingPastAFilesLastByte) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* const pages =
        ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* const guard = static_cast<char*>(pages) + page;
    ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
    for (const WavCase& c : Cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), page);
        char* const start = guard - c.bytes.size();
        std::memcpy(start, c.bytes.data(), c.bytes.size());
        const std::string failure = wavcheck::wavFailure(start, c.bytes.size());
        EXPECT_EQ(failure.empty(), std::string(c.refusal).empty()) << failure;
    }
    ::munmap(pages, 2 * page);
}
#endif

// The bound stated from the game's rules, not read back from the code it checks: a sound file
// may have 16 MiB, so a sound at most 8 Mi samples of 16 bits.
TEST(WavCheckSamples, ASoundMayHaveUpToTheBoundAndNoMore) {
    constexpr std::uint64_t MostSamples = std::uint64_t{8} * 1024 * 1024;
    EXPECT_EQ(wavcheck::sampleCountFailure(0), "");
    EXPECT_EQ(wavcheck::sampleCountFailure(MostSamples), "");
    const std::string over = wavcheck::sampleCountFailure(MostSamples + 1);
    EXPECT_NE(over.find("announces " + std::to_string(MostSamples + 1) + " samples"),
              std::string::npos)
        << over;
}
} // namespace
