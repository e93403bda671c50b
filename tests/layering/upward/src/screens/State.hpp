#pragma once
#include "app/Game.hpp"
#include "entities/Ship.hpp"
