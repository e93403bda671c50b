#include "platform/DisplayProbe.hpp"

// Windows draws without a display server, so there is never one to miss.
namespace DisplayProbe {
bool canOpenDisplay() {
    return true;
}

std::string noDisplayMessage() {
    return {};
}
} // namespace DisplayProbe
