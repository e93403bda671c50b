#include "resources/FontCache.hpp"

#include <iostream>
#include <map>

namespace {
std::map<std::string, sf::Font>& fonts() {
    static std::map<std::string, sf::Font> cache;
    return cache;
}
} // namespace

sf::Font& getFont(const std::string& path) {
    auto& cache = fonts();
    const auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    sf::Font& font = cache[path];
    if (!font.loadFromFile(path)) {
        std::cout << "Couldn't load " << path << std::endl;
    }
    return font;
}

void clearFonts() {
    fonts().clear();
}

std::size_t fontCount() {
    return fonts().size();
}
