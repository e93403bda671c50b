#pragma once

#include <string>

// Damage done to a TrueType font's bytes, each to one table found through the font's table
// directory: what the asset tests and the robustness runs feed the game. Each is false, with the
// font unchanged, where the font lacks the table it needs.
namespace fontdamage {
// Units per em set to `unitsPerEm` (16 is legal, and draws every letter dozens of times its size).
bool setUnitsPerEm(std::string& font, unsigned unitsPerEm);
// Scaled as above to 16 units per em, with its line metrics shrunk to match, so that only its
// glyphs are huge.
bool scaleGlyphsOnly(std::string& font);
// Every glyph's outline zeroed: the font loads, and every glyph is empty.
bool emptyGlyphs(std::string& font);
// Every glyph's outline zeroed but those of `kept` (and the glyphs they are built of), found
// through the font's Unicode character map: the font loads and draws those characters alone.
bool emptyGlyphsExcept(std::string& font, const std::string& kept);
} // namespace fontdamage
