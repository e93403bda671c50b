#include "platform/PadDriver.hpp"
#include "platform/PadEntry.hpp"

const PadPlatform ThisPlatform = PadPlatform::Windows;

namespace PadDriver {
// One pad has one layout on Windows: no driver's version tells two apart.
std::optional<std::uint16_t> version(const PadInfo&) {
    return std::nullopt;
}
} // namespace PadDriver
