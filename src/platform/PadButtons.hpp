#pragma once

// The game's numbers for a pad's buttons: an Xbox pad's, as SFML reports one. Every pad the pad
// table knows is translated to them where its events come in (Input::toGameLayout), so the
// menu and the play screen read these alone, whatever pad is in the player's hands.
namespace padbutton {
// A on an Xbox pad, cross on a PlayStation pad: activates a menu item, restarts a lost game.
constexpr unsigned South = 0;
// Start, Options or +: pauses, and goes back in the menu.
constexpr unsigned Start = 7;
} // namespace padbutton
