// Prefix characters: '&' is removed and underlines the character after it, "&&" is a literal '&'.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace layer::user::draw_text {

inline constexpr std::size_t no_underline = static_cast<std::size_t>(-1);

struct PrefixedText {
    std::u16string text;              // what is drawn
    std::vector<std::size_t> source;  // for each drawn character, its index in the source
    std::size_t underline = no_underline;  // drawn index of the underlined character
};

// The last single '&' wins the underline. A '&' ending the whole text stays as it is; one ending
// a line before its line break is dropped, and so is one before a tab that expands, which
// leaves the underline where it was.
PrefixedText strip_prefixes(std::u16string_view source, bool ends_text, bool expand_tabs);
// The source as it is, for DT_NOPREFIX.
PrefixedText keep_prefixes(std::u16string_view source);

} // namespace layer::user::draw_text
