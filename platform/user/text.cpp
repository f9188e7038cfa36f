/*
 * Text helpers for window names. A null pointer or an integer resource id becomes an empty string,
 * UTF-16 becomes UTF-8 with lone surrogates replaced, and names compare with only ASCII letters
 * folded.
 */
#include "user/text.h"

#include "kernel/utf16.h"

namespace layer::user {

std::u16string wide_copy(LPCWSTR text) {
    if (text == nullptr || is_int_resource(text)) return {};
    return std::u16string(text);
}

std::string to_utf8(const std::u16string& text) { return layer::to_utf8(text, LoneSurrogates::replace); }

bool equal_names(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace layer::user
