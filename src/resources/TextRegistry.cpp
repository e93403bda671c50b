#include "resources/TextRegistry.hpp"

#include "resources/FontCache.hpp"

#include <SFML/System/Err.hpp>

#include <map>
#include <ostream>

namespace {
std::map<std::string, sf::Text>& texts() {
    static std::map<std::string, sf::Text> registry;
    return registry;
}
} // namespace

void createText(const sf::Color& colour, const std::string& string, const std::string& name,
                const sf::Vector2f& position, const std::string& fontPath, unsigned characterSize,
                int align) {
    // Fonts are vetted at the largest size a text is drawn at: a larger one would escape the
    // vetting, so it is drawn at that size, in every build.
    if (characterSize > LargestCharacterSize) {
        sf::err() << "Text \"" << name << "\" asks for size " << characterSize << ", drawn at "
                  << LargestCharacterSize << std::endl;
        characterSize = LargestCharacterSize;
    }
    sf::Text text;
    // one-name: Registries.CreatingAgainOverwritesInPlace -- mull-ignore-next: cxx_remove_void_call
    text.setString(string);
    text.setPosition(position);
    text.setFont(getFont(fontPath));
    text.setCharacterSize(characterSize);
    text.setFillColor(colour);
    alignText(text, align);
    // Assigning over the stored text keeps earlier references to it valid.
    texts()[name] = text;
}

sf::Text& getText(const std::string& name) {
    auto& registry = texts();
    const auto found = registry.find(name);
    if (found != registry.end()) {
        return found->second;
    }
    // one-name: Registries.UnknownNameFallsBackToTheFirstInByteOrder -- mull-ignore-next: cxx_replace_scalar_call
    if (!registry.empty()) {
        return registry.begin()->second;
    }
    // Never reached while screens run; an empty stand-in keeps callers safe.
    static sf::Text empty;
    empty = sf::Text();
    return empty;
}

void setTextString(const std::string& name, const std::string& string, int align) {
    auto& registry = texts();
    const auto found = registry.find(name);
    if (found == registry.end()) {
        return;
    }
    // one-name: Registries.AlignmentDecidesWhichWayALongerStringGrows -- mull-ignore-next: cxx_remove_void_call
    found->second.setString(string);
    alignText(found->second, align);
}

void alignText(sf::Text& text, int align) {
    const sf::FloatRect bounds = text.getLocalBounds();
    switch (align) {
    case TextAlign::Left:
        // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_remove_void_call, cxx_div_to_mul
        text.setOrigin(0.f, bounds.height / 2.f);
        break;
    case TextAlign::Right:
        // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_remove_void_call, cxx_div_to_mul
        text.setOrigin(bounds.width, bounds.height / 2.f);
        break;
    case TextAlign::Centre:
        // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_remove_void_call
        text.setOrigin(
            // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_div_to_mul
            bounds.width / 2.f,
            // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_div_to_mul
            bounds.height / 2.f);
        break;
    default:
        // uncovered: Registries.OriginsFollowTheAlignmentCodes -- mull-ignore-next: cxx_remove_void_call
        text.setOrigin(0.f, 0.f);
        break;
    }
}

bool hasText(const std::string& name) {
    return texts().count(name) != 0;
}

void clearTexts() {
    texts().clear();
}

std::size_t textCount() {
    return texts().size();
}

std::vector<std::string> textNames() {
    std::vector<std::string> names;
    for (const auto& entry : texts()) {
        names.push_back(entry.first);
    }
    return names;
}
