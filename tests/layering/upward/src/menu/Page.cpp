#include "screens/StateManager.hpp"
#include "app/Game.hpp"
