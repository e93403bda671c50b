#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <string>
#include <vector>

// Which point of a text's bounds sits at its position.
namespace TextAlign {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Centre = 2;
} // namespace TextAlign

// Named texts shared by every screen.
void createText(const sf::Color& colour, const std::string& string, const std::string& name,
                const sf::Vector2f& position, const std::string& fontPath, unsigned characterSize,
                int align);
sf::Text& getText(const std::string& name);
void setTextString(const std::string& name, const std::string& string, int align);
void alignText(sf::Text& text, int align);
bool hasText(const std::string& name);
void clearTexts();
std::size_t textCount();
// The names registered, in byte-wise order.
std::vector<std::string> textNames();
