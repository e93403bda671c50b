#include "PlayFixture.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/FontCache.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {
const sf::Color Floor(25, 28, 37);
const sf::Color Grey(220, 220, 220);
const sf::Color Red(220, 20, 20);
const sf::Color Frame(160, 160, 160);

// Colours within a unit or two of each other (blending rounds).
::testing::AssertionResult near(const sf::Color& actual, const sf::Color& expected,
                                int tolerance = 2) {
    const auto off = [&](sf::Uint8 a, sf::Uint8 b) { return std::abs(int(a) - int(b)); };
    if (off(actual.r, expected.r) <= tolerance && off(actual.g, expected.g) <= tolerance &&
        off(actual.b, expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << ") instead of (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

// An arena pixel blended with the overlay's floor colour at the given alpha.
sf::Color overlaid(const sf::Color& below, int alpha) {
    const auto mix = [alpha](sf::Uint8 under, sf::Uint8 over) {
        return static_cast<sf::Uint8>((under * (255 - alpha) + over * alpha + 127) / 255);
    };
    return sf::Color(mix(below.r, Floor.r), mix(below.g, Floor.g), mix(below.b, Floor.b));
}
} // namespace

struct PlayDrawing : public PlayFixture {
    sf::RenderTexture target;
    sf::Image frame;

    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(target.create(1280, 720));
        startPlaying();
        play->shiftOrbs.clear();
    }
    void render() {
        play->draw(target);
        target.display();
        frame = target.getTexture().copyToImage();
    }
    sf::Color at(unsigned x, unsigned y) const { return frame.getPixel(x, y); }
    // Whether anything but the floor was drawn in the square of half side `half` about `centre`.
    bool drawnNear(const sf::Vector2f& centre, float half) const {
        for (auto x = unsigned(centre.x - half); x <= unsigned(centre.x + half); ++x) {
            for (auto y = unsigned(centre.y - half); y <= unsigned(centre.y + half); ++y) {
                if (!near(at(x, y), Floor)) {
                    return true;
                }
            }
        }
        return false;
    }
    // The brightest red channel inside a text's bounds: its glyphs are near white.
    int brightestIn(const sf::Text& text) const {
        const sf::FloatRect bounds = text.getGlobalBounds();
        int brightest = 0;
        for (auto x = unsigned(bounds.left); x < unsigned(bounds.left + bounds.width); ++x) {
            for (auto y = unsigned(bounds.top); y < unsigned(bounds.top + bounds.height); ++y) {
                brightest = std::max(brightest, int(at(x, y).r));
            }
        }
        return brightest;
    }
    bool mainFontLoaded() const { return !getFont(asset::FontMain).getInfo().family.empty(); }
};

TEST_F(PlayDrawing, FloorAndHealthBarsAtTheirLengths) {
    step(100);
    render();
    EXPECT_TRUE(near(at(100, 600), Floor));
    EXPECT_TRUE(near(at(170, 41), Grey));
    EXPECT_TRUE(near(at(1110, 41), Grey)) << "a full bar reaches x = 1120";
    EXPECT_TRUE(near(at(640, 30), Frame)) << "the frame's outline above the bar";
    EXPECT_TRUE(near(at(1125, 41), Floor));

    // Half the health lost: the grey bar is at half after its 75 steps, the red one is
    // still draining from 960 towards 480 (600 at its halfway point).
    exposeShip();
    play->changeHealth(-100.f);
    play->retargetHealthBar();
    step(75);
    render();
    EXPECT_TRUE(near(at(600, 41), Grey));
    EXPECT_TRUE(near(at(660, 41), Red));
    EXPECT_TRUE(near(at(740, 41), Red));
    EXPECT_TRUE(near(at(780, 41), Floor));

    step(75);
    render();
    EXPECT_TRUE(near(at(600, 41), Grey));
    EXPECT_TRUE(near(at(660, 41), Floor)) << "the red bar has drained to the grey one";
}

TEST_F(PlayDrawing, HudShakesWithTheArenaAndTheTargetViewComesBack) {
    step(100);
    play->view.setCenter(645.f, 360.f);
    target.setView(sf::View(sf::FloatRect(100.f, 100.f, 50.f, 50.f)));
    render();
    EXPECT_TRUE(near(at(156, 41), Grey)) << "the bar moved 5 pixels left with the arena";
    EXPECT_EQ(target.getView().getCenter(), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(target.getView().getSize(), sf::Vector2f(1280.f, 720.f));
}

TEST_F(PlayDrawing, ShipLiesUnderEveryOtherObject) {
    exposeShip(Form::Square);
    const sf::Vector2f ship = play->player.position;
    play->bullets.emplace_back(BulletType::EnemyBullet, ship, 0.f, 10.f, false);
    render();
    EXPECT_TRUE(near(at(unsigned(ship.x), unsigned(ship.y)), Red));
}

TEST_F(PlayDrawing, EveryKindOfObjectIsDrawnWhereItIs) {
    // Each alone in its own part of the arena, clear of the ship and of the HUD.
    struct Case {
        const char* what;
        sf::Vector2f at;
        float half;
        std::function<void(GameState&, const sf::Vector2f&)> add;
    };
    const Case cases[] = {
        {"enemy",
         {200.f, 200.f},
         40.f,
         [](GameState& g, const sf::Vector2f& at) {
             g.enemies.emplace_back(at, EnemyKind::Square);
         }},
        {"particle",
         {1000.f, 200.f},
         20.f,
         [](GameState& g, const sf::Vector2f& at) {
             g.particles.emplace_back(at, ParticleType::Debris);
         }},
        {"orb",
         {200.f, 550.f},
         30.f,
         [](GameState& g, const sf::Vector2f& at) { g.shiftOrbs.emplace_back(at); }},
        {"shard",
         {1000.f, 550.f},
         20.f,
         [](GameState& g, const sf::Vector2f& at) { g.shiftShards.emplace_back(at); }},
        {"spawn marker",
         {640.f, 250.f},
         110.f,
         [](GameState& g, const sf::Vector2f& at) {
             g.spawnMarkers.emplace_back(at, EnemyKind::Circle);
         }},
    };
    render();
    for (const Case& c : cases) {
        ASSERT_FALSE(drawnNear(c.at, c.half))
            << "something else is drawn where the " << c.what << " will be";
        c.add(*play, c.at);
    }
    render();
    EXPECT_TRUE(drawnNear(play->player.position, 30.f)) << "the ship";
    for (const Case& c : cases) {
        EXPECT_TRUE(drawnNear(c.at, c.half)) << "the " << c.what;
    }
}

TEST_F(PlayDrawing, TheTimerShowsDuringPlay) {
    if (!mainFontLoaded()) {
        GTEST_SKIP() << "the main font did not load: the timer has no pixels to look at";
    }
    step(100);
    render();
    EXPECT_GT(brightestIn(getText(GameState::TimerText)), 200);
}

TEST_F(PlayDrawing, GameOverOverlayDimsTheArenaButNotTheFinalTime) {
    step(100);
    // Health gone without a retarget, so the grey bar stays full under the overlay.
    play->player.health = 0.f;
    step();
    ASSERT_TRUE(play->gameOver);
    step(180);
    render();
    EXPECT_TRUE(near(at(400, 41), overlaid(Grey, 180)));
    EXPECT_TRUE(near(at(100, 600), Floor));

    if (!mainFontLoaded()) {
        GTEST_SKIP() << "the main font did not load: the texts have no pixels to look at";
    }
    // The timer is drawn again above the overlay, so its brightest pixel is not dimmed; the
    // game over's own texts lie above it too, where their animations end.
    for (const char* text : {GameState::TimerText, GameState::GameOverText, GameState::PressText}) {
        SCOPED_TRACE(text);
        EXPECT_GT(brightestIn(getText(text)), 200);
    }
}
