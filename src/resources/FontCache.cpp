#include "resources/FontCache.hpp"

#include "resources/AssetFile.hpp"
#include "resources/AssetPaths.hpp"

#include <SFML/System/Err.hpp>

#include <iostream>
#include <map>
#include <utility>
#include <vector>

namespace {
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
} // namespace

sf::Font& getFont(const std::string& path) {
    auto& cache = fonts();
    const auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second.font;
    }
    CachedFont& cached = cache[path];
    AssetFile file = readAssetFile(path, asset::MaxFontFileBytes);
    if (!file.ok()) {
        sf::err() << "Failed to load font \"" << path << "\" (" << file.failure << ")" << std::endl;
    }
    cached.bytes = std::move(file.bytes);
    if (!file.ok() || !cached.font.loadFromMemory(cached.bytes.data(), cached.bytes.size())) {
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
