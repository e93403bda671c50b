#include "platform/PadLayout.hpp"
#include "platform/Input.hpp"
#include "platform/PadButtons.hpp"
#include "platform/PadDriver.hpp"
#include "platform/PadTable.hpp"
#include "support/Events.hpp"
#include "support/FakeInput.hpp"
#include "support/KnownPads.hpp"
#include "support/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
using J = sf::Joystick;

std::optional<PadLayout> layoutOf(const knownpads::Pad& pad) {
    return PadLayout::find(padTable(), pad.platform, pad.info);
}
} // namespace

// Every common pad, on both platforms, through the game's table: its own south and Start
// buttons are the game's 0 and 7 and no other button is, its sticks are the game's X, Y and U,
// V, and its triggers reach the game on no axis at all.
TEST(PadLayout, EveryCommonPadBecomesTheGamesButtonsAndSticks) {
    for (const knownpads::Pad& pad : knownpads::all()) {
        SCOPED_TRACE(pad.what);
        const auto layout = layoutOf(pad);
        ASSERT_TRUE(layout.has_value());
        for (unsigned button = 0; button < pad.info.buttonCount; ++button) {
            const auto game = layout->gameButton(button);
            EXPECT_EQ(button == pad.south, game == padbutton::South) << "button " << button;
            EXPECT_EQ(button == pad.start, game == padbutton::Start) << "button " << button;
        }
        EXPECT_FALSE(layout->gameButton(J::ButtonCount).has_value()) << "a button past SFML's";
        const std::pair<J::Axis, J::Axis> sticks[] = {
            {J::X, pad.leftX}, {J::Y, pad.leftY}, {J::U, pad.rightX}, {J::V, pad.rightY}};
        for (const auto& [game, padAxis] : sticks) {
            EXPECT_EQ(layout->source(game).axis, padAxis) << "game axis " << game;
            EXPECT_EQ(layout->source(game).sign, 1.f) << "game axis " << game;
            const auto moved = layout->gameAxis(padAxis);
            ASSERT_TRUE(moved.has_value()) << "pad axis " << padAxis;
            EXPECT_EQ(moved->first, game);
        }
        for (const J::Axis trigger : pad.triggers) {
            EXPECT_FALSE(layout->gameAxis(trigger).has_value()) << "trigger " << trigger;
        }
        // The d-pad becomes the game's PovX and PovY, rightwards and downwards.
        const std::pair<knownpads::DpadWay, std::pair<J::Axis, float>> ways[] = {
            {pad.dpad.up, {J::PovY, -1.f}},
            {pad.dpad.down, {J::PovY, 1.f}},
            {pad.dpad.left, {J::PovX, -1.f}},
            {pad.dpad.right, {J::PovX, 1.f}},
        };
        for (const auto& [way, game] : ways) {
            SCOPED_TRACE(testing::Message() << "d-pad to " << game.first << " " << game.second);
            if (way.button >= 0) {
                EXPECT_EQ(layout->dpadButton(static_cast<unsigned>(way.button)), game);
                EXPECT_FALSE(layout->gameButton(static_cast<unsigned>(way.button)).has_value());
                continue;
            }
            const auto moved = layout->gameAxis(way.axis);
            ASSERT_TRUE(moved.has_value());
            EXPECT_EQ(moved->first, game.first);
            EXPECT_EQ(moved->second * way.position, game.second * 100.f);
            EXPECT_EQ(layout->source(game.first).axis, way.axis);
        }
    }
}

// The game reads a line's south button, Start and sticks: a pad that lacks the line's triggers
// or other buttons still plays by it, one that lacks any of those does not. The Stadia pad on
// Linux has its triggers on axes SFML does not read, after its sticks' four.
TEST(PadLayout, APadNeedsOnlyTheLinesSouthStartAndSticks) {
    const knownpads::Pad& stadia = knownpads::all()[8];
    ASSERT_EQ(std::string(stadia.what), "Stadia pad on Linux");
    struct Case {
        const char* what;
        unsigned buttons;
        std::initializer_list<J::Axis> axes;
        bool plays;
    };
    const Case cases[] = {
        {"without its guide and stick buttons", 8, {J::X, J::Y, J::Z, J::R}, true},
        {"without Start", 7, {J::X, J::Y, J::Z, J::R}, false},
        {"without its right stick's y", 11, {J::X, J::Y, J::Z}, false},
        {"without its left stick's y", 11, {J::X, J::Z, J::R}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PadInfo info = knownpads::info(stadia.info.vendorId, stadia.info.productId,
                                       stadia.info.name.c_str(), c.buttons, c.axes);
        info.driverVersion = stadia.info.driverVersion;
        const auto layout = PadLayout::find(padTable(), PadPlatform::Linux, info);
        ASSERT_EQ(layout.has_value(), c.plays);
        if (c.plays) {
            EXPECT_EQ(layout->gameButton(stadia.start), padbutton::Start);
            EXPECT_EQ(layout->source(J::V).axis, J::R);
        }
    }
}

// A pad the table does not know keeps SFML's numbers, but for its hat's y, which SFML reports
// upside down on Windows.
TEST(PadLayout, APlainPadKeepsSfmlsNumbersWithItsHatDownwards) {
    for (const auto& [platform, hatDown] :
         {std::pair{PadPlatform::Linux, 1.f}, std::pair{PadPlatform::Windows, -1.f}}) {
        const PadLayout plain = PadLayout::plain(platform);
        for (int axis = 0; axis < J::AxisCount; ++axis) {
            const auto game = static_cast<J::Axis>(axis);
            EXPECT_EQ(plain.source(game).axis, game) << "axis " << axis;
            EXPECT_EQ(plain.source(game).sign, game == J::PovY ? hatDown : 1.f) << "axis " << axis;
        }
        for (unsigned button = 0; button < J::ButtonCount; ++button) {
            EXPECT_EQ(plain.gameButton(button), button);
            EXPECT_FALSE(plain.dpadButton(button).has_value());
        }
    }
}

// The PlayStation pads' older Linux driver numbers cross 1 and has a fourteenth button; the
// current one numbers it 0 and has thirteen. Without the driver's version the button count tells
// them apart; with it, the version does.
TEST(PadLayout, TellsTheLinuxDriversOfOnePadApart) {
    const knownpads::Pad current = knownpads::all()[3];
    ASSERT_EQ(std::string(current.what), "DualShock 4 on Linux");
    struct Case {
        unsigned buttons;
        int version;
        unsigned south;
        J::Axis rightX;
    };
    const Case cases[] = {
        {13, -1, 0, J::U},     {14, -1, 1, J::Z},     {13, 0x8111, 0, J::U},
        {14, 0x0111, 1, J::Z}, {14, 0x8111, 0, J::U},
    };
    for (const Case& c : cases) {
        PadInfo info = current.info;
        info.buttonCount = c.buttons;
        info.driverVersion.reset();
        if (c.version >= 0) {
            info.driverVersion = static_cast<std::uint16_t>(c.version);
        }
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons, version " << c.version);
        const auto layout = PadLayout::find(padTable(), PadPlatform::Linux, info);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->gameButton(c.south), padbutton::South);
        EXPECT_EQ(layout->source(J::U).axis, c.rightX);
    }
}

// Of two lines that fit a pad alike (no driver version tells them apart, and they name as many
// buttons), the first in the table wins, as the database's order has it.
TEST(PadLayout, OfTwoLinesThatFitAlikeTheFirstWins) {
    constexpr PadEntry::Axis Sticks[] = {{0, false}, {1, false}, {2, false}, {3, false}};
    constexpr PadEntry::Dpad NoDpad = {PadEntry::DpadSource::None, -1, -1};
    const PadEntry lines[] = {
        {PadPlatform::Linux,
         0x1234,
         0x5678,
         0x0111,
         "",
         8,
         4,
         {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, -1},
         {Sticks[0], Sticks[1], Sticks[2], Sticks[3]},
         {NoDpad, NoDpad}},
        {PadPlatform::Linux,
         0x1234,
         0x5678,
         0x0100,
         "",
         8,
         4,
         {1, 0, 2, 3, 4, 5, 7, 6, -1, -1, -1},
         {Sticks[0], Sticks[1], Sticks[2], Sticks[3]},
         {NoDpad, NoDpad}},
    };
    const PadTable table{lines, std::size(lines)};
    const PadInfo pad = knownpads::info(0x1234, 0x5678, "Pad", 8, {J::X, J::Y, J::Z, J::U});
    const auto layout = PadLayout::find(table, PadPlatform::Linux, pad);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->gameButton(0), padbutton::South);
    EXPECT_EQ(layout->gameButton(7), padbutton::Start);
}

// A pad the table does not know, or knows only on another platform, keeps SFML's numbers; one
// whose ids read 0 is known by the start of its name, as the database records it.
TEST(PadLayout, UnknownPadsHaveNoLayoutAndNamelessIdsGoByName) {
    const knownpads::Pad& xbox = knownpads::all()[1];
    PadInfo unknown = xbox.info;
    unknown.vendorId = 0x1234;
    unknown.productId = 0x5678;
    EXPECT_FALSE(PadLayout::find(padTable(), PadPlatform::Linux, unknown).has_value());
    EXPECT_FALSE(PadLayout::find(padTable(), PadPlatform::Linux, PadInfo{}).has_value());

    // 0500000047532047616d657061640000,GameStop Gamepad,a:b0,...,start:b9,...,platform:Linux:
    // the GUID holds the whole name, "GS Gamepad", so a longer name is another pad.
    PadInfo named = knownpads::info(0, 0, "GS Gamepad", 12, {J::X, J::Y, J::U, J::V});
    const auto layout = PadLayout::find(padTable(), PadPlatform::Linux, named);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->gameButton(9), padbutton::Start);
    named.name = "GS Gamepad 2";
    EXPECT_FALSE(PadLayout::find(padTable(), PadPlatform::Linux, named).has_value());
}

// Through the seam: a known pad's events arrive in the game's numbers, the buttons and axes it
// has no name for are not passed on, and a pad swapped for another takes its own layout from the
// connection event.
TEST(PadLayout, TheSeamTranslatesEventsAndFollowsASwappedPad) {
    const auto pads = knownpads::ofThisPlatform();
    const knownpads::Pad& xbox = pads[0];
    const knownpads::Pad& playstation = pads[1];
    FakeInput input;
    input.connect();
    input.setPad(playstation.info);

    sf::Event start = testevents::buttonEvent(playstation.start);
    ASSERT_TRUE(Input::toGameLayout(start));
    EXPECT_EQ(start.joystickButton.button, padbutton::Start);
    sf::Event south = testevents::buttonEvent(playstation.south);
    ASSERT_TRUE(Input::toGameLayout(south));
    EXPECT_EQ(south.joystickButton.button, padbutton::South);
    sf::Event aim = testevents::axisEvent(playstation.rightY, -90.f);
    ASSERT_TRUE(Input::toGameLayout(aim));
    EXPECT_EQ(aim.joystickMove.axis, Input::RightStickVertical);
    EXPECT_EQ(aim.joystickMove.position, -90.f);
    for (const J::Axis trigger : playstation.triggers) {
        sf::Event pull = testevents::axisEvent(trigger, 100.f);
        EXPECT_FALSE(Input::toGameLayout(pull)) << "trigger " << trigger;
    }
    input.setAxis(playstation.rightX, 55.f);
    EXPECT_EQ(Input::rightStick(0).x, 55.f);

    // A pad whose right stick lies on Z: its moves arrive on the game's U.
    input.setPad(knownpads::rightStickOnZ());
    Input::forgetPad(0);
    sf::Event push = testevents::axisEvent(J::Z, 40.f);
    ASSERT_TRUE(Input::toGameLayout(push));
    EXPECT_EQ(push.joystickMove.axis, Input::RightStickHorizontal);
    EXPECT_EQ(push.joystickMove.position, 40.f);

    // Swapped: the old layout holds until the pad is forgotten, as the connection event does.
    input.setPad(xbox.info);
    Input::forgetPad(0);
    sf::Event xboxStart = testevents::buttonEvent(xbox.start);
    ASSERT_TRUE(Input::toGameLayout(xboxStart));
    EXPECT_EQ(xboxStart.joystickButton.button, padbutton::Start);
    input.setAxis(xbox.rightX, -20.f);
    EXPECT_EQ(Input::rightStick(0).x, -20.f);

    // Pulled out: the next pad is looked up afresh, and an unknown one keeps SFML's numbers.
    input.connect(false);
    EXPECT_FALSE(Input::isJoystickConnected(0));
    input.setPad(PadInfo{});
    input.connect();
    sf::Event raw = testevents::buttonEvent(playstation.start);
    ASSERT_TRUE(Input::toGameLayout(raw));
    EXPECT_EQ(raw.joystickButton.button, playstation.start);
    // A trigger, which the Xbox pad before it kept from the game, comes through as SFML gives it.
    sf::Event pull = testevents::axisEvent(J::Z, 100.f);
    EXPECT_TRUE(Input::toGameLayout(pull));
}

// The Linux driver's version is read from the joystick device with the pad's ids and name; two
// such devices with different versions leave it unknown.
TEST(PadDriver, ReadsTheVersionOfTheJoystickDeviceWithThePadsIdsAndName) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("pad_driver");
    const fs::path& root = scratch.path();
    auto device = [&](const char* node, const char* vendor, const char* product,
                      const char* version, const char* name) {
        const fs::path dir = root / node / "device";
        fs::create_directories(dir / "id");
        std::ofstream(dir / "id" / "vendor") << vendor << "\n";
        std::ofstream(dir / "id" / "product") << product << "\n";
        std::ofstream(dir / "id" / "version") << version << "\n";
        std::ofstream(dir / "name") << name << "\n";
    };
    PadInfo pad = knownpads::info(0x054c, 0x09cc, "Wireless Controller", 13, {});
    device("event3", "054c", "09cc", "0111", "Wireless Controller");
    device("js0", "045e", "028e", "0114", "Microsoft X-Box 360 pad");
    device("js1", "054c", "09cc", "8111", "Wireless Controller");
    device("js2", "054c", "09cc", "0111", "Another Controller");
    EXPECT_EQ(PadDriver::versionUnder(root.string().c_str(), pad), 0x8111);
    // ffff is the highest a four-digit id reads.
    device("js4", "ffff", "ffff", "ffff", "Edge Pad");
    const PadInfo edge = knownpads::info(0xffff, 0xffff, "Edge Pad", 10, {});
    EXPECT_EQ(PadDriver::versionUnder(root.string().c_str(), edge), 0xffff);
    device("js3", "054c", "09cc", "0111", "Wireless Controller");
    EXPECT_FALSE(PadDriver::versionUnder(root.string().c_str(), pad).has_value());
    fs::remove_all(root);
    EXPECT_FALSE(PadDriver::versionUnder(root.string().c_str(), pad).has_value());
}
