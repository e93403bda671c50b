#include "app/StateManager.hpp"
#include "app/Game.hpp"
