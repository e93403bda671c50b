#include "menu/MenuState.hpp"
#include "play/GameState.hpp"
#include "screens/State.hpp"
