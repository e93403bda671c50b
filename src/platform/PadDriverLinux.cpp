/*
 * Selects the pad table's Linux lines and finds driver versions through sysfs.
 */
#include "platform/PadDriver.hpp"
#include "platform/PadEntry.hpp"

// Linked externally only because PadEntry.hpp declares it extern.
const PadPlatform ThisPlatform = PadPlatform::Linux;

namespace PadDriver {
std::optional<std::uint16_t> version(const PadInfo& pad) {
    return versionUnder("/sys/class/input", pad);
}
} // namespace PadDriver
