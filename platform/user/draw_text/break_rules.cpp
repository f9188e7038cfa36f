/*
 * Finds line-break opportunities for word breaking. Each UTF-16 unit is mapped to one of the Class
 * values, and the pair of classes is looked up in one of two tables. pair_breaks answers for
 * adjacent characters and space_breaks for characters separated by spaces. Each row is a string of
 * class_count '0' and '1' characters, indexed by the class of the character after. Any character
 * outside the listed ones and ranges counts as a letter.
 */
#include "user/draw_text/break_rules.h"

#include <array>
#include <string_view>

namespace layer::user::draw_text {

namespace {

// The enumerators' order is the row and column order of both tables. Adding or moving one means
// reworking every row string.
enum Class : unsigned char {
    exclamation,   // ! ?
    quote,         // " ' and curly and angle quotes
    letter,        // letters and most symbols
    prefix,        // $ + backslash
    postfix,       // %
    opening,       // ( [ { and inverted marks
    closing_paren, // ) ]
    infix,         // , . : ;
    hyphen,        // -
    slash,         // /
    digit,
    break_after,   // | tab, soft hyphen, dashes, ideographic space
    closing,       // } and ideographic comma and full stop
    glue,          // no-break space
    em_dash,
    ellipsis,      // horizontal ellipsis
    ideograph,
    zero_width,    // zero-width space
    class_count
};

// Row: the class before; column: the class after; '1' where a line may end between them.
constexpr std::array<std::string_view, class_count> pair_breaks = {
    "001111000010001110", "000000000000000000", "000110000000001010", "000110000000001100",
    "000110000000001110", "000000000000000000", "000001000000001110", "000111000000001110",
    "001111000000011110", "001111000000001110", "000000000000001010", "001111000010011110",
    "001001000010001110", "000000000000000000", "001111000010000110", "001111000010001010",
    "001101000010001010", "001111000010001110",
};

// The same with spaces between them.
constexpr std::string_view usual_after_spaces = "011111001011011110";
// Most rows share usual_after_spaces. Each row must be exactly class_count characters long,
// because lookups index it by the class after without a bounds check.
constexpr std::array<std::string_view, class_count> space_breaks = {
    usual_after_spaces, "011110001011011110", usual_after_spaces, usual_after_spaces, usual_after_spaces,
    "000000000000000000", usual_after_spaces, usual_after_spaces, usual_after_spaces, usual_after_spaces,
    usual_after_spaces, usual_after_spaces, usual_after_spaces, usual_after_spaces, "011111001011010110",
    usual_after_spaces, usual_after_spaces, "111111111111111111",
};

// Digits are tested by range before the switch and ideographs by range after it. Surrogate units
// and any unit not listed fall through to letter.
Class class_of(char16_t c) {
    if (c >= u'0' && c <= u'9') return digit;
    switch (c) {
    case u'!': case u'?': return exclamation;
    case u'"': case u'\'': case 0x201C: case 0x201D: case 0x00AB: case 0x00BB: return quote;
    case u'$': case u'+': case u'\\': return prefix;
    case u'%': return postfix;
    case u'(': case u'[': case u'{': case 0x00BF: case 0x00A1: return opening;
    case u')': case u']': return closing_paren;
    case u',': case u'.': case u':': case u';': return infix;
    case u'-': return hyphen;
    case u'/': return slash;
    case u'|': case u'\t': case 0x00AD: case 0x2010: case 0x2013: case 0x3000: return break_after;
    case u'}': case 0x3001: case 0x3002: return closing;
    case 0x00A0: return glue;
    case 0x2014: return em_dash;
    case 0x2026: return ellipsis;
    case 0x200B: return zero_width;
    default: break;
    }
    // Kana, CJK extension A, the unified ideographs and the compatibility ideographs.
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF))
        return ideograph;
    return letter;
}

} // namespace

// The answer depends only on the two classes, so any two digits, for example, give the same
// result.
bool breaks_between(char16_t before, char16_t after) {
    return pair_breaks[class_of(before)][class_of(after)] == '1';
}

// line_breaking passes 'a' as before when no character precedes the spaces, so a line start is
// treated like a position after a letter.
bool breaks_after_spaces(char16_t before, char16_t after) {
    return space_breaks[class_of(before)][class_of(after)] == '1';
}

} // namespace layer::user::draw_text
