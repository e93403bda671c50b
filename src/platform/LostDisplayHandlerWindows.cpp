#include "platform/LostDisplayHandler.hpp"

// Windows draws without a display server, so there is none to lose.
LostDisplayHandler::LostDisplayHandler() = default;
LostDisplayHandler::~LostDisplayHandler() = default;
