#include "screens/State.hpp"
#include "menu/MenuState.hpp"
#include "entities/Ship.hpp"
