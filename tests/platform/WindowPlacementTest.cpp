#include "platform/WindowPlacement.hpp"

#include <gtest/gtest.h>

namespace {
struct PlacementCase {
    const char* what;
    ScreenRect monitor;
    FrameExtents frame;
    sf::Vector2i expected;
};

const sf::Vector2i Arena{1280, 720};
const FrameExtents NoFrame{};
// A title bar of 37 pixels over 1-pixel borders.
const FrameExtents TitleBar{1, 1, 37, 1};

class WindowPlacementTest : public testing::TestWithParam<PlacementCase> {};

// The frame's top-left corner puts the window, frame and all, in the middle of the monitor.
TEST_P(WindowPlacementTest, CentresTheFramedWindowOnTheMonitor) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(WindowPlacement::centredFrame(c.monitor, Arena, c.frame), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, WindowPlacementTest,
    testing::Values(
        PlacementCase{"one monitor", {0, 0, 1920, 1080}, NoFrame, {320, 180}},
        PlacementCase{"one monitor, a title bar", {0, 0, 1920, 1080}, TitleBar, {319, 161}},
        PlacementCase{"a larger monitor", {0, 0, 2560, 1440}, TitleBar, {639, 341}},
        // Two monitors side by side, the primary on the right: the X screen is both.
        PlacementCase{"the primary on the right", {1920, 0, 1920, 1080}, NoFrame, {2240, 180}},
        PlacementCase{
            "the primary right, a title bar", {1920, 0, 1920, 1080}, TitleBar, {2239, 161}},
        // Windows counts from the primary monitor: one left of or above it is negative.
        PlacementCase{
            "a monitor at negative coordinates", {-1920, -200, 1920, 1080}, TitleBar, {-1601, -39}},
        PlacementCase{"odd leftovers round down", {0, 0, 1921, 1081}, NoFrame, {320, 180}},
        // A monitor smaller than the window: its title bar stays on the screen.
        PlacementCase{
            "a monitor smaller than the window", {100, 50, 1024, 600}, TitleBar, {100, 50}}));
} // namespace
