#pragma once
#include "app/Game.hpp"
#include "platform/Clock.hpp"
