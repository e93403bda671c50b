#include "app/Game.hpp"
#include "messaging/Message.hpp"
#include "messaging/Names.hpp"
#include "resources/Registries.hpp"
#include "support/Events.hpp"
#include "support/ManualTime.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/VideoMode.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {
constexpr int Toggles = 20;
// The focused menu entry.
const sf::Color FocusRed(255, 0, 0);
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back, so resident memory says nothing; its leak check at
// exit speaks instead.
constexpr bool WeighsResidentMemory = false;
#else
constexpr bool WeighsResidentMemory = true;
#endif

void requestFullscreen(Game& game, bool fullscreen) {
    Message message(msg::FullscreenChanged);
    message.setParam(param::Value, fullscreen);
    game.bus.send(message);
}

// The menu as the window shows it now, read back from the window itself.
sf::Image drawnMenu(Game& game) {
    game.frame();
    game.states.current->draw(game.window);
    sf::Texture picture;
    const sf::Vector2u size = game.window.getSize();
    if (!picture.create(size.x, size.y)) {
        return sf::Image();
    }
    picture.update(game.window);
    return picture.copyToImage();
}

// Pixels of the colour on the band of rows where the menu's "Play" stands (y 375 of 720).
int countOnPlayRow(const sf::Image& image, const sf::Color& colour) {
    int count = 0;
    const unsigned top = image.getSize().y * 340 / 720;
    const unsigned bottom = image.getSize().y * 410 / 720;
    for (unsigned y = top; y < bottom; ++y) {
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            count += image.getPixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    long kilobytes = -1;
    while (status >> field) {
        if (field == "VmRSS:") {
            status >> kilobytes;
        }
    }
    return kilobytes;
}

struct WindowRecreation : public ::testing::Test {
    ManualTime time;
    std::unique_ptr<Game> game = std::make_unique<Game>();

    void TearDown() override {
        game.reset();
        clearRegistries();
    }
};
} // namespace

// Twenty times desktop-sized and back: every new window has the right size and draws the menu
// (the focused "Play" in red), and memory does not grow with the re-creations.
TEST_F(WindowRecreation, TwentyTogglesEachLeaveAWorkingWindowOfTheRightSize) {
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u desktopSize(desktop.width, desktop.height);
    const sf::Vector2u windowedSize(1280, 720);
    game->beginRun();
    game->translateEvent(testevents::keyEvent(sf::Keyboard::Escape));

    long settledKilobytes = 0;
    for (int toggle = 1; toggle <= Toggles; ++toggle) {
        for (const bool fullscreen : {true, false}) {
            SCOPED_TRACE("toggle " + std::to_string(toggle) +
                         (fullscreen ? ", desktop" : ", window"));
            requestFullscreen(*game, fullscreen);
            const sf::Vector2u expected = fullscreen ? desktopSize : windowedSize;
            ASSERT_TRUE(game->window.isOpen());
            ASSERT_EQ(game->window.getSize(), expected);
            const sf::Image menu = drawnMenu(*game);
            ASSERT_EQ(menu.getSize(), expected);
            EXPECT_GT(countOnPlayRow(menu, FocusRed), 100);
        }
        // The first rounds fill the driver's caches; from then on nothing should pile up.
        if (toggle == 3) {
            settledKilobytes = residentKilobytes();
        }
    }
    if (WeighsResidentMemory) {
        // One lost desktop-sized window with its multisampled buffers would be tens of megabytes.
        const long grownKilobytes = residentKilobytes() - settledKilobytes;
        EXPECT_LT(grownKilobytes, 16 * 1024)
            << "resident memory grew by " << grownKilobytes << " kB";
    }
}
