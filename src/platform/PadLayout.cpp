#include "platform/PadLayout.hpp"

#include "platform/PadButtons.hpp"

#include <cstring>
#include <iterator>
#include <utility>

namespace {
// The axes the database numbers, in its order. SDL numbers the axes a pad has in a fixed order
// on both platforms: on Linux by their evdev codes ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ
// (hats apart), on Windows by their DirectInput data offsets X, Y, Z, Rx, Ry, Rz. SFML names
// those X, Y, Z, U, V and R on both (its Linux joystick reader maps ABS_RX to U, ABS_RY to V,
// ABS_RZ to R; its DirectInput reader Rx to U, Ry to V, Rz to R). So axis N of the database is
// the Nth of these that the pad has: a pad without Z and Rz (a Switch Pro pad on Linux) has its
// right stick on axes 2 and 3, which are U and V.
constexpr sf::Joystick::Axis DatabaseAxisOrder[] = {sf::Joystick::X, sf::Joystick::Y,
                                                    sf::Joystick::Z, sf::Joystick::U,
                                                    sf::Joystick::V, sf::Joystick::R};
static_assert(std::size(DatabaseAxisOrder) == PadLayout::ReadableAxes);

// The game's axes for the left and right sticks, in PadEntry::sticks' order.
constexpr sf::Joystick::Axis GameStickAxes[] = {sf::Joystick::X, sf::Joystick::Y, sf::Joystick::U,
                                                sf::Joystick::V};
// The game's axes for the d-pad, in PadEntry::dpad's order.
constexpr sf::Joystick::Axis GameDpadAxes[] = {sf::Joystick::PovX, sf::Joystick::PovY};

// A hat's direction, as the database writes one (SDL's bits: 1 up, 2 right, 4 down, 8 left),
// where SFML reports it on each platform. SFML reads only the first hat, and reports it as PovX
// and PovY from -100 to 100. On Linux they are the joystick driver's ABS_HAT0X and ABS_HAT0Y,
// scaled but with their signs as they come, and the kernel reads a hat negative up and left
// (its HID hat switch puts north at y -1), as it does the sticks. On Windows SFML turns the
// hat's angle (clockwise from up) into PovX = 100 sin and PovY = 100 cos, so up reads +100
// there: PovY is upside down on Windows against Linux, and against the sticks.
struct HatDirection {
    int bit;
    PadLayout::Source onLinux;
    PadLayout::Source onWindows;
};
constexpr HatDirection HatDirections[] = {
    {1, {sf::Joystick::PovY, -1.f}, {sf::Joystick::PovY, 1.f}},
    {2, {sf::Joystick::PovX, 1.f}, {sf::Joystick::PovX, 1.f}},
    {4, {sf::Joystick::PovY, 1.f}, {sf::Joystick::PovY, -1.f}},
    {8, {sf::Joystick::PovX, -1.f}, {sf::Joystick::PovX, -1.f}},
};
// The hat's directions that are the sticks' positive ways: right and down.
constexpr int HatRight = 2;
constexpr int HatDown = 4;

// Where SFML reports the hat's direction `bit` on `platform`: the axis, and the sign that
// makes the direction positive. None for a bit that is no direction.
PadLayout::Source hatDirection(PadPlatform platform, int bit) {
    for (const HatDirection& direction : HatDirections) {
        if (direction.bit == bit) {
            return platform == PadPlatform::Windows ? direction.onWindows : direction.onLinux;
        }
    }
    return {};
}

// In a GUID without ids SDL keeps the pad's name cut to eleven characters, or to nine where the
// GUID also holds a driver's signature.
constexpr std::size_t GuidNameCut = 11;
constexpr std::size_t SignedGuidNameCut = 9;

bool sameIds(const PadEntry& entry, const PadInfo& pad) {
    return entry.vendorId == pad.vendorId && entry.productId == pad.productId;
}

// A pad whose ids read 0 (some Bluetooth connections) is known by the start of its name, as the
// database's GUID holds it: the whole name, or its first eleven or nine characters.
bool sameName(const PadEntry& entry, const PadInfo& pad) {
    const std::size_t length = std::strlen(entry.name);
    if (length == 0 || pad.name.compare(0, length, entry.name) != 0) {
        return false;
    }
    return pad.name.size() == length || length == GuidNameCut || length == SignedGuidNameCut;
}

bool describes(const PadEntry& entry, PadPlatform platform, const PadInfo& pad) {
    if (entry.platform != platform) {
        return false;
    }
    const bool hasIds = pad.vendorId != 0 || pad.productId != 0;
    return hasIds ? sameIds(entry, pad) : (entry.vendorId == 0 && sameName(entry, pad));
}

// The pad's axes in the database's numbering.
std::array<sf::Joystick::Axis, PadLayout::ReadableAxes> numberedAxes(const PadInfo& pad,
                                                                     std::size_t& count) {
    std::array<sf::Joystick::Axis, PadLayout::ReadableAxes> axes{};
    count = 0;
    for (const sf::Joystick::Axis axis : DatabaseAxisOrder) {
        if (pad.axes[axis]) {
            axes[count++] = axis;
        }
    }
    return axes;
}

// Whether the pad has every button and axis the line names, triggers and extras included.
bool fitsWhole(const PadEntry& entry, const PadInfo& pad) {
    // equivalent: numberedAxes sets the count -- mull-ignore-next: cxx_init_const
    std::size_t axisCount = 0;
    numberedAxes(pad, axisCount);
    return entry.buttonsNamed <= pad.buttonCount && entry.axesNamed <= axisCount;
}
} // namespace

PadLayout::PadLayout() {
    gameButtons.fill(NoButton);
}

PadLayout PadLayout::plain(PadPlatform platform) {
    PadLayout layout;
    for (std::size_t button = 0; button < layout.gameButtons.size(); ++button) {
        layout.gameButtons[button] = static_cast<std::int8_t>(button);
    }
    for (int axis = 0; axis < sf::Joystick::AxisCount; ++axis) {
        layout.sources[static_cast<std::size_t>(axis)] = {static_cast<sf::Joystick::Axis>(axis),
                                                          1.f};
    }
    layout.sources[sf::Joystick::PovX] = hatDirection(platform, HatRight);
    layout.sources[sf::Joystick::PovY] = hatDirection(platform, HatDown);
    return layout;
}

std::optional<PadLayout> PadLayout::resolve(const PadEntry& entry, const PadInfo& pad) {
    // equivalent: numberedAxes sets the count -- mull-ignore-next: cxx_init_const
    std::size_t axisCount = 0;
    const auto axes = numberedAxes(pad, axisCount);
    const auto hasButton = [&](int button) {
        return button >= 0 && button < static_cast<int>(pad.buttonCount);
    };
    const auto hasAxis = [&](int axis) {
        return axis >= 0 && static_cast<std::size_t>(axis) < axisCount;
    };
    // What the game reads of the line: a pad without it is another pad.
    if (!hasButton(entry.buttons[padbutton::South]) ||
        !hasButton(entry.buttons[padbutton::Start])) {
        return std::nullopt;
    }
    for (const PadEntry::Axis& axis : entry.sticks) {
        if (axis.number >= 0 && !hasAxis(axis.number)) {
            return std::nullopt;
        }
    }
    PadLayout layout;
    for (std::size_t game = 0; game < std::size(entry.buttons); ++game) {
        const int button = entry.buttons[game];
        if (hasButton(button)) {
            layout.gameButtons[static_cast<std::size_t>(button)] = static_cast<std::int8_t>(game);
        }
    }
    for (std::size_t stick = 0; stick < std::size(entry.sticks); ++stick) {
        const PadEntry::Axis& axis = entry.sticks[stick];
        if (axis.number >= 0) {
            layout.sources[GameStickAxes[stick]] = {axes[static_cast<std::size_t>(axis.number)],
                                                    axis.inverted ? -1.f : 1.f};
        }
    }
    for (std::size_t way = 0; way < std::size(entry.dpad); ++way) {
        const PadEntry::Dpad& dpad = entry.dpad[way];
        const sf::Joystick::Axis game = GameDpadAxes[way];
        switch (dpad.source) {
        case PadEntry::DpadSource::Hat: {
            // The generator keeps a hat's two directions only where they are the two ways of
            // one of SFML's hat axes: the second's axis and sign say it all.
            const Source source = hatDirection(entry.platform, dpad.second);
            if (pad.axes[source.axis]) {
                layout.sources[game] = source;
            }
            break;
        }
        case PadEntry::DpadSource::Axis:
            if (hasAxis(dpad.first)) {
                layout.sources[game] = {axes[static_cast<std::size_t>(dpad.first)],
                                        static_cast<float>(dpad.second)};
            }
            break;
        case PadEntry::DpadSource::Buttons:
            if (hasButton(dpad.first) && hasButton(dpad.second)) {
                layout.dpadButtons[static_cast<std::size_t>(dpad.first)] = {game, -1.f};
                layout.dpadButtons[static_cast<std::size_t>(dpad.second)] = {game, 1.f};
            }
            break;
        case PadEntry::DpadSource::None:
            break;
        }
    }
    return layout;
}

std::optional<PadLayout> PadLayout::find(const PadTable& table, PadPlatform platform,
                                         const PadInfo& pad) {
    // Of the lines that fit the pad, the one recorded with its driver's version where that is
    // known. Else the one that fits best: a line the pad fits whole (it has every button and
    // axis the line names) before one it fits only in what the game reads, then the one naming
    // the most buttons (an older driver's layout of the same pad names a button more, which a
    // pad of the newer driver does not have), then the first.
    const PadEntry* best = nullptr;
    bool bestWhole = false;
    std::optional<PadLayout> chosen;
    for (const PadEntry& entry : table) {
        if (!describes(entry, platform, pad)) {
            continue;
        }
        std::optional<PadLayout> layout = resolve(entry, pad);
        if (!layout) {
            continue;
        }
        if (pad.driverVersion && entry.version == *pad.driverVersion) {
            return layout;
        }
        const bool whole = fitsWhole(entry, pad);
        if (best == nullptr || (whole && !bestWhole) ||
            (whole == bestWhole && entry.buttonsNamed > best->buttonsNamed)) {
            best = &entry;
            bestWhole = whole;
            chosen = std::move(layout);
        }
    }
    return chosen;
}

std::optional<unsigned> PadLayout::gameButton(unsigned padButton) const {
    if (padButton >= gameButtons.size() || gameButtons[padButton] == NoButton) {
        return std::nullopt;
    }
    return static_cast<unsigned>(gameButtons[padButton]);
}

std::optional<std::pair<sf::Joystick::Axis, float>>
PadLayout::gameAxis(sf::Joystick::Axis padAxis) const {
    for (int game = 0; game < sf::Joystick::AxisCount; ++game) {
        const Source& source = sources[static_cast<std::size_t>(game)];
        if (source.sign != 0.f && source.axis == padAxis) {
            return std::make_pair(static_cast<sf::Joystick::Axis>(game), source.sign);
        }
    }
    return std::nullopt;
}

std::optional<std::pair<sf::Joystick::Axis, float>>
PadLayout::dpadButton(unsigned padButton) const {
    if (padButton >= dpadButtons.size() || dpadButtons[padButton].sign == 0.f) {
        return std::nullopt;
    }
    return std::make_pair(dpadButtons[padButton].axis, dpadButtons[padButton].sign);
}
