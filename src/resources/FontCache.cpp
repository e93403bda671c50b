#include "resources/FontCache.hpp"

#include "resources/AssetFile.hpp"
#include "resources/AssetPaths.hpp"

#include <SFML/System/Err.hpp>

#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
// A glyph may stand a little beyond its character size (accents, descenders, swashes); one many
// times larger comes from a font whose scale is broken, and drawing its texts would take seconds
// and gigabytes of glyph pages.
constexpr float GlyphSizeMargin = 8.f;
constexpr const char* NotReadable = "SFML cannot read it as a font";

// The characters a font's texts draw, which it must have ink for: the overlay's font draws the
// frame rate alone, a whole number; the main font draws every other text, the menus', the
// intro's and the game's words, the menu's values and the timer. A font at any other path is
// measured as the main font. Spaces have no ink in any font and are not measured.
constexpr const char* OverlayCharacters = "0123456789";
constexpr const char* WordCharacters = "ABFGKMOPQRV"
                                       "abcdefghiklmnoprstuvy"
                                       "0123456789:!";

// A font and the bytes it was loaded from: FreeType reads its glyphs from them for as long as
// the font lives, so they are declared first and destroyed last.
struct CachedFont {
    std::vector<char> bytes;
    sf::Font font;
};

std::map<std::string, CachedFont>& fonts() {
    static std::map<std::string, CachedFont> cache;
    return cache;
}

// Why a font that SFML loaded cannot be used, from the characters its texts draw, measured at
// the largest size the game draws: empty when it can.
std::string fontFailure(const sf::Font& font, const std::string& characters) {
    const float limit = GlyphSizeMargin * static_cast<float>(LargestCharacterSize);
    // The line spacing comes from the font's scale alone: a font scaled absurdly is refused
    // before a glyph of it is drawn into a texture.
    const float spacing = font.getLineSpacing(LargestCharacterSize);
    // equivalent: the margin is a rough line either way -- mull-ignore-next: cxx_gt_to_ge
    if (spacing > limit) {
        return "its lines are " + std::to_string(static_cast<long>(spacing)) + " px apart at " +
               std::to_string(LargestCharacterSize) + " px, more than " +
               std::to_string(static_cast<int>(GlyphSizeMargin)) + " times the size";
    }
    std::string empty;
    for (const char character : characters) {
        const sf::FloatRect bounds =
            font.getGlyph(static_cast<unsigned char>(character), LargestCharacterSize, false)
                .bounds;
        // SFML measures a letter only when FreeType drew it some pixels both ways, and leaves an
        // empty one 0 by 0 (Font::loadGlyph, SFML 2.5.1): either side alone tells it.
        // equivalent: an empty letter is 0 by 0 -- mull-ignore-next: cxx_le_to_lt
        if (bounds.width <= 0.f ||
            // equivalent: an empty letter is 0 by 0 -- mull-ignore-next: cxx_le_to_lt
            bounds.height <= 0.f) {
            empty += character;
            continue;
        }
        // equivalent: the margin is a rough line either way -- mull-ignore-next: cxx_gt_to_ge
        if (bounds.width > limit ||
            // equivalent: the margin is a rough line either way -- mull-ignore-next: cxx_gt_to_ge
            bounds.height > limit) {
            return "a letter at " + std::to_string(LargestCharacterSize) + " px is " +
                   std::to_string(static_cast<long>(bounds.width)) + " x " +
                   std::to_string(static_cast<long>(bounds.height)) + " px, more than " +
                   std::to_string(static_cast<int>(GlyphSizeMargin)) + " times the size";
        }
    }
    // A text missing one of its characters would be drawn wrong: the font is refused and named.
    if (empty == characters) {
        return "its glyphs are empty";
    }
    if (!empty.empty()) {
        return "its glyphs of \"" + empty + "\" are empty";
    }
    return {};
}

// The failure of a font read whole from its file, loading it from those bytes when they pass.
std::string loadFont(CachedFont& cached, const std::string& path) {
    AssetFile file = readAssetFile(path, asset::MaxFontFileBytes);
    if (!file.ok()) {
        return file.failure;
    }
    cached.bytes = std::move(file.bytes);
    if (!cached.font.loadFromMemory(cached.bytes.data(), cached.bytes.size())) {
        return NotReadable;
    }
    return fontFailure(cached.font, charactersDrawnWith(path));
}
} // namespace

const char* charactersDrawnWith(const std::string& path) {
    return path == asset::FontMono ? OverlayCharacters : WordCharacters;
}

sf::Font& getFont(const std::string& path) {
    auto& cache = fonts();
    const auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second.font;
    }
    CachedFont& cached = cache[path];
    const std::string failure = loadFont(cached, path);
    if (!failure.empty()) {
        // SFML reads the font from memory and so cannot name it; this line does.
        sf::err() << "Failed to load font \"" << path << "\" (" << failure << ")" << std::endl;
        // Refused like a font that cannot be loaded: empty, so its texts draw nothing.
        cached.font = sf::Font();
        // Released, not just emptied: the refused file may have been up to the bound's size, and
        // the entry stays for the whole run.
        std::vector<char> released;
        released.swap(cached.bytes);
        std::cout << "Couldn't load " << path << std::endl;
    }
    return cached.font;
}

void clearFonts() {
    fonts().clear();
}

std::size_t fontCount() {
    return fonts().size();
}

std::size_t fontBytesHeld() {
    std::size_t held = 0;
    for (const auto& entry : fonts()) {
        held += entry.second.bytes.capacity();
    }
    return held;
}
