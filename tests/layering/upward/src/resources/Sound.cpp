#include "resources/Sound.hpp"
#include "alc.h"
#include "Sound.hpp"
