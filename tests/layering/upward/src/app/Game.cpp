#include "menu/MenuState.hpp"
#include "play/GameState.hpp"
#include "app/State.hpp"
