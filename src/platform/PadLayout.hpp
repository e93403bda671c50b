#pragma once

#include "platform/PadEntry.hpp"
#include "platform/PadInfo.hpp"
#include "platform/PadTable.hpp"

#include <SFML/Window/Joystick.hpp>

#include <array>
#include <cstdint>
#include <optional>

// How one pad's buttons and sticks become the game's: its south button button 0, its Start
// button 7, its left stick X and Y, its right stick U and V (padbutton, Input), so that every
// known pad plays as an Xbox pad does. The rest of its buttons and axes the game has no name for,
// triggers included, are not passed on.
class PadLayout {
public:
    // How many of the database's axis numbers SFML can read (see PadLayout.cpp).
    static constexpr std::size_t ReadableAxes = 6;

    // Where one of the game's axes lies on the pad.
    struct Source {
        sf::Joystick::Axis axis = sf::Joystick::X;
        // 1, or -1 for an axis the pad reports upside down; 0 where the pad has none.
        float sign = 0.f;
    };

    // The layout of `pad` among the table's lines for `platform`, or none for a pad the table
    // does not know (it then plays with SFML's own numbers, as an Xbox pad does).
    static std::optional<PadLayout> find(const PadTable& table, PadPlatform platform,
                                         const PadInfo& pad);
    // The layout of `pad` by one line, or none where the line names a button or axis the pad
    // does not have.
    static std::optional<PadLayout> resolve(const PadEntry& entry, const PadInfo& pad);

    // The game's number for the pad's button, or none.
    std::optional<unsigned> gameButton(unsigned padButton) const;
    // Where the game's axis lies on the pad.
    Source source(sf::Joystick::Axis gameAxis) const { return sources[gameAxis]; }
    // The game's axis that a move of the pad's axis moves, with the sign to apply, or none.
    std::optional<std::pair<sf::Joystick::Axis, float>> gameAxis(sf::Joystick::Axis padAxis) const;

private:
    static constexpr std::int8_t NoButton = -1;

    PadLayout();

    std::array<std::int8_t, sf::Joystick::ButtonCount> gameButtons;
    std::array<Source, sf::Joystick::AxisCount> sources;
};
