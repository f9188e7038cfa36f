#include "user/draw_text/line_breaking.h"

#include "user/draw_text/break_rules.h"
#include "user/draw_text/ellipsis.h"
#include "user/draw_text/tab_runs.h"

#include <algorithm>

namespace layer::user::draw_text {

namespace {

bool is_break(char16_t c) { return c == u'\r' || c == u'\n'; }
bool is_space(char16_t c) { return c == u' '; }

// The line overflows inside the piece [piece, ...) at fits, with room pixels left for the piece.
WrappedLine break_in_piece(std::u16string_view text, std::size_t pos, std::size_t piece, std::size_t fits,
                           std::size_t limit, int room, const WrapRules& rules, const TextMeasure& measure) {
    // The line ends at the last place within the fitting part of the piece where it may: after a
    // run of spaces or between two characters that allow it. An earlier piece is never reopened.
    for (std::size_t end = fits; end > piece; --end) {
        if (is_space(text[end])) continue;
        if (!is_space(text[end - 1])) {
            if (breaks_between(text[end - 1], text[end])) return {pos, end, end};
            continue;
        }
        std::size_t before = end - 1;  // the first of the spaces
        while (before > piece && is_space(text[before - 1])) --before;
        char16_t previous = before > piece ? text[before - 1] : u'a';
        if (breaks_after_spaces(previous, text[end])) return {pos, end, end};
    }
    // Failing that, at a space just past the fitting part, which is dropped.
    if (is_space(text[fits])) return {pos, fits, fits + 1, fits + 1 == text.size()};
    // A word wider than its room stays whole up to the next space, which is dropped, or up to a
    // tab, which starts the next line, or as far as a line holds, the rest going on the next line.
    // A line that ends the paragraph this way leaves the line break to a line of its own.
    std::size_t end = fits + 1;
    while (end < limit && !is_space(text[end]) && !(rules.expand_tabs && text[end] == u'\t')) ++end;
    WrappedLine line{pos, end, end == text.size() ? end : end + 1};
    if (end == limit && limit < text.size() && !is_space(text[limit])) line.next = limit;
    else if (end < text.size() && text[end] == u'\t') line.next = end;
    line.break_on_own_line = line.next == text.size();
    if (rules.word_ellipsis) {
        // Cut instead to what fits before the "..."; with tabs expanded the rest of the paragraph
        // is dropped too.
        int dots = measure.extent(ellipsis_text).width;
        line.end = piece + measure.fit(text.substr(piece, end - piece), room - dots);
        line.ellipsis = true;
        if (rules.expand_tabs) line = {pos, line.end, text.size(), true, true};
    }
    return line;
}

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

WrappedLine wrap_line(std::u16string_view text, std::size_t pos, const WrapRules& rules, const TextMeasure& measure) {
    const std::size_t limit = std::min(text.size(), pos + longest_line);
    int x = 0;
    std::size_t piece = pos;
    for (;;) {
        std::size_t piece_end = rules.expand_tabs ? std::min(text.find(u'\t', piece), limit) : limit;
        std::u16string_view piece_text = text.substr(piece, piece_end - piece);
        int room = rules.max_width - x;
        std::size_t fits = room < 0 ? piece_end : piece + measure.fit(piece_text, room);
        if (fits < piece_end) return break_in_piece(text, pos, piece, fits, limit, room, rules, measure);
        // A line that takes in as much as it can hold drops the rest of its paragraph.
        if (piece_end >= limit) return {pos, limit, text.size()};
        x = next_tab_stop(x + measure.extent(piece_text).width, rules.tab_width);
        piece = piece_end + 1;
    }
}

} // namespace layer::user::draw_text
