#include "replaceable_target.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

namespace {

// A value of this run: where the system offers no randomness, the clock still sets runs apart,
// and exclusive creation settles the rest.
std::uint64_t run_key() {
    static const std::uint64_t key = [] {
        std::uint64_t value = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        value ^= static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) << 1;
        try {
            std::random_device device;
            value ^= static_cast<std::uint64_t>(device()) << 32 | device();
        } catch (...) {
            // No random source: the clocks must do.
        }
        return value;
    }();
    return key;
}

} // namespace

namespace Pellux {

std::filesystem::path temporary_name(const std::filesystem::path& target, unsigned attempt) {
    // Mixed so that neighbouring attempts give unrelated names.
    std::uint64_t value = run_key() + 0x9E3779B97F4A7C15ull * (attempt + 1);
    value ^= value >> 31;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 29;
    char digits[17] = {};
    for (int i = 15; i >= 0; --i, value >>= 4) digits[i] = "0123456789abcdef"[value & 0xF];
    std::filesystem::path name = target;
    name += std::string(".") + digits + ".part";
    return name;
}

} // namespace Pellux
