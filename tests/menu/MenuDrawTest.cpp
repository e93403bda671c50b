/*
 * Draws the menu into an off-screen texture and judges the picture by counting red and white
 * pixels inside the bounds of named texts. Red marks the focused element and white the others, so
 * the counts show which element is highlighted and whether a page is drawn at all. Key presses
 * reach the menu over the bus, and each render() draws its state at that moment into a new target.
 * The bounds come from the text registry in logical 1280 x 720 units and need scaling for any
 * other target size.
 */
#include "menu/MenuState.hpp"

#include "menu/MenuTestSupport.hpp"
#include "screens/StateManager.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace menutest;

namespace {
const sf::Color Background(25, 28, 37);

// Only nearly pure colours count. A glyph edge blended half and half with the background has a red
// part of about (255 + 25) / 2 = 140 and falls in neither class.
bool isRed(const sf::Color& pixel) {
    return pixel.r > 200 && pixel.g < 60 && pixel.b < 60;
}
bool isWhite(const sf::Color& pixel) {
    return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
}

struct PixelCount {
    int red = 0;
    int white = 0;
};

// Counts the red and the white pixels inside a text's bounds.
PixelCount countInside(const sf::Image& image, const sf::FloatRect& bounds, float scale = 1.f) {
    PixelCount count;
    const sf::Vector2u size = image.getSize();
    // Rounding outwards keeps pixels that are only partly covered. The scale takes logical units
    // to target pixels, so 640 becomes 960 at 1.5. Bounds must not start at negative coordinates,
    // which have no defined conversion to unsigned.
    const auto left = static_cast<unsigned>(std::floor(bounds.left * scale));
    const auto top = static_cast<unsigned>(std::floor(bounds.top * scale));
    const auto right = static_cast<unsigned>(std::ceil((bounds.left + bounds.width) * scale));
    const auto bottom = static_cast<unsigned>(std::ceil((bounds.top + bounds.height) * scale));
    for (unsigned y = top; y < bottom && y < size.y; ++y) {
        for (unsigned x = left; x < right && x < size.x; ++x) {
            const sf::Color pixel = image.getPixel(x, y);
            count.red += isRed(pixel) ? 1 : 0;
            count.white += isWhite(pixel) ? 1 : 0;
        }
    }
    return count;
}

// The menu is given pointers to the bus and the state manager, which are declared before it and so
// outlive it.
struct MenuDrawTest : public ::testing::Test {
    MessageBus bus;
    StateManager states;
    std::unique_ptr<MenuState> menu;

    void SetUp() override {
        resetRegistries();
        // The path is relative, so the tests must run from the directory that holds Resources.
        ASSERT_TRUE(std::ifstream("Resources/Fonts/Reactor-Sans.ttf").good())
            << "the menu font is built into Resources/Fonts";
        menu = std::make_unique<MenuState>(&states, &bus, 1280.f, 720.f);
        // Set by hand, because this menu is never handed to the state manager that would switch to
        // it.
        menu->active = true;
    }
    void TearDown() override {
        menu.reset();
        resetRegistries();
    }

    sf::Image render(unsigned width, unsigned height) {
        sf::RenderTexture target;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(target.create(width, height));
        menu->draw(target);
        EXPECT_EQ(target.getView().getSize(), target.getDefaultView().getSize())
            << "the default view is restored";
        // The texture holds the finished picture only after display(), so the copy must come last.
        target.display();
        return target.getTexture().copyToImage();
    }
};

TEST_F(MenuDrawTest, MainPageShowsPlayRedAndOptionsWhiteOnTheBackground) {
    // Escape ends the intro, which would otherwise be drawn in place of the page.
    pressKey(bus, sf::Keyboard::Escape);
    ASSERT_FALSE(menu->introActive);
    const sf::Image image = render(1280, 720);
    EXPECT_EQ(image.getPixel(5, 5), Background);
    EXPECT_EQ(image.getPixel(1270, 710), Background);

    const PixelCount play = countInside(image, getText("mm_button_play").getGlobalBounds());
    EXPECT_GT(play.red, 20);
    EXPECT_EQ(play.white, 0);
    const PixelCount options = countInside(image, getText("mm_button_options").getGlobalBounds());
    EXPECT_GT(options.white, 20);
    EXPECT_EQ(options.red, 0);
    EXPECT_GT(countInside(image, getText("mm_title").getGlobalBounds()).white, 20);

    // The focus moves and the picture follows.
    pressKey(bus, sf::Keyboard::Down);
    const sf::Image moved = render(1280, 720);
    EXPECT_GT(countInside(moved, getText("mm_button_options").getGlobalBounds()).red, 20);
    EXPECT_EQ(countInside(moved, getText("mm_button_play").getGlobalBounds()).red, 0);
}

TEST_F(MenuDrawTest, IntroHidesThePages) {
    // After 80 steps the first credit line has arrived and the second is still parked off the
    // screen, so no red can come from the credits.
    for (int step = 0; step < 80; ++step) {
        menu->update();
    }
    const sf::Image image = render(1280, 720);
    EXPECT_EQ(countInside(image, getText("mm_button_play").getGlobalBounds()).red, 0);
    EXPECT_GT(countInside(image, getText("san1").getGlobalBounds()).white, 20);
}

TEST_F(MenuDrawTest, TheLogicalScreenStretchesToAnyTargetSize) {
    menu->introActive = false;
    // A 1920 x 1080 target scales the 1280 x 720 menu by 1.5.
    const sf::Image image = render(1920, 1080);
    // Near the far corner, this pixel shows that the background fills the enlarged target too.
    EXPECT_EQ(image.getPixel(1910, 1070), Background);
    EXPECT_GT(countInside(image, getText("mm_button_play").getGlobalBounds(), 1.5f).red, 40);
}
} // namespace
