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
// known pad plays as an Xbox pad does. Its d-pad, wherever it lies (a hat, an axis, four
// buttons), becomes the game's PovX and PovY, rightwards and downwards as the sticks read. The
// rest of its buttons and axes the game has no name for, triggers included, are not passed on.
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
    // The layout of `pad` by one line, or none where the pad lacks the line's south button, its
    // Start button or an axis of its sticks. Its other buttons and axes (triggers, paddles, axes
    // SFML cannot read) the pad may lack: the game does not read them. A d-pad the pad lacks is
    // left unread.
    static std::optional<PadLayout> resolve(const PadEntry& entry, const PadInfo& pad);
    // The layout of a pad the table does not know: SFML's own numbers, as an Xbox pad has them,
    // its hat turned rightwards and downwards as on a known pad.
    static PadLayout plain(PadPlatform platform);

    // The game's number for the pad's button, or none.
    std::optional<unsigned> gameButton(unsigned padButton) const;
    // Where the game's axis lies on the pad.
    Source source(sf::Joystick::Axis gameAxis) const { return sources[gameAxis]; }
    // The game's axis that a move of the pad's axis moves, with the sign to apply, or none.
    std::optional<std::pair<sf::Joystick::Axis, float>> gameAxis(sf::Joystick::Axis padAxis) const;
    // For a pad whose d-pad is buttons: the game's d-pad axis the button pushes, with the way
    // (-1 left or up, 1 right or down), or none.
    std::optional<std::pair<sf::Joystick::Axis, float>> dpadButton(unsigned padButton) const;

private:
    static constexpr std::int8_t NoButton = -1;

    PadLayout();

    std::array<std::int8_t, sf::Joystick::ButtonCount> gameButtons;
    std::array<Source, sf::Joystick::AxisCount> sources;
    // Where the d-pad is buttons, each button's push as a Source of the game's: the d-pad axis,
    // and the way as its sign; a sign of 0 for the other buttons.
    std::array<Source, sf::Joystick::ButtonCount> dpadButtons;
};
