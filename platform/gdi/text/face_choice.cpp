/*
 * Picks the installed font file for a LOGFONTW. installed() lists the scalable TrueType and CFF
 * faces once through fontconfig, sorted by path and index. pick_in_family scores the faces of one
 * family by bold, italic and weight. choose_face tries the asked name first, then a fixed fallback
 * list chosen by character set and by pitch and family, and last fontconfig's own sans-serif
 * match. faces_with_character gives candidates for a character a face lacks. Fontconfig queries
 * outside the cached list take one shared mutex.
 */
#include "face_choice.h"

#include "kernel/utf16.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace layer::gdi {

namespace {

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct CharSetFree {
    void operator()(FcCharSet* s) const { FcCharSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Decodes UTF-8 by its lead byte, then takes the low six bits of each following byte; a sequence
// cut off at the end keeps the bits read so far. For E2 82 AC, extra is 2 and c starts at 0xE2 &
// 0x0F = 2, then grows to 0x20AC. Code points from 0x10000 up become surrogate pairs: 0x1F600
// gives D83D DE00.
std::u16string to_utf16(const std::string& s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (extra) c = b & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < s.size(); --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// The lengths must agree, and each byte pair compares through std::tolower, so letter case is
// ignored.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The scalable faces installed, listed once: the platform sees the same set for the life of a
// program.
struct Installed {
    struct Entry {
        // The names of the file, the face within it, every family name fontconfig gives (the first
        // one is reported) and the style values used for scoring.
        std::string path;
        int index;
        std::vector<std::string> families;
        int weight;  // fontconfig weight
        int slant;   // fontconfig slant
        int spacing;
    };
    std::vector<Entry> faces;
};

const Installed& installed() {
    // Built on the first call as a function-local static and never rebuilt, so every later call
    // sees the same list.
    static const Installed list = [] {
        Installed result;
        FcInit();
        Pattern pattern(FcPatternCreate());
        FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
        std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
            FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_SPACING, FC_FONTFORMAT, nullptr));
        std::unique_ptr<FcFontSet, FontSetFree> set(FcFontList(nullptr, pattern.get(), objects.get()));
        if (!set) return result;
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* p = set->fonts[i];
            FcChar8* file = nullptr;
            FcChar8* format = nullptr;
            // A face with no file is skipped. A face with no format entry is kept.
            if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
            // Only the outline formats the platform loads.
            if (FcPatternGetString(p, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                std::string(reinterpret_cast<char*>(format)) != "TrueType" &&
                std::string(reinterpret_cast<char*>(format)) != "CFF")
                continue;
            // The defaults stand wherever fontconfig lacks a property: index 0, regular weight,
            // roman slant, proportional spacing.
            Installed::Entry e{reinterpret_cast<char*>(file), 0, {}, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, FC_PROPORTIONAL};
            FcPatternGetInteger(p, FC_INDEX, 0, &e.index);
            FcPatternGetInteger(p, FC_WEIGHT, 0, &e.weight);
            FcPatternGetInteger(p, FC_SLANT, 0, &e.slant);
            FcPatternGetInteger(p, FC_SPACING, 0, &e.spacing);
            FcChar8* family = nullptr;
            for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &family) == FcResultMatch; ++k)
                e.families.emplace_back(reinterpret_cast<char*>(family));
            // A face with no family name could never be found by name, so it is left out.
            if (!e.families.empty()) result.faces.push_back(std::move(e));
        }
        // A stable order, whatever order fontconfig lists them in.
        std::sort(result.faces.begin(), result.faces.end(),
                  [](const Installed::Entry& a, const Installed::Entry& b) {
                      return a.path != b.path ? a.path < b.path : a.index < b.index;
                  });
        return result;
    }();
    return list;
}

// Weights above 550 count as bold, so 600 and up ask for bold and 500 does not.
bool wants_bold(const LOGFONTW& log) { return log.lfWeight > 550; }

// The face of a family closest to the asked weight and slant.
bool pick_in_family(const std::string& family, const LOGFONTW& log, FaceFile& out) {
    const Installed::Entry* best = nullptr;
    int best_score = 0;
    std::string reported;
    const bool bold = wants_bold(log);
    const bool italic = log.lfItalic != 0;
    for (const auto& e : installed().faces) {
        // The face's first name is what the platform reports; any of its names finds it.
        auto it = std::find_if(e.families.begin(), e.families.end(),
                               [&](const std::string& f) { return same_name(f, family); });
        if (it == e.families.end()) continue;
        const bool is_bold = e.weight >= FC_WEIGHT_DEMIBOLD;
        const bool is_italic = e.slant != FC_SLANT_ROMAN;
        // Lower scores are better. A bold mismatch costs 4, an italic mismatch 2, and a weight
        // other than exactly regular or bold 1. When bold italic is asked, a Bold face scores 2, a
        // Regular Italic face 4 and a Bold Italic face 0. A tie keeps the earlier face in path
        // order.
        int score = (is_bold == bold ? 0 : 4) + (is_italic == italic ? 0 : 2) +
                    (e.weight == FC_WEIGHT_REGULAR || e.weight == FC_WEIGHT_BOLD ? 0 : 1);
        if (!best || score < best_score) {
            best = &e;
            best_score = score;
            reported = e.families.front();
        }
    }
    if (!best) return false;
    out.path = best->path;
    out.index = best->index;
    out.name = to_utf16(reported);
    // Bold or italic that the chosen face lacks is marked to be synthesized. Slant is faked only
    // on a roman face, so an oblique face counts as italic.
    out.embolden = wants_bold(log) && best->weight < FC_WEIGHT_DEMIBOLD;
    out.slant = log.lfItalic && best->slant == FC_SLANT_ROMAN;
    out.monospaced = best->spacing == FC_MONO;
    return true;
}

bool east_asian(BYTE charset) {
    return charset == SHIFTJIS_CHARSET || charset == HANGUL_CHARSET || charset == GB2312_CHARSET ||
           charset == CHINESEBIG5_CHARSET;
}

// Faces the platform falls back to when the asked name is not installed, best first.
const std::vector<std::string>& fallback_families(const LOGFONTW& log) {
    static const std::vector<std::string> cjk{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Droid Sans Fallback"};
    static const std::vector<std::string> serif{"Liberation Serif", "DejaVu Serif", "FreeSerif"};
    static const std::vector<std::string> mono{"Liberation Mono", "DejaVu Sans Mono", "FreeMono"};
    static const std::vector<std::string> sans{"Liberation Sans", "DejaVu Sans", "FreeSans"};
    if (east_asian(log.lfCharSet)) return cjk;
    // The high nibble is the family and the low nibble the pitch. FF_ROMAN gets serif faces;
    // FF_MODERN or fixed pitch gets mono faces; any other family gets sans.
    const BYTE family = log.lfPitchAndFamily & 0xF0;
    if (family == FF_ROMAN) return serif;
    if (family == FF_MODERN || (log.lfPitchAndFamily & 0x0F) == FIXED_PITCH) return mono;
    return sans;
}

BYTE family_of(const std::string& name, bool monospaced) {
    // A monospaced face is FF_MODERN. Otherwise a name containing "serif" but not "sans" is
    // FF_ROMAN, so "DejaVu Serif" is roman while "DejaVu Sans" and an empty name are FF_SWISS.
    if (monospaced) return FF_MODERN;
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("serif") != std::string::npos && lower.find("sans") == std::string::npos ? FF_ROMAN : FF_SWISS;
}

std::mutex& fontconfig_mutex() {
    static std::mutex m;
    return m;
}

} // namespace

FaceFile choose_face(const LOGFONTW& log) {
    FaceFile out;
    std::u16string asked;
    // The name is read up to its terminator or LF_FACESIZE characters, whichever comes first.
    for (int i = 0; i < LF_FACESIZE && log.lfFaceName[i]; ++i) asked += static_cast<char16_t>(log.lfFaceName[i]);
    // A leading '@' asks for the vertical form of the face; the name keeps it.
    const bool vertical = !asked.empty() && asked.front() == u'@';
    const std::string name = to_utf8(vertical ? asked.substr(1) : asked);
    std::string family_name;
    // An empty name goes straight to the fallbacks. When the name is found, the '@' goes back on
    // the reported name, while family_name keeps the asked spelling.
    if (!name.empty() && pick_in_family(name, log, out)) {
        family_name = name;
        if (vertical) out.name = u"@" + out.name;
    } else {
        for (const std::string& f : fallback_families(log))
            if (pick_in_family(f, log, out)) {
                family_name = f;
                break;
            }
    }
    // Reached only when neither the name nor any fallback family has an installed face.
    if (out.path.empty()) {
        // Nothing of the usual faces: whatever fontconfig offers for sans-serif.
        std::lock_guard lock(fontconfig_mutex());
        Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
            out.path = reinterpret_cast<char*>(file);
            FcPatternGetInteger(match.get(), FC_INDEX, 0, &out.index);
            if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch) {
                family_name = reinterpret_cast<char*>(family);
                out.name = to_utf16(family_name);
            }
            // With no list entry to compare against, asked bold and italic are always synthesized,
            // and monospaced stays false.
            out.embolden = wants_bold(log);
            out.slant = log.lfItalic != 0;
        }
    }
    // family_name is empty if fontconfig found nothing either, which gives FF_SWISS.
    out.family = family_of(family_name, out.monospaced);
    return out;
}

std::vector<FaceFile> faces_with_character(char32_t c, const LOGFONTW& log) {
    std::vector<FaceFile> out;
    // The East Asian face first: it holds the characters Latin faces lack most often.
    LOGFONTW cjk = log;
    // Only the character set changes, to choose the CJK list; the caller's weight and italic still
    // guide the pick within it.
    cjk.lfCharSet = GB2312_CHARSET;
    for (const std::string& f : fallback_families(cjk)) {
        FaceFile face;
        if (pick_in_family(f, log, face)) {
            out.push_back(face);
            break;
        }
    }
    // Everything below queries fontconfig directly, so it holds the same mutex as the sans-serif
    // fallback in choose_face.
    std::lock_guard lock(fontconfig_mutex());
    std::unique_ptr<FcCharSet, CharSetFree> chars(FcCharSetCreate());
    FcCharSetAddChar(chars.get(), c);
    Pattern pattern(FcPatternCreate());
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
    // The pattern asks for a scalable face whose character set holds c, and FcFontMatch gives
    // fontconfig's closest face for it.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch) {
        FaceFile face;
        face.path = reinterpret_cast<char*>(file);
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
        face.embolden = wants_bold(log);
        face.slant = log.lfItalic != 0;
        // This face has no name and keeps the default family, and its weight and slant are not
        // compared, so any bold or italic asked is synthesized.
        out.push_back(face);
    }
    return out;
}

} // namespace layer::gdi
