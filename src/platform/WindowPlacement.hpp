#pragma once

#include "platform/FrameExtents.hpp"
#include "platform/ScreenRect.hpp"

#include <SFML/System/Vector2.hpp>

// Where the game's window goes on the monitor the player looks at.
namespace WindowPlacement {
// The position of the frame's top-left corner (what sf::Window::setPosition moves) that centres
// a window of `inside` pixels, its frame included, on `monitor`. A window larger than the
// monitor starts at the monitor's top-left, so that its title bar stays on the screen.
sf::Vector2i centredFrame(const ScreenRect& monitor, sf::Vector2i inside,
                          const FrameExtents& frame);
} // namespace WindowPlacement
