/*
 * Applies ternary raster codes to rows of 32-bit pixels, and turns binary mix modes into the
 * equivalent ternary code, so both kinds run through the bitwise rules that rop3 describes.
 */
#include "rop.h"

#include <cstring>

namespace layer::gdi {

void rop3_row(std::uint8_t code, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int count) {
    switch (code) {
    case 0x00: // BLACKNESS
        std::memset(d, 0, 4 * static_cast<std::size_t>(count));
        return;
    case 0xFF: // WHITENESS
        std::memset(d, 0xFF, 4 * static_cast<std::size_t>(count));
        return;
    case 0xCC: // SRCCOPY
        // memmove is used because the source row may overlap the destination.
        std::memmove(d, s, 4 * static_cast<std::size_t>(count));
        return;
    case 0xF0: // PATCOPY
        std::memmove(d, p, 4 * static_cast<std::size_t>(count));
        return;
    case 0xAA: // destination unchanged
        return;
    default:
        break;
    }
    // Every result bit is the OR of the code's minterms; branch-free, so the loops vectorise.
    std::uint32_t m[8];
    // m[i] is all ones where minterm i is in the code; for example, 0x66 sets m[1], m[2], m[5] and
    // m[6].
    for (unsigned i = 0; i < 8; ++i) m[i] = (code >> i) & 1u ? ~std::uint32_t{0} : 0u;
    const bool use_p = rop_uses_pattern(code);
    if (!rop_uses_source(code)) {
        // Bits with s = 0: 0 (p0 d0), 1 (p0 d1), 4 (p1 d0), 5 (p1 d1).
        if (!use_p) {
            // Without pattern or source, a code has equal minterms for either value of an unused
            // bit, so the p0 s0 terms alone give the exact result.
            for (int i = 0; i < count; ++i) d[i] = (~d[i] & m[0]) | (d[i] & m[1]);
            return;
        }
        for (int i = 0; i < count; ++i) {
            const std::uint32_t pv = p[i], dv = d[i];
            d[i] = (~pv & ~dv & m[0]) | (~pv & dv & m[1]) | (pv & ~dv & m[4]) | (pv & dv & m[5]);
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint32_t pv = use_p ? p[i] : 0, sv = s[i], dv = d[i];
        d[i] = (~pv & ~sv & ~dv & m[0]) | (~pv & ~sv & dv & m[1]) | (~pv & sv & ~dv & m[2]) | (~pv & sv & dv & m[3]) |
               (pv & ~sv & ~dv & m[4]) | (pv & ~sv & dv & m[5]) | (pv & sv & ~dv & m[6]) | (pv & sv & dv & m[7]);
    }
}

std::uint8_t rop3_from_rop2(int rop2) {
    // For example, R2_COPYPEN (13) gives table 0b1100, which is true where the pen bit is 1, so
    // the code is 0xF0 (PATCOPY). The source bit never matters.
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0xFu; // bit (pen << 1 | dest)
    std::uint8_t code = 0;
    for (unsigned i = 0; i < 8; ++i) {
        const unsigned pen = (i >> 2) & 1u, dest = i & 1u;
        if ((table >> ((pen << 1) | dest)) & 1u) code = static_cast<std::uint8_t>(code | (1u << i));
    }
    return code;
}

} // namespace layer::gdi
