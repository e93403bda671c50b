#pragma once
#include "resources/SoundBank.hpp"
