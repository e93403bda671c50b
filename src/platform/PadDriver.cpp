#include "platform/PadDriver.hpp"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {
// One line of a sysfs file, without its newline; empty where it cannot be read.
std::string readLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// A sysfs id (four hexadecimal digits), or none.
std::optional<unsigned> readId(const std::filesystem::path& file) {
    const std::string text = readLine(file);
    const char* const last = text.data() + text.size();
    // equivalent: from_chars writes it before any read -- mull-ignore-next: cxx_init_const
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), last, value, 16);
    // one-name: PadDriver.ReadsTheVersionOfTheJoystickDeviceWithThePadsIdsAndName -- mull-ignore-next: cxx_replace_scalar_call
    if (text.empty() || error != std::errc() || end != last || value > 0xffff) {
        return std::nullopt;
    }
    return value;
}
} // namespace

namespace PadDriver {
std::optional<std::uint16_t> versionUnder(const char* inputClass, const PadInfo& pad) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::optional<std::uint16_t> found;
    // An iterator that meets an error becomes the end iterator (the standard's
    // [fs.class.directory.iterator]; libstdc++ 12's fs_dir.cc opens none and resets one whose
    // advance fails), so the walk stops there by itself.
    for (fs::directory_iterator it(inputClass, error), end; it != end; it.increment(error)) {
        if (it->path().filename().string().rfind("js", 0) != 0) {
            continue;
        }
        const fs::path device = it->path() / "device";
        if (readId(device / "id" / "vendor") != pad.vendorId ||
            readId(device / "id" / "product") != pad.productId ||
            readLine(device / "name") != pad.name) {
            continue;
        }
        const auto version = readId(device / "id" / "version");
        if (!version || (found && *found != *version)) {
            // Two pads alike but for their drivers: which is this one is not known.
            return std::nullopt;
        }
        found = static_cast<std::uint16_t>(*version);
    }
    return found;
}
} // namespace PadDriver
