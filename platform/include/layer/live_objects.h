// Every object the layer holds for the program now, one by one, for tests that check nothing
// leaks: two lists taken before and after a piece of work show each object made and not released
// in between, even where as many others were released.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace layer {

struct LiveObject {
    // What it is: "GDI pen", "kernel event", "global memory block", "imaging picture"...
    std::string kind;
    // What the program holds: a handle or a pointer.
    std::uintptr_t handle = 0;
    // Sets apart objects that came to the same handle or address one after the other.
    std::uint64_t serial = 0;

    friend auto operator<=>(const LiveObject&, const LiveObject&) = default;
};

// GDI objects, stock objects excluded.
std::vector<LiveObject> live_gdi_handles();
// Open kernel handles: events, threads, files.
std::vector<LiveObject> live_kernel_handles();
// Global memory blocks not yet freed, fixed and moveable.
std::vector<LiveObject> live_global_blocks();
// The imaging module's pictures and graphics objects not yet disposed of.
std::vector<LiveObject> live_imaging_objects();

} // namespace layer
