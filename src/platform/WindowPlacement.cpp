#include "platform/WindowPlacement.hpp"

#include <algorithm>

namespace {
// The start of a span of `length` centred in the span [start, start + room), never before start.
int centredStart(int start, int room, int length) {
    return start + std::max(0, (room - length) / 2);
}
} // namespace

namespace WindowPlacement {
sf::Vector2i centredFrame(const ScreenRect& monitor, sf::Vector2i inside,
                          const FrameExtents& frame) {
    const int outerWidth = frame.left + inside.x + frame.right;
    const int outerHeight = frame.top + inside.y + frame.bottom;
    return {centredStart(monitor.x, monitor.width, outerWidth),
            centredStart(monitor.y, monitor.height, outerHeight)};
}
} // namespace WindowPlacement
