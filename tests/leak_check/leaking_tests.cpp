// Tests that leave one kind of object alive in the layer each, for leak_check_test: nothing in
// them can fail but the leak check, so each failure shows the check at work. Not run by ctest.
#include <gtest/gtest.h>

#include <win32.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "flat_imaging.h"

namespace {

struct Kind {
    const char* name;
    std::uintptr_t (*make)();
    void (*release)(std::uintptr_t);
};

template <typename T>
std::uintptr_t value(T handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}
template <typename T>
T as(std::uintptr_t handle) {
    return reinterpret_cast<T>(handle);
}

DWORD WINAPI return_at_once(LPVOID) { return 0; }

// The DC the graphics objects draw on, made before any test so that it is never the leak seen.
HDC canvas_dc() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

const Kind kinds[] = {
    {"gdi_pen", [] { return value(CreatePen(PS_SOLID, 1, 0)); }, [](std::uintptr_t h) { DeleteObject(as<HPEN>(h)); }},
    {"gdi_region", [] { return value(CreateRectRgn(0, 0, 4, 4)); }, [](std::uintptr_t h) { DeleteObject(as<HRGN>(h)); }},
    {"kernel_event", [] { return value(CreateEventW(nullptr, TRUE, FALSE, nullptr)); },
     [](std::uintptr_t h) { CloseHandle(as<HANDLE>(h)); }},
    {"kernel_thread", [] { return value(CreateThread(nullptr, 0, return_at_once, nullptr, 0, nullptr)); },
     [](std::uintptr_t h) {
         WaitForSingleObject(as<HANDLE>(h), INFINITE);
         CloseHandle(as<HANDLE>(h));
     }},
    {"global_block", [] { return value(GlobalAlloc(GMEM_FIXED, 64)); }, [](std::uintptr_t h) { GlobalFree(as<HGLOBAL>(h)); }},
    {"moveable_global_block", [] { return value(GlobalAlloc(GMEM_MOVEABLE, 64)); },
     [](std::uintptr_t h) { GlobalFree(as<HGLOBAL>(h)); }},
    {"imaging_picture", [] { return value(flat::decode(flat::png_of({0xFF102030u}, 1, 1))); },
     [](std::uintptr_t h) { flat::entries().GdipDisposeImage(as<flat::GpImage*>(h)); }},
    {"imaging_graphics",
     [] {
         flat::GpGraphics* graphics = nullptr;
         flat::entries().GdipCreateFromHDC(canvas_dc(), &graphics);
         return value(graphics);
     },
     [](std::uintptr_t h) { flat::entries().GdipDeleteGraphics(as<flat::GpGraphics*>(h)); }},
};

class Objects : public testing::TestWithParam<Kind> {
public:
    // One object of every kind made before the tests, for the tests that release one.
    static void SetUpTestSuite() {
        flat::entries();
        canvas_dc();
        for (const Kind& kind : kinds) made_before()[kind.name] = kind.make();
    }

protected:
    // Releases the object of the kind made before the tests, once.
    static void release_made_before(const Kind& kind) {
        const auto object = made_before().extract(kind.name);
        if (!object.empty()) kind.release(object.mapped());
    }

private:
    static std::map<std::string, std::uintptr_t>& made_before() {
        static std::map<std::string, std::uintptr_t> objects;
        return objects;
    }
};

std::string name_of(const testing::TestParamInfo<Kind>& info) { return info.param.name; }

TEST_P(Objects, MadeAndKept) { GetParam().make(); }

// As many of the kind live after the test as before; only the objects differ.
TEST_P(Objects, OneReleasedAndAnotherMade) {
    const Kind& kind = GetParam();
    release_made_before(kind);
    kind.make();
}

TEST_P(Objects, MadeAndReleased) {
    const Kind& kind = GetParam();
    kind.release(kind.make());
}

TEST_P(Objects, OneMadeBeforeReleased) { release_made_before(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Each, Objects, testing::ValuesIn(kinds), name_of);

} // namespace
