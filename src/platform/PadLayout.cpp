#include "platform/PadLayout.hpp"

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
} // namespace

PadLayout::PadLayout() {
    gameButtons.fill(NoButton);
}

std::optional<PadLayout> PadLayout::resolve(const PadEntry& entry, const PadInfo& pad) {
    // numberedAxes sets the count before it reads it.
    std::size_t axisCount = 0; // mull-ignore: cxx_init_const
    const auto axes = numberedAxes(pad, axisCount);
    if (entry.buttonsNamed > pad.buttonCount || entry.axesNamed > axisCount) {
        return std::nullopt;
    }
    PadLayout layout;
    for (std::size_t game = 0; game < std::size(entry.buttons); ++game) {
        const int button = entry.buttons[game];
        // A line's buttons all lie below its buttonsNamed, which the pad's count reaches (checked
        // above): the check at its own bound.
        // mull-ignore-next: cxx_lt_to_le
        if (button != NoButton && button < static_cast<int>(pad.buttonCount)) {
            layout.gameButtons[static_cast<std::size_t>(button)] = static_cast<std::int8_t>(game);
        }
    }
    for (std::size_t stick = 0; stick < std::size(entry.sticks); ++stick) {
        const PadEntry::Axis& axis = entry.sticks[stick];
        // A line's axes all lie below its axesNamed, which the pad's count reaches (checked
        // above): the check at its own bound.
        // mull-ignore-next: cxx_lt_to_le
        if (axis.number >= 0 && static_cast<std::size_t>(axis.number) < axisCount) {
            layout.sources[GameStickAxes[stick]] = {axes[static_cast<std::size_t>(axis.number)],
                                                    axis.inverted ? -1.f : 1.f};
        }
    }
    // The hat is the same on every pad SFML reads: PovX and PovY.
    layout.sources[sf::Joystick::PovX] = {sf::Joystick::PovX, 1.f};
    layout.sources[sf::Joystick::PovY] = {sf::Joystick::PovY, 1.f};
    return layout;
}

std::optional<PadLayout> PadLayout::find(const PadTable& table, PadPlatform platform,
                                         const PadInfo& pad) {
    // Of the lines that fit the pad, the one recorded with its driver's version where that is
    // known, else the one naming the most buttons (an older driver's layout of the same pad
    // names a button more, which a pad of the newer driver does not have), else the first.
    const PadEntry* best = nullptr;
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
        if (best == nullptr || entry.buttonsNamed > best->buttonsNamed) {
            best = &entry;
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
