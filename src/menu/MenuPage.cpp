#include "menu/MenuPage.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

void MenuPage::handleEvent(const sf::Event& event) {
    if (GuiElement* focused = focusedElement()) {
        focused->handleKey(event);
    }
    if (event.type != sf::Event::KeyPressed || elements.size() <= 1) {
        return;
    }
    switch (event.key.code) {
    case sf::Keyboard::S:
    case sf::Keyboard::Down:
        focusNext();
        break;
    case sf::Keyboard::W:
    case sf::Keyboard::Up:
        focusPrevious();
        break;
    default:
        break;
    }
}

void MenuPage::focusPrevious() {
    moveFocus([this](int index) {
        // From the first element the search wraps to the last.
        if (index <= 0) {
            index = static_cast<int>(elements.size());
        }
        return index - 1;
    });
}

void MenuPage::focusNext() {
    moveFocus([this](int index) {
        // From the last element the search wraps to the first.
        return index < static_cast<int>(elements.size()) - 1 ? index + 1 : 0;
    });
}

template <typename Step> void MenuPage::moveFocus(Step step) {
    // The beep and the un-highlight come first, so a page with one focusable element still
    // beeps and shows that element highlighted again.
    playSound(asset::SoundBeep);
    if (elements.empty()) {
        return;
    }
    colourElement(focus, false);
    // One lap at most: a page without a focusable element keeps its focus.
    int index = focus;
    for (std::size_t tried = 0; tried < elements.size(); ++tried) {
        index = step(index);
        if (holds(index) && elements[static_cast<std::size_t>(index)].focusable) {
            focus = index;
            break;
        }
    }
    colourElement(focus, true);
}

void MenuPage::focusElement(const std::string& name) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const bool match = elements[i].textName == name;
        if (match) {
            focus = static_cast<int>(i);
        }
        colourElement(static_cast<int>(i), match);
    }
}

GuiElement* MenuPage::focusedElement() {
    return holds(focus) ? &elements[static_cast<std::size_t>(focus)] : nullptr;
}

void MenuPage::draw(sf::RenderTarget& target) const {
    for (const GuiElement& element : elements) {
        target.draw(element, sf::RenderStates::Default);
    }
}

void MenuPage::colourElement(int index, bool highlighted) {
    // Labels keep the colour their text was created with.
    if (!holds(index) || !elements[static_cast<std::size_t>(index)].focusable) {
        return;
    }
    getText(elements[static_cast<std::size_t>(index)].textName)
        .setFillColor(highlighted ? sf::Color::Red : sf::Color::White);
}

bool MenuPage::holds(int index) const {
    return index >= 0 && index < static_cast<int>(elements.size());
}
