#pragma once
#include "entities/Ship.hpp"
