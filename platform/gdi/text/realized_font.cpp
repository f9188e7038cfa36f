#include "realized_font.h"

#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_GASP_H

#include <algorithm>
#include <cmath>

namespace layer::gdi {

namespace {

// Sizes beyond this draw as this: a glyph's bitmap would otherwise outgrow memory.
constexpr long max_ppem = 2048;
// What a height of 0 asks for: the platform's default cell height.
constexpr LONG default_height = 16;

struct VerticalMetrics {
    long ascent;  // font units above the baseline that a cell holds
    long descent; // font units below it
    long line_gap;
};

VerticalMetrics vertical_metrics(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    VerticalMetrics m{face->ascender, -face->descender, 0};
    if (os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    }
    if (hhea) {
        // The part of the line gap the cell does not already hold.
        const long hhea_height = hhea->Ascender - hhea->Descender;
        m.line_gap = std::max(0L, hhea->Line_Gap - ((m.ascent + m.descent) - hhea_height));
    }
    return m;
}

// A positive height asks for a cell of that many pixels: the em scaled in proportion, rounded,
// but one smaller when the cell at the rounded size would reach half a pixel or more beyond the
// height asked for. Measured against the platform for four faces at every height from 1 to 120:
// a plain rounding picks the larger size for fractions from .5 to about .57.
long ppem_for_cell_height(long height, long upem, long cell_units) {
    cell_units = std::max(cell_units, 1L);
    long ppem = std::lround(static_cast<double>(height) * static_cast<double>(upem) / static_cast<double>(cell_units));
    // ppem * cell / upem >= height + 1/2, in integers.
    if (ppem > 1 && 2 * static_cast<long long>(ppem) * cell_units >= (2 * static_cast<long long>(height) + 1) * upem) --ppem;
    return ppem;
}

long round_scaled(long units, double scale) { return std::lround(static_cast<double>(units) * scale); }

FT_Fixed to_fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

} // namespace

RealizedFont::RealizedFont(const LOGFONTW& log, const XFORM& device) : log_(log) {
    face_ = choose_face(log);
    if (!add_face(face_)) return;
    const bool mono = log.lfQuality == NONANTIALIASED_QUALITY;
    antialiased_ = !mono && log.lfQuality != DRAFT_QUALITY;

    FT_Face face = faces_.front().open.get();
    const VerticalMetrics vm = vertical_metrics(face);
    const long upem = std::max<long>(face->units_per_EM, 1);
    LONG height = log.lfHeight == 0 ? default_height : log.lfHeight;
    if (height < 0) {
        ppem_ = std::clamp<long>(-static_cast<long>(height), 1, max_ppem);
    } else {
        ppem_ = std::clamp<long>(ppem_for_cell_height(height, upem, vm.ascent + vm.descent), 1, max_ppem);
    }
    ppem_x_ = ppem_;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (log.lfWidth != 0 && os2 && os2->xAvgCharWidth > 0) {
        const double natural = static_cast<double>(os2->xAvgCharWidth) * ppem_ / upem;
        ppem_x_ = std::clamp<long>(std::lround(ppem_ * std::abs(static_cast<double>(log.lfWidth)) / natural), 1, max_ppem);
    }

    // The glyphs turn by the orientation and then go through the world transform. FreeType's y
    // axis points up, the device's down.
    const double angle = static_cast<double>(log.lfOrientation) * 3.14159265358979323846 / 1800.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double xx = device.eM11 * c - device.eM21 * s;
    const double xy = -(device.eM11 * s + device.eM21 * c);
    const double yx = -(device.eM12 * c - device.eM22 * s);
    const double yy = device.eM12 * s + device.eM22 * c;
    // The glyphs are hinted at the size the transform gives the shorter of their two axes on
    // the device, and what remains (stretching, turning, slanting) goes to FreeType's transform
    // after hinting: a stretch, across or up, widens or heightens the hinted glyph, as on the
    // platform.
    device_scale_ = std::min(std::hypot(xx, yx), std::hypot(xy, yy));
    if (!(device_scale_ > 1e-6) || !std::isfinite(device_scale_)) device_scale_ = 1;
    const double mxx = xx / device_scale_, mxy = xy / device_scale_;
    const double myx = yx / device_scale_, myy = yy / device_scale_;
    transformed_ = std::abs(mxx - 1) > 1e-6 || std::abs(myy - 1) > 1e-6 || std::abs(mxy) > 1e-6 || std::abs(myx) > 1e-6;
    matrix_ = {to_fixed(mxx), to_fixed(mxy), to_fixed(myx), to_fixed(myy)};
    // The cell on the device: as tall as the glyphs' upright axis is long, turned by the angle
    // whose cosine is upright_.
    const double height_scale = std::hypot(xy, yy) > 1e-6 ? std::hypot(xy, yy) : 1.0;
    upright_ = yy / height_scale;
    // The cell's ascent and descent in whole logical pixels, scaled to the device; set once the
    // logical metrics are known.
    height_scale_ = height_scale;
    // The face's own table of sizes decides where antialiased text is drawn in grey: sizes it
    // keeps sharp are drawn monochrome, as on the platform.
    if (antialiased_) {
        const FT_Int gasp = FT_Get_Gasp(face, static_cast<FT_UInt>(std::lround(ppem_ * device_scale_)));
        antialiased_ = gasp == FT_GASP_NO_TABLE || (gasp & FT_GASP_DO_GRAY) != 0;
    }
    compute_metrics();
    device_ascent_ = std::lround(static_cast<double>(metrics_.tmAscent) * height_scale_);
    device_descent_ = std::lround(static_cast<double>(metrics_.tmDescent) * height_scale_);
}

bool RealizedFont::add_face(const FaceFile& file) {
    Face f;
    f.file = file;
    if (file.path.empty() || !open_face(file.path, file.index, f.open)) return false;
    FT_Face face = f.open.get();
    if (!FT_IS_SCALABLE(face)) return false;
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    faces_.push_back(std::move(f));
    return true;
}

bool RealizedFont::load(GlyphRef g, bool device, bool plain) {
    if (g.face < 0 || g.face >= static_cast<int>(faces_.size())) return false;
    Face& f = faces_[static_cast<std::size_t>(g.face)];
    FT_Face face = f.open.get();
    const long ppem_y = device ? std::clamp<long>(std::lround(ppem_ * device_scale_), 1, max_ppem) : ppem_;
    const long ppem_x = device ? std::clamp<long>(std::lround(ppem_x_ * device_scale_), 1, max_ppem) : ppem_x_;
    FT_Size& size = device ? f.device : f.logical;
    if (!size) {
        if (FT_New_Size(face, &size) != 0) return false;
        FT_Activate_Size(size);
        if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(ppem_x), static_cast<FT_UInt>(ppem_y)) != 0) return false;
    }
    FT_Activate_Size(size);
    FT_Matrix identity{0x10000, 0, 0, 0x10000};
    FT_Set_Transform(face, device && transformed_ ? &matrix_ : &identity, nullptr);
    const std::int32_t flags = plain ? FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP : load_flags();
    if (FT_Load_Glyph(face, g.index, flags) != 0) return false;
    if (f.file.embolden) FT_GlyphSlot_Embolden(face->glyph);
    return true;
}

std::int32_t RealizedFont::load_flags() const {
    return antialiased_ ? FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP : FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
}

GlyphRef RealizedFont::find_glyph(char32_t c) {
    GlyphRef ref{0, 0};
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (unsigned index = FT_Get_Char_Index(faces_[i].open.get(), c)) {
            ref = {static_cast<int>(i), index};
            break;
        }
    }
    // Characters the chosen face lacks come from faces that have them.
    if (ref.index == 0 && c >= 0x80 && !fallbacks_added_ && valid()) {
        fallbacks_added_ = true;
        for (const FaceFile& file : faces_with_character(c, log_)) add_face(file);
    }
    if (ref.index == 0) {
        for (std::size_t i = 1; i < faces_.size(); ++i) {
            if (unsigned index = FT_Get_Char_Index(faces_[i].open.get(), c)) {
                ref = {static_cast<int>(i), index};
                break;
            }
        }
    }
    chars_.insert(c, ref);
    return ref;
}

// Strings measure by the face's own hinting, whatever the quality; glyphs are placed by the
// advances of the bitmaps drawn, which monochrome hinting may make a pixel narrower or wider.
// The platform does the same: a monochrome string's last glyph may end off its measured width.
int RealizedFont::advance_of(GlyphRef g, bool plain) {
    auto& cache = plain ? advances_ : placements_;
    int a = 0;
    if (load(g, false, plain)) a = static_cast<int>((faces_[static_cast<std::size_t>(g.face)].open.get()->glyph->advance.x + 32) >> 6);
    // A glyph of no face (load refused it) has nothing to keep.
    if (g.face >= 0) cache.insert(g.face, g.index, a);
    return a;
}

std::vector<ShapedGlyph> RealizedFont::shape(int face, const char32_t* chars, std::size_t count) {
    // Loading a glyph at the logical size readies the face for the shaper.
    if (!load({face, 0}, false, true)) return {};
    return shape_run(faces_[static_cast<std::size_t>(face)].open.get(), FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP, chars, count);
}

POINT RealizedFont::device_advance(GlyphRef g) {
    if (const POINT* known = device_advances_.find(g.face, g.index)) return *known;
    POINT step{0, 0};
    if (load(g, true, false)) {
        const FT_Vector& a = faces_[static_cast<std::size_t>(g.face)].open.get()->glyph->advance;
        // Whole pixels up and right of the turned advance, as the platform steps (FreeType's y
        // axis points up).
        step = {static_cast<LONG>((a.x + 63) >> 6), static_cast<LONG>(-((a.y + 63) >> 6))};
    }
    if (g.face >= 0) device_advances_.insert(g.face, g.index, step);
    return step;
}

double RealizedFont::device_drop(bool top) const {
    const double r = std::abs(upright_);
    // Halves round up, below the baseline as above it.
    const double once = std::floor((top ? device_ascent_ : -device_descent_) * r + 0.5);
    return std::floor(once * r + 0.5) * r;
}

const GlyphImage& RealizedFont::image(GlyphRef g) {
    if (const GlyphImage* known = images_.find(g.face, g.index)) return *known;
    static const GlyphImage nothing;
    if (g.face < 0) return nothing;
    GlyphImage img;
    if (load(g, true, false)) {
        FT_GlyphSlot slot = faces_[static_cast<std::size_t>(g.face)].open.get()->glyph;
        if (faces_[static_cast<std::size_t>(g.face)].file.slant) FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0) {
            const FT_Bitmap& b = slot->bitmap;
            img.left = slot->bitmap_left;
            img.top = slot->bitmap_top;
            img.width = static_cast<int>(b.width);
            img.rows = static_cast<int>(b.rows);
            img.coverage.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.rows));
            for (int y = 0; y < img.rows; ++y) {
                const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
                std::uint8_t* out = img.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width);
                for (int x = 0; x < img.width; ++x)
                    out[x] = b.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : row[x];
            }
        }
    }
    return images_.insert(g.face, g.index, std::move(img));
}

void RealizedFont::compute_metrics() {
    FT_Face face = faces_.front().open.get();
    const VerticalMetrics vm = vertical_metrics(face);
    const long upem = std::max<long>(face->units_per_EM, 1);
    const double scale = static_cast<double>(ppem_) / upem;
    const double scale_x = static_cast<double>(ppem_x_) / upem;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    TEXTMETRICW& m = metrics_;
    m.tmAscent = round_scaled(vm.ascent, scale);
    m.tmDescent = round_scaled(vm.descent, scale);
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = round_scaled(vm.ascent + vm.descent - upem, scale);
    m.tmExternalLeading = round_scaled(vm.line_gap, scale);
    m.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? round_scaled(os2->xAvgCharWidth, scale_x) : ppem_x_ / 2;
    // The widest a glyph's ink can be, from the face's bounding box.
    m.tmMaxCharWidth = round_scaled(face->bbox.xMax - face->bbox.xMin, scale_x);
    m.tmWeight = face_.embolden ? FW_BOLD : (os2 ? os2->usWeightClass : FW_NORMAL);
    m.tmOverhang = 0;
    m.tmDigitizedAspectX = 96;
    m.tmDigitizedAspectY = 96;
    const unsigned first = os2 ? os2->usFirstCharIndex : 32;
    const unsigned last = os2 ? os2->usLastCharIndex : 0xFFFF;
    m.tmFirstChar = static_cast<WCHAR>(first);
    m.tmLastChar = static_cast<WCHAR>(std::min(last, 0xFFFFu));
    m.tmDefaultChar = static_cast<WCHAR>(first > 0 ? first - 1 : 0);
    m.tmBreakChar = static_cast<WCHAR>(first);
    m.tmItalic = log_.lfItalic ? 255 : 0;
    m.tmUnderlined = log_.lfUnderline ? 255 : 0;
    m.tmStruckOut = log_.lfStrikeOut ? 255 : 0;
    m.tmPitchAndFamily = static_cast<BYTE>((face_.monospaced ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | face_.family);
    const BYTE cs = log_.lfCharSet;
    const bool east_asian = cs == SHIFTJIS_CHARSET || cs == HANGUL_CHARSET || cs == GB2312_CHARSET || cs == CHINESEBIG5_CHARSET;
    m.tmCharSet = east_asian ? cs : ANSI_CHARSET;

    TextDecoration& d = decoration_;
    if (post) {
        d.underline_size = std::max(1L, round_scaled(post->underlineThickness, scale));
        // The line's centre is where the face puts its underline, in whole pixels.
        d.underline_offset = static_cast<int>(-round_scaled(post->underlinePosition, scale)) - d.underline_size / 2;
    } else {
        d.underline_offset = static_cast<int>(m.tmDescent / 2);
    }
    if (os2) {
        d.strikeout_size = std::max(1L, round_scaled(os2->yStrikeoutSize, scale));
        d.strikeout_offset = static_cast<int>(-round_scaled(os2->yStrikeoutPosition, scale));
    } else {
        d.strikeout_offset = static_cast<int>(-m.tmAscent / 3);
    }
}

} // namespace layer::gdi
