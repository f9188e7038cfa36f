// The line and fill style records that every image carries.
#pragma once

#include <pellux/platform.h>

class IMAGE;

// A pen description: line kind, caps and joins in `style`, width in `thickness`, and the dash
// lengths of a user-defined line kind.
//
// The record owns the dash array it made itself (by copy_pattern, assignment or the library's
// style functions) and frees only that one: an array a program stores in `user_pattern` is read
// where the record is used, never freed.
class LINESTYLE {
public:
    LINESTYLE() = default;
    LINESTYLE(const LINESTYLE&) = delete;
    virtual ~LINESTYLE();
    LINESTYLE& operator=(const LINESTYLE& source);

    // Frees the record's own dash array and clears `user_pattern`; the recorded count is left as
    // it is.
    void drop_pattern();
    // Gives the record its own copy of `count` lengths from `pattern` (which may be the record's
    // current array) and records the count; a null pattern or a count of 0 drops the pattern.
    void copy_pattern(const DWORD* pattern, DWORD count);

    int style = 0;
    int thickness = 1;
    DWORD* user_pattern = nullptr;
    DWORD user_pattern_count = 0;

private:
    DWORD* own_pattern_ = nullptr;
};

// A brush description: `style` as the platform's brush style, `hatch` for hatched brushes, and a
// pattern image of the record's own for pattern brushes.
//
// The record deletes only the pattern image it made itself: an image a program stores in
// `pattern_image` is read where the record is used, never deleted or drawn on.
class FILLSTYLE {
public:
    FILLSTYLE() = default;
    FILLSTYLE(const FILLSTYLE&) = delete;
    virtual ~FILLSTYLE();
    FILLSTYLE& operator=(const FILLSTYLE& source);

    // Deletes the record's own pattern image, if any, and clears `pattern_image`.
    void drop_pattern();
    // Makes the record's own pattern image (made on first need) a copy of `source`'s size and
    // pixels, and points `pattern_image` at it.
    void copy_pattern(const IMAGE& source);

    int style = 0;
    int hatch = 0;
    IMAGE* pattern_image = nullptr;

private:
    IMAGE* own_image_ = nullptr;
};

constexpr int LINE_KIND_MASK = 0xF;  // the platform's PS_STYLE_MASK
constexpr int LINE_KIND_USER = 7;    // PS_USERSTYLE
constexpr int FILL_PATTERN = 3;      // BS_PATTERN
constexpr int FILL_DIB_PATTERN = 5;  // BS_DIBPATTERN

inline bool is_pattern_fill(int style) { return style == FILL_PATTERN || style == FILL_DIB_PATTERN; }
