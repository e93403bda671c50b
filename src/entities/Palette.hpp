#pragma once

#include <SFML/Graphics/Color.hpp>

// Colours more than one screen draws with.
namespace palette {
// The arena's dark blue-grey: every screen clears to it, the game-over overlay fades to it and
// the icon's ground is painted with it.
inline const sf::Color Background{25, 28, 37};
} // namespace palette
