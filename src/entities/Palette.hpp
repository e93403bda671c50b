#pragma once

#include <SFML/Graphics/Color.hpp>

// The colours more than one thing draws with, each written here alone; a colour of one thing
// only (the orb's green, a burst's deep red) stands beside it. SFML 2.5's sf::Color has no
// constexpr constructor: these are set at start-up, each before any constant that a file
// including this header makes from it.
namespace palette {
// The arena's dark blue-grey: every screen clears to it, the game-over overlay fades to it and
// the icon's ground is painted with it.
inline const sf::Color Background{25, 28, 37};
// The light grey of the ship, its shots, the enemies' first outlines, the trails, the health bar
// and the play screen's texts.
inline const sf::Color Grey{220, 220, 220};
// The red of the enemies' second outlines, their bullets, the spawn markers, the health just
// lost and the author's name in the credits.
inline const sf::Color Red{220, 20, 20};
// The rim of the square's shield, and of the ship on the icon.
inline const sf::Color ShieldBlue{20, 100, 180};
} // namespace palette
