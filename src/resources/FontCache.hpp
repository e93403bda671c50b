#pragma once

#include <SFML/Graphics/Font.hpp>

#include <cstddef>
#include <string>

// Fonts by file path, loaded once; a path that failed to load stays cached as an empty font.
sf::Font& getFont(const std::string& path);
void clearFonts();
std::size_t fontCount();
