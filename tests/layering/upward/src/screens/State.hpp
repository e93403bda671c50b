#pragma once
#include "app/Game.hpp"
