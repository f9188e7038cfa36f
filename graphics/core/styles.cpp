/*
 * Gives line and fill styles ownership of their patterns: a style holding a pattern keeps its own
 * copy (an array for lines, an image for fills). Copying a style copies its pattern, and
 * destroying or resetting one frees only the copy it owns.
 */
#include <pellux/styles.h>

#include <algorithm>

#include <pellux/image.h>

LINESTYLE::~LINESTYLE() { drop_pattern(); }

void LINESTYLE::drop_pattern() {
    delete[] own_pattern_;
    own_pattern_ = nullptr;
    user_pattern = nullptr;
}

void LINESTYLE::copy_pattern(const DWORD* pattern, DWORD count) {
    if (!pattern || count == 0) {
        drop_pattern();
        return;
    }
    // Copied before the old array goes: pattern may be that array.
    DWORD* fresh = new DWORD[count];
    std::copy_n(pattern, count, fresh);
    delete[] own_pattern_;
    own_pattern_ = user_pattern = fresh;
    user_pattern_count = count;
}

LINESTYLE& LINESTYLE::operator=(const LINESTYLE& source) {
    if (this == &source) return *this;
    style = source.style;
    thickness = source.thickness;
    // Only user-defined line styles keep a pattern; any other kind drops it even when the source
    // holds one.
    if (source.user_pattern && source.user_pattern_count != 0 && (source.style & LINE_KIND_MASK) == LINE_KIND_USER)
        copy_pattern(source.user_pattern, source.user_pattern_count);
    else
        drop_pattern();  // the count keeps its own value: a record may hold a count without a pattern
    return *this;
}

FILLSTYLE::~FILLSTYLE() { drop_pattern(); }

void FILLSTYLE::drop_pattern() {
    delete own_image_;
    own_image_ = nullptr;
    pattern_image = nullptr;
}

void FILLSTYLE::copy_pattern(const IMAGE& source) {
    // The owned image is made once, empty, and reused; IMAGE assignment then resizes it to the
    // source and copies the pixels.
    if (!own_image_) own_image_ = new IMAGE(0, 0);
    *own_image_ = source;
    pattern_image = own_image_;
}

FILLSTYLE& FILLSTYLE::operator=(const FILLSTYLE& source) {
    if (this == &source) return *this;
    style = source.style;
    hatch = source.hatch;
    if (source.pattern_image && is_pattern_fill(source.style))
        copy_pattern(*source.pattern_image);
    else
        drop_pattern();
    return *this;
}
