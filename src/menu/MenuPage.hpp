#pragma once

#include "menu/GuiElement.hpp"

#include <SFML/Window/Event.hpp>

#include <deque>
#include <string>

namespace sf {
class RenderTarget;
}

// One menu page: its widgets in drawing and focus order, and which one has the focus.
class MenuPage {
public:
    // Steps the focused element's value, then moves the focus on Up/Down (and W/S).
    void handleEvent(const sf::Event& event);
    void focusPrevious();
    void focusNext();
    // Focuses the named element and recolours every focusable one; an unknown name only
    // whitens them all.
    void focusElement(const std::string& name);
    // Null while the focus points at no element.
    GuiElement* focusedElement();
    void draw(sf::RenderTarget& target) const;

    std::deque<GuiElement> elements;
    int focus = 0;

private:
    template <typename Step> void moveFocus(Step step);
    void colourElement(int index, bool highlighted);
    bool holds(int index) const;
};
