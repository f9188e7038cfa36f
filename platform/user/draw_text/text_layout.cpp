#include "user/draw_text/text_layout.h"

#include "user/draw_text/ellipsis.h"
#include "user/draw_text/format_flags.h"
#include "user/draw_text/line_breaking.h"
#include "user/draw_text/prefix_text.h"
#include "user/draw_text/tab_runs.h"

#include <algorithm>

namespace layer::user::draw_text {

namespace {

class LineBuilder {
public:
    LineBuilder(unsigned format, const Box& box, const FontMetrics& font, const TextMeasure& measure)
        : format_(format), box_(box), font_(font), measure_(measure), max_width_(box.right - box.left) {}

    // Places one line at y. With shorten, a line wider than the rectangle is cut to end in "...";
    // lines broken at words come here already cut.
    PlacedLine place(std::u16string line, std::size_t underline, int& y, bool first, bool shorten) {
        LineRuns runs = split_tabs(line, has(format_, format::expand_tabs), font_.average_width * 8, measure_);
        if (shorten && has(format_, format::end_ellipsis | format::word_ellipsis) && max_width_ >= 0 &&
            runs.width > max_width_) {
            const bool word_ellipsis = !has(format_, format::end_ellipsis);
            std::size_t keep = runs.runs.size() > 1
                                   ? tabbed_line_keep(line, runs.runs, max_width_, word_ellipsis, measure_)
                                   : ellipsis_keep(line, max_width_, word_ellipsis && has(format_, format::word_break), measure_);
            if (runs.runs.size() == 1 || keep < line.size()) {
                line = line.substr(0, keep);
                line += ellipsis_text;
                if (underline != no_underline && underline >= keep) underline = no_underline;
                runs = split_tabs(line, has(format_, format::expand_tabs), font_.average_width * 8, measure_);
            }
        }
        if (first && has(format_, format::single_line)) {
            if (has(format_, format::vcenter)) y = box_.top + (box_.bottom - box_.top) / 2 - runs.height / 2;
            else if (has(format_, format::bottom)) y = box_.bottom - runs.height;
        }
        int x = box_.left;
        if (has(format_, format::center)) x = (box_.left + box_.right - runs.width) / 2;
        else if (has(format_, format::right)) x = box_.right - runs.width;
        widest_ = std::max(widest_, runs.width);

        PlacedLine out;
        // The underlined character is found by counting through the runs without their tabs, so
        // each tab before it moves the underline one character on, as on the platform.
        std::size_t mark = underline;
        std::u16string_view view(line);
        for (const Run& run : runs.runs) {
            out.runs.push_back({line.substr(run.begin, run.end - run.begin), x + run.x, y});
            std::size_t length = run.end - run.begin;
            if (mark == no_underline) continue;
            if (mark < length) {
                int before = measure_.extent(view.substr(run.begin, mark)).width;
                int through = measure_.extent(view.substr(run.begin, mark + 1)).width;
                out.underline = PlacedUnderline{x + run.x + before, x + run.x + through - 1, y + font_.ascent + 1};
                mark = no_underline;
            } else {
                mark -= length;
            }
        }
        return out;
    }

    int widest() const { return widest_; }

private:
    unsigned format_;
    Box box_;
    FontMetrics font_;
    const TextMeasure& measure_;
    int max_width_;
    int widest_ = 0;
};

} // namespace

namespace {

TextLayout finish(TextLayout& out, int y, int top, int widest) {
    out.height = y - top;
    out.width = widest;
    return std::move(out);
}

// The prefix underline's place within a line cut from [begin, end) of the shown text.
std::size_t underline_within(const PrefixedText& shown, std::size_t begin, std::size_t end) {
    if (shown.underline == no_underline || shown.underline < begin || shown.underline >= end) return no_underline;
    return shown.underline - begin;
}

// Keeps the first keep characters of the line and adds "...", dropping an underline past them.
void cut_with_ellipsis(std::u16string& line, std::size_t keep, std::size_t& underline) {
    line.resize(keep);
    line += ellipsis_text;
    if (underline != no_underline && underline >= keep) underline = no_underline;
}

} // namespace

TextLayout lay_out_text(std::u16string_view text, unsigned format, const Box& box, const FontMetrics& font,
                        const TextMeasure& measure) {
    TextLayout out;
    LineBuilder builder(format, box, font, measure);
    const bool single = has(format, format::single_line);
    const int max_width = box.right - box.left;
    const bool wraps = has(format, format::word_break) && !single && max_width >= 0;
    const bool stops_at_bottom = !has(format, format::no_clip | format::calc_rect);
    const bool end_ellipsis = has(format, format::end_ellipsis);
    const bool expand_tabs = has(format, format::expand_tabs);
    const int tab_width = font.average_width * 8;
    const WrapRules rules{max_width, expand_tabs, tab_width, has(format, format::word_ellipsis) && !end_ellipsis};
    int y = box.top;
    std::size_t pos = 0;
    bool first = true;
    do {
        Paragraph para = next_paragraph(text, pos, single);
        std::u16string_view source = text.substr(para.begin, para.end - para.begin);
        PrefixedText shown = has(format, format::no_prefix) ? keep_prefixes(source)
                                                                 : strip_prefixes(source, para.end == text.size(),
                                                                                  expand_tabs);
        std::size_t at = 0;
        bool break_line = false;
        do {
            WrappedLine piece = wraps ? wrap_line(shown.text, at, rules, measure)
                                      : WrappedLine{at, std::min(shown.text.size(), longest_line), shown.text.size()};
            // Centred and right-aligned lines broken after spaces are placed without the last one.
            if (wraps && piece.next == piece.end && piece.end < shown.text.size() &&
                has(format, format::center | format::right))
                if (piece.end > piece.begin && shown.text[piece.end - 1] == u' ') --piece.end;
            std::u16string line = shown.text.substr(piece.begin, piece.end - piece.begin);
            std::size_t underline = underline_within(shown, piece.begin, piece.end);
            if (end_ellipsis && stops_at_bottom && y + font.height > box.bottom) {
                // The last line the rectangle shows ends in "..." when it is too wide or more text
                // follows it.
                const bool more = piece.next < shown.text.size() || para.end < text.size();
                LineRuns runs = split_tabs(line, expand_tabs, tab_width, measure);
                if (auto keep = last_line_keep(line, runs.runs, more, max_width, measure))
                    cut_with_ellipsis(line, *keep, underline);
                out.lines.push_back(builder.place(std::move(line), underline, y, first, false));
                y += font.height;
                return finish(out, y, box.top, builder.widest());
            }
            const bool final_line = piece.next >= shown.text.size() && para.next >= text.size();
            if (piece.ellipsis) {
                line += ellipsis_text;
            } else if (wraps && end_ellipsis && final_line) {
                // The text's final line ends in "..." where its last piece passes the edge.
                LineRuns runs = split_tabs(line, expand_tabs, tab_width, measure);
                std::size_t keep = tabbed_line_keep(line, runs.runs, max_width, false, measure);
                if (keep < line.size()) cut_with_ellipsis(line, keep, underline);
            }
            // Unbroken lines are cut where they pass the edge, by DT_END_ELLIPSIS only the final one.
            out.lines.push_back(builder.place(std::move(line), underline, y, first, !wraps && (!end_ellipsis || final_line)));
            first = false;
            y += font.height;
            at = piece.next;
            break_line = piece.break_on_own_line && para.end < text.size();
            if (stops_at_bottom && y > box.bottom) return finish(out, y, box.top, builder.widest());
        } while (at < shown.text.size());
        if (break_line) {
            // As the last line shown, the line of its own still ends in "..." before the text after it.
            const bool last_shown = end_ellipsis && stops_at_bottom && y + font.height > box.bottom;
            out.lines.push_back(
                builder.place(last_shown ? std::u16string(ellipsis_text) : std::u16string(), no_underline, y, false, false));
            y += font.height;
            if (stops_at_bottom && y > box.bottom) return finish(out, y, box.top, builder.widest());
        }
        pos = para.next;
    } while (pos < text.size());
    return finish(out, y, box.top, builder.widest());
}

} // namespace layer::user::draw_text
