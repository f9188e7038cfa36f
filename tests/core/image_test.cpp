// IMAGE: surfaces, resizing, assignment and the reset of the drawing state.
#include <gtest/gtest.h>

#include "graph_state.h"
#include <pellux/pellux.h>
#include "image_helpers.h"

namespace {

TEST(Image, ZeroSizeHasNoSurface) {
    IMAGE image(0, 0);
    EXPECT_EQ(image.get_width(), 0);
    EXPECT_EQ(image.get_height(), 0);
    EXPECT_EQ(image.bitmap, nullptr);
    EXPECT_EQ(image.buffer, nullptr);
    EXPECT_EQ(get_pixel_buffer(&image), nullptr);
    EXPECT_NE(image.dc, nullptr);
}

TEST(Image, NewSurfaceIsBlack) {
    IMAGE image(8, 8);
    ASSERT_NE(image.buffer, nullptr);
    EXPECT_EQ(get_pixel_buffer(&image), image.buffer);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(image.buffer[i], 0u) << i;
    // The surface is a top-down DIB section of exactly that size, selected into the image's DC.
    DIBSECTION section{};
    // GetObjectW fills the whole DIBSECTION only when the bitmap is a DIB section; a
    // device-dependent bitmap would return the smaller BITMAP size, so this also checks what kind
    // of bitmap was made.
    ASSERT_EQ(GetObjectW(image.bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 8);
    EXPECT_EQ(section.dsBm.bmHeight, 8);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 32);
    // The rows run from the top down: the first pixel of the buffer is the top-left one.
    image.buffer[0] = 0x0000FF;
    EXPECT_EQ(GetPixel(image.dc, 0, 0), RGB(0, 0, 255));
    // Puts the pixel back to black so the image is left as it was made.
    image.buffer[0] = 0;
    EXPECT_EQ(GetCurrentObject(image.dc, OBJ_BITMAP), image.bitmap);
}

// Sizes no surface can hold never produce a half-made image.
TEST(Image, ImpossibleSizesMakeNoSurface) {
    // The cases are negative sides, a zero side, and sides too large: 100000×100000 is 10^10
    // pixels, and the last case is 2^20 = 1048576 pixels wide.
    const struct { int w, h; } cases[] = {{-1, 5}, {5, -1}, {-4, -4}, {0, 7}, {7, 0}, {100000, 100000}, {1 << 20, 1}};
    for (auto c : cases) {
        IMAGE image(c.w, c.h);
        EXPECT_EQ(image.bitmap, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(image.buffer, nullptr) << c.w << "x" << c.h;
        // This only requires one side to read as zero. It does not say which side, or whether the
        // other side keeps its value.
        EXPECT_EQ(image.get_width() == 0 || image.get_height() == 0, true) << c.w << "x" << c.h;
        // Resizing an image with no surface to the same impossible size must still leave it
        // without a buffer.
        image.resize(c.w, c.h);
        EXPECT_EQ(image.buffer, nullptr) << c.w << "x" << c.h;
    }
    IMAGE sized(3, 3);
    fill_pattern(sized);
    const auto before = pixels_of(sized);
    // Each refused resize of a real 3×3 image must leave its size and every pixel untouched.
    // Nothing may be half reallocated.
    for (auto c : cases) {
        sized.resize(c.w, c.h);
        EXPECT_EQ(sized.get_width(), 3);
        EXPECT_EQ(sized.get_height(), 3);
        EXPECT_EQ(pixels_of(sized), before) << c.w << "x" << c.h;
    }
}

// A side of 0 makes no surface, but the image keeps the sizes it was given.
TEST(Image, ZeroSideKeepsTheSizesGiven) {
    // A zero side keeps the other side as given, even when that side is the largest allowed.
    const struct { int w, h; } cases[] = {{0, 7}, {7, 0}, {0, 0}, {0, MAX_SURFACE_SIDE}};
    for (auto c : cases) {
        IMAGE image(c.w, c.h);
        EXPECT_EQ(image.get_width(), c.w) << c.w << "x" << c.h;
        EXPECT_EQ(image.get_height(), c.h) << c.w << "x" << c.h;
        EXPECT_EQ(image.bitmap, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(get_pixel_buffer(&image), nullptr) << c.w << "x" << c.h;
        // A later real size still makes the surface.
        image.resize(3, 2);
        EXPECT_NE(image.buffer, nullptr) << c.w << "x" << c.h;
        EXPECT_EQ(image.get_width(), 3);
        EXPECT_EQ(image.get_height(), 2);
    }
}

// The constructor keeps zero sizes, but resize refuses a zero side outright. The buffer pointer
// stays the same, so the surface is not even rebuilt.
TEST(Image, ResizeToZeroChangesNothing) {
    IMAGE image(4, 4);
    fill_pattern(image);
    const auto before = pixels_of(image);
    DWORD* buffer = image.buffer;
    image.resize(0, 5);
    image.resize(5, 0);
    EXPECT_EQ(image.get_width(), 4);
    EXPECT_EQ(image.get_height(), 4);
    EXPECT_EQ(image.buffer, buffer);
    EXPECT_EQ(pixels_of(image), before);
}

TEST(Image, GrowKeepsOldPixelsAndFillsWithBackground) {
    IMAGE image(2, 2);
    image.buffer[0] = 0x112233;
    image.buffer[1] = 0x445566;
    image.buffer[2] = 0x778899;
    image.buffer[3] = 0xAABBCC;
    image.bk_color = RGB(255, 0, 0);
    image.resize(4, 3);
    ASSERT_EQ(image.get_width(), 4);
    ASSERT_EQ(image.get_height(), 3);
    // The old 2×2 rows sit at the start of the new 4-wide rows: index 0–1 and 4–5 hold the old
    // pixels, and all the rest is background. RGB(255, 0, 0) is the COLORREF 0x0000FF, which
    // becomes 0xFF0000 in the buffer's 0x00RRGGBB order.
    const DWORD expected[12] = {0x112233, 0x445566, 0xFF0000, 0xFF0000, 0x778899, 0xAABBCC,
                                0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.buffer[i], expected[i]) << i;
    // Read through the platform, the new pixels are the background colour again.
    EXPECT_EQ(GetPixel(image.dc, 3, 2), RGB(255, 0, 0));
}

// A surface first made by resize is filled with the background too. Here RGB(0, 0, 255), the
// COLORREF 0xFF0000, appears in the buffer as 0x0000FF.
TEST(Image, FirstSurfaceTakesBackgroundColour) {
    IMAGE image(0, 0);
    image.bk_color = RGB(0, 0, 255);
    image.resize(3, 2);
    ASSERT_NE(image.buffer, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.buffer[i], 0x0000FFu) << i;
}

TEST(Image, ShrinkKeepsTopLeft) {
    IMAGE image(4, 4);
    fill_pattern(image);
    const auto before = pixels_of(image);
    // The row stride drops from 4 to 2, so new index y*2+x must hold old index y*4+x. For example,
    // (1, 2) maps from old 9 to new 5.
    image.resize(2, 3);
    ASSERT_EQ(image.get_width(), 2);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(image.buffer[y * 2 + x], before[y * 4 + x]) << x << "," << y;
}

// Resizing copies device pixels whatever transform the image carries.
TEST(Image, ResizeIgnoresTheWorldTransform) {
    IMAGE image(4, 4);
    fill_pattern(image);
    const auto before = pixels_of(image);
    // This transform scales x by 3 and shifts it by 2. A copy through logical coordinates would
    // move and stretch the old pixels, but the check below expects them exactly where they were.
    image.xform.eDx = 2;
    image.xform.eM11 = 3;
    SetWorldTransform(image.dc, &image.xform);
    image.resize(5, 5);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.buffer[y * 5 + x], before[y * 4 + x]) << x << "," << y;
    // After resize the DC still carries the image's transform.
    XFORM now{};
    GetWorldTransform(image.dc, &now);
    EXPECT_FLOAT_EQ(now.eDx, 2.0f);
    EXPECT_FLOAT_EQ(now.eM11, 3.0f);
}

// Assignment takes the source's size and pixels only. The target's colours, position and line
// thickness stay its own.
TEST(Image, AssignmentCopiesPixelsAndSizeOnly) {
    IMAGE source(3, 3);
    fill_pattern(source);
    IMAGE target(5, 5);
    target.line_color = RGB(1, 2, 3);
    target.bk_color = RGB(9, 9, 9);
    target.x = 7;
    target.line_style.thickness = 4;
    target = source;
    EXPECT_EQ(target.get_width(), 3);
    EXPECT_EQ(target.get_height(), 3);
    EXPECT_EQ(pixels_of(target), pixels_of(source));
    EXPECT_EQ(target.line_color, RGB(1, 2, 3));
    EXPECT_EQ(target.bk_color, RGB(9, 9, 9));
    EXPECT_EQ(target.x, 7);
    EXPECT_EQ(target.line_style.thickness, 4);
}

// Every pixel is copied whatever clip region either image has; this image's region stays in
// force afterwards, as the rest of its drawing state does.
TEST(Image, AssignmentCopiesEveryPixelWhateverTheClipRegion) {
    // One rectangle, or the union of two.
    struct Clip {
        // When set is false, no region is selected. make() is still called and gives an empty
        // region.
        bool set;
        RECT first, second;
        HRGN make() const {
            HRGN region = CreateRectRgn(first.left, first.top, first.right, first.bottom);
            HRGN more = CreateRectRgn(second.left, second.top, second.right, second.bottom);
            // RGN_OR unions the two rectangles into region itself. An all-zero second rectangle is
            // empty, so the union is just the first one.
            CombineRgn(region, region, more, RGN_OR);
            DeleteObject(more);
            return region;
        }
        bool contains(int x, int y) const {
            // These bounds are half-open, like those of CreateRectRgn, so the right and bottom
            // edges lie outside.
            auto in = [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
            return in(first) || in(second);
        }
    };
    const Clip none{false, {}, {}};
    const struct {
        const char* name;
        SIZE target_size, source_size;
        Clip target_clip, source_clip;
        bool moved;  // this image's origin moved as well
    } cases[] = {
        {"clip in a corner, same size", {50, 50}, {50, 50}, {true, {0, 0, 5, 5}, {}}, none, false},
        {"two-part clip, growing", {10, 10}, {40, 30}, {true, {2, 2, 9, 4}, {4, 6, 6, 9}}, none, false},
        {"clip, shrinking", {60, 60}, {20, 25}, {true, {10, 10, 30, 30}, {}}, none, false},
        {"clip and a moved origin", {30, 30}, {30, 30}, {true, {5, 0, 25, 30}, {}}, none, true},
        {"empty clip", {12, 12}, {12, 12}, {true, {}, {}}, none, false},
        {"source clip only", {20, 20}, {20, 20}, none, {true, {0, 0, 3, 3}, {}}, false},
        {"both clipped", {20, 20}, {16, 16}, {true, {0, 0, 8, 8}, {}}, {true, {8, 8, 16, 16}, {0, 0, 1, 1}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IMAGE source(c.source_size.cx, c.source_size.cy);
        fill_pattern(source, 0x0A0B0C);
        IMAGE target(c.target_size.cx, c.target_size.cy);
        fill_pattern(target, 0x332211);
        HRGN target_region = c.target_clip.make();
        if (c.target_clip.set) {
            // SelectClipRgn selects a copy, so target_region stays with the test for the EqualRgn
            // check. clip_selected is set by hand because the region goes straight to the DC,
            // bypassing the layer.
            ASSERT_NE(SelectClipRgn(target.dc, target_region), ERROR);
            target.clip_selected = true;
        }
        if (c.source_clip.set) {
            HRGN region = c.source_clip.make();
            SelectClipRgn(source.dc, region);
            // The source DC keeps its own copy, so the test's handle can go at once.
            DeleteObject(region);
        }
        if (c.moved) {
            target.xform.eDx = 7;
            // An origin moved by 7 must still be in force after the assignment.
            SetWorldTransform(target.dc, &target.xform);
        }

        target = source;

        EXPECT_EQ(target.get_width(), c.source_size.cx);
        EXPECT_EQ(target.get_height(), c.source_size.cy);
        const auto copied = pixels_of(target);
        const auto expected = pixels_of(source);
        ASSERT_EQ(copied.size(), expected.size());
        // A single count covers every pixel. Zero means the whole surface was copied, clipped or
        // not.
        size_t differing = 0;
        for (size_t i = 0; i < copied.size(); ++i) differing += copied[i] != expected[i];
        EXPECT_EQ(differing, 0u) << "of " << copied.size();

        // The clip region (in device pixels) and the transform are the ones it had before.
        HRGN now = CreateRectRgn(0, 0, 0, 0);
        // GetClipRgn gives 1 when a region is selected and 0 when none is. The region comes back
        // in device coordinates.
        EXPECT_EQ(GetClipRgn(target.dc, now), c.target_clip.set ? 1 : 0);
        if (c.target_clip.set) {
            EXPECT_TRUE(EqualRgn(now, target_region));
        }
        EXPECT_EQ(target.clip_selected, c.target_clip.set);
        DeleteObject(now);
        XFORM transform{};
        GetWorldTransform(target.dc, &transform);
        EXPECT_FLOAT_EQ(transform.eDx, c.moved ? 7.0f : 0.0f);
        // Drawing is still kept out of the rest of the image.
        if (c.target_clip.set) {
            // With the identity transform, SetPixelV coordinates match buffer indices. Without it,
            // the moved case would shift the test pixel by 7.
            target.xform = XFORM{1, 0, 0, 1, 0, 0};
            SetWorldTransform(target.dc, &target.xform);
            int outside = 0;
            // This finds the first pixel, in row order, that lies outside the clip; index i is (i
            // % width, i / width). In the corner case, the clip is 0..5 on a 50-wide image, so
            // index 5 is (5, 0). With the empty clip, index 0 is already outside.
            while (outside < target.width * target.height && c.target_clip.contains(outside % target.width, outside / target.width))
                ++outside;
            ASSERT_LT(outside, target.width * target.height);
            SetPixelV(target.dc, outside % target.width, outside / target.width, RGB(1, 2, 3));
            // The pixel outside the clip must keep the copied source value, because SetPixelV was
            // clipped away.
            EXPECT_EQ(target.buffer[outside], expected[outside]);
        }
        DeleteObject(target_region);
    }
}

TEST(Image, AssignmentIntoEmptyImageMakesSurface) {
    IMAGE source(2, 3);
    fill_pattern(source);
    IMAGE target(0, 0);
    // Assigning into a 0×0 image must create a surface of the source's size.
    target = source;
    ASSERT_NE(target.buffer, nullptr);
    EXPECT_EQ(pixels_of(target), pixels_of(source));
}

TEST(Image, SelfAssignmentChangesNothing) {
    IMAGE image(3, 3);
    fill_pattern(image);
    const auto before = pixels_of(image);
    DWORD* buffer = image.buffer;
    IMAGE& same = image;
    image = same;
    // Self-assignment keeps the same buffer pointer, so the surface is neither freed nor rebuilt.
    EXPECT_EQ(image.buffer, buffer);
    EXPECT_EQ(pixels_of(image), before);
}

// From an image without a surface there is nothing to copy: the target keeps size and pixels.
TEST(Image, AssignmentFromEmptyImageKeepsTarget) {
    IMAGE empty(0, 0);
    IMAGE target(3, 2);
    fill_pattern(target);
    const auto before = pixels_of(target);
    // The empty source has no buffer, so the target's 3×2 surface survives.
    target = empty;
    EXPECT_EQ(target.get_width(), 3);
    EXPECT_EQ(target.get_height(), 2);
    EXPECT_EQ(pixels_of(target), before);
}

TEST(Image, ResetDefaultsRestoresStateButKeepsHatchAndCount) {
    IMAGE image(2, 2);
    image.x = 5;
    image.y = 6;
    image.line_color = image.fill_color = image.text_color = RGB(1, 1, 1);
    image.bk_color = RGB(2, 2, 2);
    image.xform.eDx = 10;
    image.line_style.style = 7;
    image.line_style.thickness = 3;
    const DWORD lengths[] = {1, 2};
    image.line_style.copy_pattern(lengths, 2);
    image.fill_style.style = 3;
    image.fill_style.hatch = 4;
    image.fill_style.copy_pattern(IMAGE(2, 2));
    // These settings go straight to the DC, so the checks below test that reset_defaults resets
    // the platform side as well as the fields.
    SetBkMode(image.dc, TRANSPARENT);
    SetWorldTransform(image.dc, &image.xform);

    image.reset_defaults();

    EXPECT_EQ(image.x, 0);
    EXPECT_EQ(image.y, 0);
    EXPECT_EQ(image.line_color, 0xFFFFFFu);
    EXPECT_EQ(image.fill_color, 0xFFFFFFu);
    EXPECT_EQ(image.text_color, 0xFFFFFFu);
    EXPECT_EQ(image.bk_color, 0u);
    EXPECT_FLOAT_EQ(image.xform.eDx, 0.0f);
    EXPECT_EQ(image.line_style.style, 0);
    EXPECT_EQ(image.line_style.thickness, 1);
    EXPECT_EQ(image.line_style.user_pattern, nullptr);
    // The pattern pointer is dropped, but the recorded count of 2 stays.
    EXPECT_EQ(image.line_style.user_pattern_count, 2u);
    EXPECT_EQ(image.fill_style.style, 0);
    EXPECT_EQ(image.fill_style.pattern_image, nullptr);
    EXPECT_EQ(image.fill_style.hatch, 4);
    // The platform half.
    EXPECT_EQ(GetGraphicsMode(image.dc), GM_ADVANCED);
    EXPECT_EQ(GetBkMode(image.dc), OPAQUE);
    EXPECT_EQ(GetBkColor(image.dc), 0u);
    EXPECT_EQ(GetTextColor(image.dc), 0xFFFFFFu);
    XFORM now{};
    GetWorldTransform(image.dc, &now);
    EXPECT_FLOAT_EQ(now.eDx, 0.0f);
    LOGPEN pen{};
    ASSERT_NE(GetObjectW(GetCurrentObject(image.dc, OBJ_PEN), sizeof pen, &pen), 0);
    EXPECT_EQ(pen.lopnColor, 0xFFFFFFu);
    LOGBRUSH brush{};
    ASSERT_NE(GetObjectW(GetCurrentObject(image.dc, OBJ_BRUSH), sizeof brush, &brush), 0);
    EXPECT_EQ(brush.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(brush.lbColor, 0xFFFFFFu);
    LOGFONTW font{};
    ASSERT_NE(GetObjectW(GetCurrentObject(image.dc, OBJ_FONT), sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, 16);
    EXPECT_EQ(font.lfQuality, NONANTIALIASED_QUALITY);
    EXPECT_EQ(lstrcmpW(font.lfFaceName, Pellux::wide(u"System")), 0);
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    // A result of 0 means no clip region remains selected.
    EXPECT_EQ(GetClipRgn(image.dc, clip), 0);
    DeleteObject(clip);
}

// The bitmap header that every new surface is described by is shared: it is written only while
// the library lock is held. The lock is watched at its entry, where the header must still be as
// it was before the surface was asked for.
LONG header_width_at_first_lock = 0;
// lock_entered is set on the first entry only, and library_lock holds the real lock so the hook
// can forward to it.
bool lock_entered = false;
LockFunction library_lock = nullptr;

// The hook records biWidth at the first entry, before the real lock is taken, and then locks as
// usual.
void WINAPI watching_lock(LPCRITICAL_SECTION section) {
    if (!lock_entered) {
        lock_entered = true;
        header_width_at_first_lock = graph_state.bitmap_info.bmiHeader.biWidth;
    }
    library_lock(section);
}

TEST(Image, SharedHeaderIsWrittenUnderTheLibraryLock) {
    // The value 1 differs from the requested width of 37, so a header written before the lock
    // would show at the first entry.
    constexpr LONG before = 1;
    graph_state.bitmap_info.bmiHeader.biWidth = before;
    library_lock = graph_state.lock;
    lock_entered = false;
    // The hook is installed just around create_dib and removed before any ASSERT. A failing
    // assertion returns early, and would otherwise leave the hook in place for later tests.
    graph_state.lock = watching_lock;
    DWORD* pixels = nullptr;
    HBITMAP bitmap = IMAGE::create_dib(37, 5, &pixels);
    graph_state.lock = library_lock;
    ASSERT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    ASSERT_TRUE(lock_entered);
    EXPECT_EQ(header_width_at_first_lock, before);
    // After the call the shared header is left describing the last surface asked for, 37 pixels
    // wide.
    EXPECT_EQ(graph_state.bitmap_info.bmiHeader.biWidth, 37);
}

} // namespace
