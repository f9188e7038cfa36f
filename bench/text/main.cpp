// Text benchmark: the library's text operations on an image, each timed over many calls, one row
// per operation: its name and the microseconds one call takes (the best of several rounds).
//
//   bench_text [ROUNDS [OPERATION]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <pellux/pellux.h>
#include "platform_api.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Operation {
    const char* name;
    int calls;  // per round
    std::function<void(int)> run;
};

// A paragraph of about 500 characters of ordinary words.
std::basic_string<WCHAR> paragraph() {
    const char16_t* words[] = {u"the ", u"quick ", u"brown ", u"fox ", u"jumps ", u"over ", u"a ", u"lazy ", u"dog, ",
                               u"while ", u"seven ", u"wizards ", u"quietly ", u"pack ", u"boxes. "};
    std::basic_string<WCHAR> text;
    for (int i = 0; text.size() < 500; ++i)
        for (const char16_t* c = words[(i * 7) % 15]; *c; ++c) text.push_back(static_cast<WCHAR>(*c));
    text.resize(500);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // Optional: one operation's name, to time (or profile) it alone.
    const std::string only = argc > 2 ? argv[2] : "";
    IMAGE canvas(800, 600);
    set_target_image(&canvas);
    set_text_style(16, 0, Pellux::wide(u"Arial"));
    set_bk_mode(TRANSPARENT);
    set_text_color(RGB(255, 255, 255));
    const WCHAR* line = Pellux::wide(u"Score: 12345 of 9999");  // 20 characters
    const std::basic_string<WCHAR> long_text = paragraph();
    volatile int sink = 0;

    const Operation operations[] = {
        {"out_text_at_20", 2000, [&](int i) { out_text_at(i % 600, (i * 7) % 580, line); }},
        {"text_width_20", 5000, [&](int) { sink = sink + text_width(line); }},
        {"draw_text_500", 200,
         [&](int i) {
             RECT box{i % 100, 0, 400 + i % 100, 600};
             sink = sink + draw_text_in_rect(long_text.c_str(), &box, DT_WORDBREAK);
         }},
    };
    std::printf("operation microseconds\n");
    for (const Operation& op : operations) {
        if (!only.empty() && only != op.name) continue;
        double best = 1e300;
        for (int r = 0; r < rounds; ++r) {
            const auto start = Clock::now();
            for (int i = 0; i < op.calls; ++i) op.run(i);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / op.calls;
            best = std::min(best, us);
        }
        std::printf("%s %.3f\n", op.name, best);
    }
    set_target_image(nullptr);
    return 0;
}
