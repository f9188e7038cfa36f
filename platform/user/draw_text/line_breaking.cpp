#include "user/draw_text/line_breaking.h"

#include "user/draw_text/break_rules.h"

#include <algorithm>

namespace layer::user::draw_text {

namespace {

bool is_break(char16_t c) { return c == u'\r' || c == u'\n'; }
bool is_space(char16_t c) { return c == u' '; }

} // namespace

Paragraph next_paragraph(std::u16string_view text, std::size_t pos, bool single_line) {
    if (single_line) return {pos, text.size(), text.size()};
    std::size_t end = pos;
    while (end < text.size() && !is_break(text[end])) ++end;
    std::size_t next = end;
    if (next < text.size()) {
        char16_t first = text[next++];
        if (next < text.size() && is_break(text[next]) && text[next] != first) ++next;
    }
    return {pos, end, next};
}

WrappedLine wrap_line(std::u16string_view text, std::size_t pos, int max_width, const TextMeasure& measure) {
    const std::size_t limit = std::min(text.size(), pos + longest_line);
    std::size_t fits = pos + measure.fit(text.substr(pos, limit - pos), max_width);
    // A line that takes in as much as it can hold drops the rest of its paragraph.
    if (fits >= limit) return {pos, limit, text.size()};
    // The line ends at the last place within the fitting part where it may: after a run of
    // spaces or between two characters that allow it.
    for (std::size_t end = fits; end > pos; --end) {
        if (is_space(text[end])) continue;
        if (!is_space(text[end - 1])) {
            if (breaks_between(text[end - 1], text[end])) return {pos, end, end};
            continue;
        }
        std::size_t before = end - 1;  // the first of the spaces
        while (before > pos && is_space(text[before - 1])) --before;
        char16_t previous = before > pos ? text[before - 1] : u'a';
        if (breaks_after_spaces(previous, text[end])) return {pos, end, end};
    }
    // Failing that, at a space just past the fitting part, which is dropped.
    if (is_space(text[fits])) return {pos, fits, fits + 1, fits + 1 == text.size()};
    // A word wider than the line stays whole up to the next space, which is dropped, or as far
    // as a line holds, the rest going on the next line. A line that ends the paragraph this way
    // leaves the line break to a line of its own.
    std::size_t end = fits + 1;
    while (end < limit && !is_space(text[end])) ++end;
    if (end == limit && limit < text.size() && !is_space(text[limit])) return {pos, limit, limit};
    std::size_t next = end == text.size() ? end : end + 1;
    return {pos, end, next, next == text.size()};
}

} // namespace layer::user::draw_text
