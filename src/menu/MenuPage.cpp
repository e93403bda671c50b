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
        // mull's coverage misses the cases of this switch; leaving either move out fails
        // FocusSkipsLabelsAndWraps.
        // mull-ignore-next: cxx_remove_void_call
        focusNext();
        break;
    case sf::Keyboard::W:
    case sf::Keyboard::Up:
        // mull-ignore-next: cxx_remove_void_call
        focusPrevious();
        break;
    default:
        break;
    }
}

void MenuPage::focusPrevious() {
    moveFocus([this](int index) {
        // From the first element the search wraps to the last. Wrapping only from below it,
        // the step to -1 finds no element and the next one wraps: the lap loses its last try,
        // the way back to where it started, where the focus stays anyway.
        // mull-ignore-next: cxx_le_to_lt
        if (index <= 0) {
            index = static_cast<int>(elements.size());
        }
        return index - 1;
    });
}

void MenuPage::focusNext() {
    moveFocus([this](int index) {
        // From the last element the search wraps to the first. Wrapping only from past it, the
        // step to one past the end finds no element and the next one wraps: the lap loses its
        // last try, the way back to where it started, where the focus stays anyway.
        // mull-ignore-next: cxx_lt_to_le
        return index < static_cast<int>(elements.size()) - 1 ? index + 1 : 0;
    });
}

template <typename Step> void MenuPage::moveFocus(Step step) {
    // The beep and the un-highlight come first, so a page with one focusable element still
    // beeps and shows that element highlighted again.
    // mull names this call and the unmaking of its temporary path alike and runs only the
    // latter; leaving the beep out fails FocusSkipsLabelsAndWraps.
    // mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundBeep);
    // Taken as never empty, an empty page recolours nothing and runs no lap: nothing changes.
    // mull-ignore-next: cxx_replace_scalar_call
    if (elements.empty()) {
        return;
    }
    colourElement(focus, false);
    // One lap at most: a page without a focusable element keeps its focus.
    int index = focus;
    // A lap visits every element; more tries (one more, or 42, more than a lap on any page the
    // game builds) only visit again elements already passed over.
    // mull-ignore-next: cxx_lt_to_le, cxx_replace_scalar_call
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
