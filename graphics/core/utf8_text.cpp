#include "utf8_text.h"

namespace Pellux {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The length of the sequence that lead starts, and the bits it carries; 0 for a byte that cannot
// start one.
int sequence_length(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) { bits = lead; return 1; }
    if (lead >= 0xC2 && lead <= 0xDF) { bits = lead & 0x1Fu; return 2; }
    if (lead >= 0xE0 && lead <= 0xEF) { bits = lead & 0x0Fu; return 3; }
    if (lead >= 0xF0 && lead <= 0xF4) { bits = lead & 0x07u; return 4; }
    return 0;
}

void append(WideText& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<WCHAR>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<WCHAR>(0xD800 + (c >> 10)));
    out.push_back(static_cast<WCHAR>(0xDC00 + (c & 0x3FF)));
}

// Decodes text (not null) into out; false when a replacement character had to stand in.
bool decode(const char* text, WideText& out) {
    bool valid = true;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = 0;
        const int length = sequence_length(*p, c);
        if (length == 0) {
            append(out, replacement);
            valid = false;
            ++p;
            continue;
        }
        int taken = 1;
        while (taken < length && (p[taken] & 0xC0) == 0x80) c = (c << 6) | (p[taken++] & 0x3Fu);
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        const bool whole = taken == length && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        // A broken sequence is replaced once; decoding goes on at the byte that broke it.
        append(out, whole ? c : replacement);
        valid = valid && whole;
        p += taken;
    }
    return valid;
}

} // namespace

WideText utf16_from_utf8(const char* text) {
    WideText out;
    if (text) decode(text, out);
    return out;
}

std::optional<WideText> utf16_from_valid_utf8(const char* text) {
    WideText out;
    if (!text || !decode(text, out)) return std::nullopt;
    return out;
}

} // namespace Pellux
