#include "graph_state.h"

namespace {

constexpr BITMAPINFO initial_bitmap_info() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Runs the start-up among the process's static initialisers, before the entry point.
struct StartUp {
    StartUp() { library_startup(); }
};

} // namespace

void WINAPI Pellux::lock_nothing(LPCRITICAL_SECTION) {}

void forget_target() {
    graph_state.target = nullptr;
    graph_state.current_device = nullptr;
    graph_state.target_dc = nullptr;
    graph_state.window_dc = nullptr;
}

// Constant-initialised, so that code running before start-up finds the do-nothing lock.
constinit GraphState graph_state{
    initial_bitmap_info(), Pellux::lock_nothing, Pellux::lock_nothing, {}, nullptr, nullptr, {}, nullptr, {}, {},
    nullptr, XFORM{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
};

// Must follow the definition of graph_state in this file: static objects of one file are
// initialised in order of definition. Being here, beside the record every part of the library
// uses, also keeps the start-up in every program that links the library.
static StartUp start_up;
