// What a test that limits a child's address space needs (Linux): the process's own figures, and
// whether a limit can work at all in this build.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

// A field of /proc/self/status, in bytes ("VmSize", "VmRSS", "VmHWM", ...); 0 when absent.
inline std::size_t status_bytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == field + ":") {
            std::size_t kib = 0;
            status >> kib;
            return kib << 10;
        }
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

// The sanitizers' shadow memory does not fit any limit of the address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ADDRESS_SPACE_CAN_BE_LIMITED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool ADDRESS_SPACE_CAN_BE_LIMITED = false;
#else
constexpr bool ADDRESS_SPACE_CAN_BE_LIMITED = true;
#endif
#else
constexpr bool ADDRESS_SPACE_CAN_BE_LIMITED = true;
#endif
