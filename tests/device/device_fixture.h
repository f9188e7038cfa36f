// A fresh image as the current target, and what the platform says about the pen and brush
// selected in its device context.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "draw_on_img.h"
#include "graph_state.h"
#include <pellux/pellux.h>
#include <pellux/image.h>

class DeviceTest : public testing::Test {
protected:
    void SetUp() override { set_target_image(&image); }
    void TearDown() override { set_target_image(nullptr); }
    Pellux::DrawOnImg& device() { return *graph_state.current_device; }
    HDC dc() { return graph_state.target_dc; }
    HGDIOBJ pen() { return GetCurrentObject(dc(), OBJ_PEN); }
    HGDIOBJ brush() { return GetCurrentObject(dc(), OBJ_BRUSH); }

    IMAGE image{16, 16};
};

// The selected pen as the platform describes it. A pen the platform keeps as a plain pen (a null
// pen may be one) is reported with its style and width, no entries.
struct PenDescription {
    DWORD style = 0;
    DWORD width = 0;
    COLORREF color = 0;
    std::vector<DWORD> entries;
};

inline PenDescription describe_pen(HGDIOBJ pen) {
    PenDescription d;
    if (GetObjectType(pen) == OBJ_PEN) {
        LOGPEN plain{};
        GetObjectW(pen, sizeof plain, &plain);
        d.style = plain.lopnStyle;
        d.width = static_cast<DWORD>(plain.lopnWidth.x);
        d.color = plain.lopnColor;
        return d;
    }
    const int size = GetObjectW(pen, 0, nullptr);
    std::vector<unsigned char> bytes(static_cast<size_t>(size > 0 ? size : 0) + sizeof(EXTLOGPEN));
    GetObjectW(pen, size, bytes.data());
    EXTLOGPEN head;
    std::memcpy(&head, bytes.data(), sizeof head);
    d.style = head.elpPenStyle;
    d.width = head.elpWidth;
    d.color = head.elpColor;
    const auto* entries = reinterpret_cast<const DWORD*>(bytes.data() + offsetof(EXTLOGPEN, elpStyleEntry));
    d.entries.assign(entries, entries + head.elpNumEntries);
    return d;
}

inline LOGBRUSH describe_brush(HGDIOBJ brush) {
    LOGBRUSH b{};
    GetObjectW(brush, sizeof b, &b);
    return b;
}
