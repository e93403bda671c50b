// Damages one table of a TrueType font in place, as the asset tests damage the game's font.
// Usage: kelvarin_damage_font <font> units-per-em <n>   the head table's units per em set to n
//        kelvarin_damage_font <font> empty-glyphs        every glyph's outline zeroed
#include "support/FontDamage.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const std::string damage = argc > 2 ? argv[2] : "";
    if (!(argc == 4 && damage == "units-per-em") && !(argc == 3 && damage == "empty-glyphs")) {
        std::fprintf(stderr, "usage: %s <font> units-per-em <n> | empty-glyphs\n", argv[0]);
        return 2;
    }
    std::string font;
    {
        std::ifstream in(argv[1], std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const bool done = damage == "empty-glyphs"
                          ? fontdamage::emptyGlyphs(font)
                          : fontdamage::setUnitsPerEm(
                                font, static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
    if (!done) {
        std::fprintf(stderr, "%s: %s has not the tables to damage\n", argv[0], argv[1]);
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(font.data(), static_cast<std::streamsize>(font.size()));
    return out ? 0 : 1;
}
