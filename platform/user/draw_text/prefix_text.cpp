/*
 * Builds the drawn text and a map from each drawn character back to its source index. It either
 * strips '&' prefixes, recording the last underline, or copies the source unchanged.
 */
#include "user/draw_text/prefix_text.h"

namespace layer::user::draw_text {

PrefixedText strip_prefixes(std::u16string_view source, bool ends_text, bool expand_tabs) {
    PrefixedText out;
    out.text.reserve(source.size());
    out.source.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // A lone '&' as the last character is kept only when it ends the whole text.
        if (source[i] == u'&' && i + 1 == source.size() && !ends_text) break;
        if (source[i] == u'&' && i + 1 < source.size()) {
            ++i;
            // A second '&' is drawn as a literal and leaves the underline alone, as does an
            // expanding tab. E.g. "a&b" gives text "ab", underline 1 and source {0, 2}.
            if (source[i] != u'&' && !(source[i] == u'\t' && expand_tabs)) out.underline = out.text.size();
        }
        out.text += source[i];
        out.source.push_back(i);
    }
    return out;
}

PrefixedText keep_prefixes(std::u16string_view source) {
    PrefixedText out;
    out.text.assign(source);
    out.source.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) out.source[i] = i;
    return out;
}

} // namespace layer::user::draw_text
