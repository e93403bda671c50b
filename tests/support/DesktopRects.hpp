#pragma once

#include "platform/FrameExtents.hpp"
#include "platform/ScreenRect.hpp"

#include <ostream>

// The desktop's rectangles and frames compared and printed by the tests, beside the types,
// outside any namespace, where GoogleTest looks for them.
inline bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline std::ostream& operator<<(std::ostream& out, const ScreenRect& rect) {
    return out << rect.width << "x" << rect.height << "+" << rect.x << "+" << rect.y;
}
inline bool operator==(const FrameExtents& a, const FrameExtents& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const FrameExtents& frame) {
    return out << "left " << frame.left << " right " << frame.right << " top " << frame.top
               << " bottom " << frame.bottom;
}
