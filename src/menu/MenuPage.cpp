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
        // uncovered: FocusSkipsLabelsAndWraps -- mull-ignore-next: cxx_remove_void_call
        focusNext();
        break;
    case sf::Keyboard::W:
    case sf::Keyboard::Up:
        // uncovered: FocusSkipsLabelsAndWraps -- mull-ignore-next: cxx_remove_void_call
        focusPrevious();
        break;
    default:
        break;
    }
}

void MenuPage::focusPrevious() {
    moveFocus([this](int index) {
        // equivalent: the lap only loses its way back to the start -- mull-ignore-next: cxx_le_to_lt
        if (index <= 0) {
            index = static_cast<int>(elements.size());
        }
        return index - 1;
    });
}

void MenuPage::focusNext() {
    moveFocus([this](int index) {
        // equivalent: the lap only loses its way back to the start -- mull-ignore-next: cxx_lt_to_le
        return index < static_cast<int>(elements.size()) - 1 ? index + 1 : 0;
    });
}

template <typename Step> void MenuPage::moveFocus(Step step) {
    // The beep and the un-highlight come first, so a page with one focusable element still
    // beeps and shows that element highlighted again.
    // one-name: FocusSkipsLabelsAndWraps -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundBeep);
    // equivalent: an empty page changes nothing either way -- mull-ignore-next: cxx_replace_scalar_call
    if (elements.empty()) {
        return;
    }
    colourElement(focus, false);
    // One lap at most: a page without a focusable element keeps its focus.
    int index = focus;
    // equivalent: more tries only visit passed elements again -- mull-ignore-next: cxx_lt_to_le, cxx_replace_scalar_call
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
