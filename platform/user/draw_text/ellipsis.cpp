/*
 * Computes how many characters of a line to keep before the "..." so that the shortened line fits.
 * Each function measures the ellipsis with the given TextMeasure and asks fit how many characters
 * go into the room left after it. The two tabbed variants walk the tab pieces of a line, each
 * piece with its start x, to choose which piece is cut.
 */
#include "user/draw_text/ellipsis.h"

#include "user/draw_text/break_rules.h"

#include <string>

namespace layer::user::draw_text {

namespace {

int dots_width(const TextMeasure& measure) { return measure.extent(ellipsis_text).width; }

} // namespace

std::size_t ellipsis_keep(std::u16string_view line, int max_width, bool whole_words, const TextMeasure& measure) {
    // Example: with max_width 100 and dots 12 pixels wide, fit gets 88 pixels. A negative room
    // makes fit return 0.
    std::size_t keep = measure.fit(line, max_width - dots_width(measure));
    if (whole_words && keep < line.size()) {
        // Back to where a line could end: before a space or between characters that allow it.
        while (keep > 0 && line[keep] != u' ' && (line[keep - 1] == u' ' || !breaks_between(line[keep - 1], line[keep])))
            --keep;
    }
    return keep;
}

std::optional<std::size_t> last_line_keep(std::u16string_view line, const std::vector<Run>& pieces, bool more_text,
                                          int max_width, const TextMeasure& measure) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Run& piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        // Empty pieces are skipped except the last, so a line made only of tabs still gets a
        // decision at its end.
        if (piece.begin == piece.end && !last) continue;
        const int room = max_width - piece.x;
        std::u16string_view text = line.substr(piece.begin, piece.end - piece.begin);
        // A final piece that fits, or that starts past the right edge, needs no cut unless more
        // text follows.
        if (last && !more_text && (room < 0 || measure.extent(text).width <= room)) return std::nullopt;
        return piece.begin + measure.fit(text, room - dots_width(measure));
    }
    return std::nullopt;
}

std::size_t tabbed_line_keep(std::u16string_view line, const std::vector<Run>& pieces, int max_width,
                             bool word_ellipsis, const TextMeasure& measure) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Run& piece = pieces[i];
        std::u16string_view text = line.substr(piece.begin, piece.end - piece.begin);
        const int room = max_width - piece.x;
        // Pieces that fit, or that start past the edge, are left whole.
        if (room < 0 || measure.extent(text).width <= room) continue;
        // Without word_ellipsis only the last piece may be cut, so an overflow in an earlier piece
        // leaves the whole line uncut.
        if (!word_ellipsis && i + 1 < pieces.size()) return line.size();
        return piece.begin + measure.fit(text, room - dots_width(measure));
    }
    return line.size();
}

} // namespace layer::user::draw_text
