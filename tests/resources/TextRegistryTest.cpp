/*
 * Checks the texts kept by name and the fonts kept by path behind them, through the free functions
 * that create, fetch, change and count them. Both stores outlive a single test, so the fixture
 * empties them before and after each one. A test creates texts, fetches them again by name and
 * compares addresses, strings, bounds or origins. Captured output shows when a missing font or an
 * oversized text is reported.
 */
#include "resources/TextRegistry.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/ErrCapture.hpp"
#include "resources/FontCache.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Registries : public ::testing::Test {
    void SetUp() override {
        // Texts go before fonts: an sf::Text holds only a pointer to its font, which would dangle
        // if the fonts went first.
        clearTexts();
        clearFonts();
    }
    void TearDown() override {
        clearTexts();
        clearFonts();
    }
    // Creates a white text of size 32 in the main font, so a test names only what it is about. The
    // origin test counts on the default position.
    void make(const std::string& name, const std::string& string, int align,
              sf::Vector2f position = {640.f, 360.f}) {
        createText(sf::Color::White, string, name, position, asset::FontMain, 32, align);
    }
};

TEST_F(Registries, MissingFontIsReportedOnceAndStaysCached) {
    const std::string path = "Resources/Fonts/no-such-font.ttf";
    ::testing::internal::CaptureStdout();
    createText(sf::Color::White, "a", "one", {}, path, 16, TextAlign::Left);
    createText(sf::Color::White, "b", "two", {}, path, 16, TextAlign::Left);
    // A third request for the same path. The exact match below allows one line for all three, so
    // neither a new text nor a direct request may report again.
    getFont(path);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Couldn't load " + path + "\n");
    // The failed font takes an entry of its own, which is how later requests find it.
    EXPECT_EQ(fontCount(), 1u);
}

// Fonts are vetted at the largest size only: a larger text would escape the vetting, in a
// release build as in any other. Only a text held down to that size is warned of: the title and
// the intro's name are drawn at exactly that size, at every start.
TEST_F(Registries, NoTextIsLargerThanTheSizeFontsAreVettedAt) {
    struct Case {
        unsigned asked;
        bool warned;
    };
    for (const Case& c : {Case{LargestCharacterSize, false}, Case{LargestCharacterSize + 1, true},
                          Case{1000u, true}}) {
        // A new capture in each round, made before the text, so a warning from one case cannot be
        // counted in the next.
        const ErrCapture err;
        createText(sf::Color::White, "A", "big", {}, asset::FontMain, c.asked, TextAlign::Left);
        EXPECT_EQ(getText("big").getCharacterSize(), LargestCharacterSize) << "asked " << c.asked;
        const std::string warning = "Text \"big\" asks for size " + std::to_string(c.asked) +
                                    ", drawn at " + std::to_string(LargestCharacterSize) + "\n";
        EXPECT_EQ(err.text(), c.warned ? warning : "") << "asked " << c.asked;
    }
}

TEST_F(Registries, TextsNamingOneFileShareOneFont) {
    make("a", "x", TextAlign::Left);
    make("b", "y", TextAlign::Left);
    EXPECT_EQ(getText("a").getFont(), getText("b").getFont());
    // Compares addresses, not contents: the text must point at the cached font itself, not at a
    // copy.
    EXPECT_EQ(getText("a").getFont(), &getFont(asset::FontMain));
    EXPECT_EQ(fontCount(), 1u);
}

TEST_F(Registries, CreatingAgainOverwritesInPlace) {
    make("timer", "00:00", TextAlign::Centre);
    // This reference is held across the second createText. It must stay valid and show the new
    // values, so the stored text has to be changed where it lies.
    sf::Text& earlier = getText("timer");
    createText(sf::Color::Red, "Game Over!", "timer", {10.f, 20.f}, asset::FontMain, 64,
               TextAlign::Left);
    EXPECT_EQ(&earlier, &getText("timer"));
    EXPECT_EQ(earlier.getString(), "Game Over!");
    EXPECT_EQ(earlier.getCharacterSize(), 64u);
    EXPECT_EQ(earlier.getFillColor(), sf::Color::Red);
    EXPECT_EQ(earlier.getPosition(), sf::Vector2f(10.f, 20.f));
    EXPECT_EQ(textCount(), 1u);
}

TEST_F(Registries, UnknownNameFallsBackToTheFirstInByteOrder) {
    make("t_fps", "0", TextAlign::Left);
    make("san1", "A game made by", TextAlign::Centre);
    // "san1" was made second but sorts first, as 's' is 115 and 't' 116: the order of creation
    // plays no part.
    EXPECT_EQ(&getText("nothing"), &getText("san1"));
    // Upper case sorts before lower case byte by byte.
    make("Zed", "z", TextAlign::Left);
    EXPECT_EQ(&getText("nothing"), &getText("Zed"));
}

TEST_F(Registries, SetTextStringOfAnUnknownNameCreatesNothing) {
    make("a", "x", TextAlign::Left);
    setTextString("b", "y", TextAlign::Left);
    EXPECT_FALSE(hasText("b"));
    EXPECT_EQ(textCount(), 1u);
    // An unknown name makes getText fall back to "a", so this shows that setTextString does not
    // write through that fallback.
    EXPECT_EQ(getText("a").getString(), "x");
}

TEST_F(Registries, AlignmentDecidesWhichWayALongerStringGrows) {
    struct Case {
        int align;
        bool leftEdgeFixed;
        bool rightEdgeFixed;
    };
    for (const Case& c : {Case{TextAlign::Left, true, false}, Case{TextAlign::Right, false, true},
                          Case{TextAlign::Centre, false, false}}) {
        make("t", "12", c.align);
        const sf::FloatRect before = getText("t").getGlobalBounds();
        setTextString("t", "123456", c.align);
        const sf::FloatRect after = getText("t").getGlobalBounds();
        // Without a loaded font both widths would be 0, no edge would move, and the checks below
        // would say nothing about alignment.
        ASSERT_GT(after.width, before.width) << "the font must load for this test";
        // If the width grows from 40 to 120, Left moves the edges by 0 and 80, Right by -80 and 0,
        // Centre by -40 and 40.
        const float leftMove = after.left - before.left;
        const float rightMove = (after.left + after.width) - (before.left + before.width);
        EXPECT_EQ(std::abs(leftMove) < 0.5f, c.leftEdgeFixed) << c.align;
        EXPECT_EQ(std::abs(rightMove) < 0.5f, c.rightEdgeFixed) << c.align;
        if (c.align == TextAlign::Centre) {
            EXPECT_NEAR(-leftMove, rightMove, 1.f);
        }
    }
}

TEST_F(Registries, OriginsFollowTheAlignmentCodes) {
    make("t", "Kelvarin", TextAlign::Centre);
    // Local bounds take in neither origin nor position, so this one measurement serves for every
    // alignment below.
    const sf::FloatRect bounds = getText("t").getLocalBounds();
    EXPECT_EQ(getText("t").getOrigin(), sf::Vector2f(bounds.width / 2.f, bounds.height / 2.f))
        << "createText aligns for the final string, font and size";
    struct Case {
        int align;
        sf::Vector2f origin;
    };
    // Codes 3 and -1 name no alignment and give a zero origin. Since 3 follows Centre, its zero
    // shows that the earlier origin is reset, not just left alone.
    for (const Case& c : {Case{TextAlign::Left, {0.f, bounds.height / 2.f}},
                          Case{TextAlign::Right, {bounds.width, bounds.height / 2.f}},
                          Case{TextAlign::Centre, {bounds.width / 2.f, bounds.height / 2.f}},
                          Case{3, {0.f, 0.f}}, Case{-1, {0.f, 0.f}}}) {
        alignText(getText("t"), c.align);
        EXPECT_EQ(getText("t").getOrigin(), c.origin) << c.align;
        // Aligning may move only the origin; the position stays where make put it.
        EXPECT_EQ(getText("t").getPosition(), sf::Vector2f(640.f, 360.f));
    }
}
} // namespace
