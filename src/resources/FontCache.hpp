#pragma once

#include <SFML/Graphics/Font.hpp>

#include <cstddef>
#include <string>

// The largest character size the game draws text at (the title and the intro's name): a font
// is measured at it before any text uses it, and no text is made larger (createText holds any
// text to it).
constexpr unsigned LargestCharacterSize = 72;

// Fonts by file path, loaded once; a path that failed to load, or whose glyphs of the characters
// its texts draw are empty or absurdly large for their size, stays cached as an empty font.
sf::Font& getFont(const std::string& path);
// The characters the game's texts in the font at this path draw, spaces aside: those the font is
// checked for.
const char* charactersDrawnWith(const std::string& path);
void clearFonts();
std::size_t fontCount();
// The bytes the cached fonts are read from, held for as long as they live.
std::size_t fontBytesHeld();
