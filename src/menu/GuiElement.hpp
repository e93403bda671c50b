#pragma once

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Window/Event.hpp>

#include <deque>
#include <string>

// What a menu widget is; the code picks its behaviour.
namespace GuiElementKind {
constexpr int Label = 0;
constexpr int Button = 1;
constexpr int Selector = 2;
} // namespace GuiElementKind

// A menu widget: a handle on a registered text that it draws, recolours and, for a Selector,
// rewrites to show the chosen value.
class GuiElement : public sf::Drawable {
public:
    GuiElement(int kind, const std::string& textName);
    ~GuiElement() override = default;

    // Left/Right (and A/D) step a Selector's value.
    void handleKey(const sf::Event& event);
    void addValue(const std::string& value);
    // Only stored: the text shows it from the next value change on.
    void setCaption(const std::string& newCaption);
    void setSelected(int index);
    void previousValue();
    void nextValue();
    // Empty while the index points at no value.
    const std::string& selectedValue() const;
    void refreshText();
    // A Selector with a choice to make; anything else ignores value steps.
    bool canStepValues() const;

    int kind;
    std::string textName;
    std::string caption;
    bool focusable;
    std::deque<std::string> values;
    int selected = 0;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;
};
