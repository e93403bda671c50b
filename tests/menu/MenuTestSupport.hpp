#pragma once

#include "menu/MenuState.hpp"
#include "messaging/Message.hpp"
#include "messaging/MessageBus.hpp"
#include "messaging/Names.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"
#include "support/Events.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Window/Event.hpp>

#include <string>

namespace menutest {

// The event helpers every test program shares.
using namespace testevents;

inline std::string shownString(const std::string& textName) {
    return getText(textName).getString().toAnsiString();
}

inline sf::Color shownColour(const std::string& textName) {
    return getText(textName).getFillColor();
}

// The text name of the element focused on the page the menu shows; empty when none.
inline std::string focusedName(MenuState& menu) {
    MenuPage* shown = menu.page(menu.currentPage);
    const GuiElement* focused = shown != nullptr ? shown->focusedElement() : nullptr;
    return focused != nullptr ? focused->textName : std::string();
}

// Asking the bank registers the sound, so an effect never asked for counts as silent.
inline bool isPlaying(const std::string& path) {
    if (!soundRegistered(path)) {
        return false;
    }
    const sf::Sound* sound = getSound(path);
    return sound != nullptr && sound->getStatus() == sf::SoundSource::Playing;
}

// Every test starts from the game's first-run audio settings and an empty text registry.
inline void resetRegistries() {
    clearTexts();
    clearSounds();
    setSoundMuted(false);
    setSoundVolume(75);
}

} // namespace menutest
