#include "menu/MenuState.hpp"

#include "entities/Palette.hpp"
#include "menu/MenuNames.hpp"
#include "messaging/MessageBus.hpp"
#include "resources/AssetPaths.hpp"
#include "resources/FontCache.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <tuple>
#include <type_traits>

namespace {
// Counted in update calls, not in seconds.
constexpr int IntroLength = 300;
// Credits wait outside the view until their slide starts.
constexpr float OffscreenPosition = -1000.f;

// Each credits line slides in until its last frame, then stays put while the next one moves.
struct CreditsLine {
    const char* textName;
    const char* string;
    unsigned characterSize;
    const sf::Color& colour;
    float y;
    // The lines own frames 1 to 80, 81 to 220 and 221 to 300. Each span equals the duration of its
    // slide (80, 140, 80), so a line reaches its end before the next starts; change both together.
    int lastFrame;
    // Gives the horizontal position. The slides come from opposite sides but end at the same x:
    // 1780 - 1140 = 640 and -500 + 1140 = 640.
    Tween slide;
};

constexpr CreditsLine CreditsLines[] = {
    {textname::CreditsMadeBy, "A game made by", 64, sf::Color::White, 180.f, 80,
     Tween{EaseKind::ElasticOut, 0.f, 1780.f, -1140.f, 80.f}},
    {textname::CreditsAuthor, "Brannock", LargestCharacterSize, palette::Red, 360.f, 220,
     Tween{EaseKind::ElasticOut, 0.f, -500.f, 1140.f, 140.f}},
    {textname::CreditsFor, "for Quarnet", 64, sf::Color::White, 540.f, IntroLength,
     Tween{EaseKind::ElasticOut, 0.f, 1780.f, -1140.f, 80.f}},
};

struct IntroSound {
    int frame;
    const char* path;
};

constexpr IntroSound IntroSounds[] = {
    {1, asset::SoundIntro1},
    {80, asset::SoundIntro},
    {220, asset::SoundDing},
};
} // namespace

// The bus may be null; the menu then receives nothing and sends nothing. Width and height are set
// in the initialiser list because buildPages already centres its texts by the width.
MenuState::MenuState(StateManager* manager, MessageBus* bus, float width, float height)
    : State(manager), bus(bus), width(width), height(height), introLength(IntroLength) {
    if (bus != nullptr) {
        bus->addReceiver(this);
    }
    buildPages();
    createCredits();
    startIntroTweens();
    // one-name: ConstructionRegistersAndShowsTheMainPage -- mull-ignore-next: cxx_remove_void_call
    view.reset(sf::FloatRect(0.f, 0.f, width, height));
}

void MenuState::createCredits() {
    for (const CreditsLine& line : CreditsLines) {
        // one-name: IntroSlidesTheCreditsInAndEndsOnStep301 -- mull-ignore-next: cxx_remove_void_call
        createText(line.colour, line.string, line.textName,
                   sf::Vector2f(OffscreenPosition, OffscreenPosition), asset::FontMain,
                   line.characterSize, TextAlign::Centre);
    }
}

// The loops over introTweens use the same index for CreditsLines, so a differing count would read
// past the table or leave a line still.
static_assert(std::extent<decltype(CreditsLines)>::value ==
                  std::tuple_size<decltype(MenuState::introTweens)>::value,
              "one slide-in per credits line");

// Advancing a tween changes its time, so the running slides are copies of the constant table.
void MenuState::startIntroTweens() {
    for (std::size_t i = 0; i < introTweens.size(); ++i) {
        introTweens[i] = CreditsLines[i].slide;
    }
}

void MenuState::update() {
    if (!introActive) {
        return;
    }
    // The intro ends on the step after its last frame.
    if (introFrame >= introLength) {
        introActive = false;
        return;
    }
    // Raised before use, so the frames handled are 1 to 300 and the sound listed for frame 1 plays
    // on the first update.
    ++introFrame;
    moveCreditsLine(introFrame);
    playIntroSound(introFrame);
}

void MenuState::moveCreditsLine(int frame) {
    // equivalent: the search always stops by the last line -- mull-ignore-next: cxx_replace_scalar_call, cxx_sub_to_add
    const std::size_t lastLine = introTweens.size() - 1;
    // equivalent: the search always stops by the last line -- mull-ignore-next: cxx_lt_to_le, cxx_replace_scalar_call
    for (std::size_t i = 0; i < introTweens.size(); ++i) {
        const CreditsLine& line = CreditsLines[i];
        if (frame <= line.lastFrame || i == lastLine) {
            // one-name: IntroSlidesTheCreditsInAndEndsOnStep301 -- mull-ignore-next: cxx_remove_void_call
            getText(line.textName).setPosition(introTweens[i].advance(), line.y);
            return;
        }
    }
}

void MenuState::playIntroSound(int frame) const {
    for (const IntroSound& sound : IntroSounds) {
        if (sound.frame == frame) {
            // one-name: IntroSlidesTheCreditsInAndEndsOnStep301 -- mull-ignore-next: cxx_remove_void_call
            playSound(sound.path);
        }
    }
}

void MenuState::draw(sf::RenderTarget& target) {
    const sf::View restored = target.getDefaultView();
    // The menu's own view keeps its logical size whatever the window's size.
    target.setView(view);
    target.clear(palette::Background);
    // All the credits lines are drawn on each intro frame; those whose turn hasn't come are still
    // at the offscreen position.
    if (introActive) {
        for (const CreditsLine& line : CreditsLines) {
            // one-name: IntroHidesThePages -- mull-ignore-next: cxx_remove_void_call
            target.draw(getText(line.textName), sf::RenderStates::Default);
        }
    } else if (const MenuPage* shown = page(currentPage)) {
        shown->draw(target);
    }
    target.setView(restored);
}
