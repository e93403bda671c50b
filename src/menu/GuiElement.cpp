/*
 * Keeps a menu widget's registered text in step with its caption and chosen value. A key press
 * passes through handleKey to a value step, which beeps, moves the index and ends in refreshText,
 * where the whole string is rebuilt under textName. Drawing looks the text up again by that name.
 */
#include "menu/GuiElement.hpp"

#include "resources/AssetPaths.hpp"
#include "resources/SoundBank.hpp"
#include "resources/TextRegistry.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {
const char* const CaptionSeparator = ": ";
} // namespace

GuiElement::GuiElement(int kind, const std::string& textName)
    : kind(kind), textName(textName), focusable(kind != GuiElementKind::Label) {}

void GuiElement::handleKey(const sf::Event& event) {
    // The steps don't check canStepValues themselves, so a caller that bypasses this method has
    // to.
    if (event.type != sf::Event::KeyPressed || !canStepValues()) {
        return;
    }
    switch (event.key.code) {
    case sf::Keyboard::A:
    case sf::Keyboard::Left:
        // uncovered: ValueStepsWrapBothWays -- mull-ignore-next: cxx_remove_void_call
        previousValue();
        break;
    case sf::Keyboard::D:
    case sf::Keyboard::Right:
        // uncovered: ValueStepsWrapBothWays -- mull-ignore-next: cxx_remove_void_call
        nextValue();
        break;
    default:
        break;
    }
}

void GuiElement::addValue(const std::string& value) {
    values.push_back(value);
    // The first value added shows at once, as the index starts at 0.
    refreshText();
}

void GuiElement::setCaption(const std::string& newCaption) {
    caption = newCaption;
}

void GuiElement::setSelected(int index) {
    // Stored unchecked: an index outside the list shows the caption and separator with no value.
    selected = index;
    refreshText();
}

void GuiElement::previousValue() {
    // one-name: AValueStepEitherWayBeepsAndAKeyReleaseDoesNothing -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundBeep2);
    // From the first value the step wraps to the last.
    if (selected <= 0) {
        // One past the end, because the decrement below still follows: with three values, 0
        // becomes 3, then 2.
        selected = static_cast<int>(values.size());
    }
    --selected;
    refreshText();
}

void GuiElement::nextValue() {
    // one-name: AValueStepEitherWayBeepsAndAKeyReleaseDoesNothing -- mull-ignore-next: cxx_remove_void_call
    playSound(asset::SoundBeep2);
    // From the last value the step wraps to the first.
    if (selected < static_cast<int>(values.size()) - 1) {
        ++selected;
    } else {
        selected = 0;
    }
    refreshText();
}

const std::string& GuiElement::selectedValue() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (selected < 0 || selected >= static_cast<int>(values.size())) {
        return none;
    }
    return values[static_cast<std::size_t>(selected)];
}

void GuiElement::refreshText() {
    // one-name: SelectorShowsCaptionAndValueCentred -- mull-ignore-next: cxx_remove_void_call
    setTextString(textName, caption + CaptionSeparator + selectedValue(), TextAlign::Centre);
}

bool GuiElement::canStepValues() const {
    // With a single value a step would only beep and land on the same one.
    return kind == GuiElementKind::Selector && values.size() > 1;
}

void GuiElement::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    target.draw(getText(textName), states);
}
