// Converter benchmark.
//
// Natively, `bench_convert [FOLDER [RUNS]]`: writes a 4000 by 3000 plasma JPEG into FOLDER (a
// temporary folder by default), then runs, RUNS times each (default 7) and as whole processes,
// the converter and the floor (this program with --floor: libjpeg decode, std::to_chars into one
// buffer, one write). Prints the medians, their ratio, the converter's peak memory, and whether
// both wrote the same bytes. FOLDER keeps img.jpg, out.cpp and floor.cpp.
// On Windows, `bench_convert FOLDER [RUNS]`: converts FOLDER/img.jpg in this process RUNS times
// (the message box at the end is answered at once) and prints the median.
// Everywhere: the cost per pixel of get_pixel through the window device, against GetPixel on the
// surface's device context and against reading the surface's buffer.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter.h"
#include "graph_state.h"
#include "graph_wnd.h"
#include <pellux/pellux.h>
#include "output_file.h"

#ifndef _WIN32
#include "floor_writer.h"
#include "measured_run.h"
#include "plasma_picture.h"
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The size of the generated test picture and the run count used when RUNS is absent or invalid.
constexpr int PICTURE_WIDTH = 4000;
constexpr int PICTURE_HEIGHT = 3000;
constexpr int DEFAULT_RUNS = 7;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes the vector by value so sorting leaves the caller's data alone. An empty vector gives 0,
// and an even count averages the middle pair: {3, 1, 2, 4} sorts to 1 2 3 4, and the median is (2
// + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs work the given number of times and keeps the shortest run, so a slow outlier caused by
// other load does not count.
template <typename Work>
double best_of(int runs, Work work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, seconds_since(start));
    }
    return best;
}

// Times the same 1000 by 1000 column-major read loop three ways on one open window and prints
// nanoseconds per pixel, dividing by the million reads.
void pixel_read_costs() {
    const int w = 1000, h = 1000;
    open_window(w, h, 0);
    // Writing every result to a volatile keeps the compiler from dropping the loops as unused.
    volatile COLORREF sink = 0;
    const double device = best_of(3, [&] {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) sink = get_pixel(x, y);
    });
    const double platform = best_of(3, [&] {
        // The lock is taken once for the whole loop, so this figure excludes per-call locking and
        // measures only the platform call.
        LibraryLock lock;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) sink = GetPixel(graph_state.window->dc, x, y);
    });
    // The buffer is indexed y * w + x, so the inner loop over y steps w words at a time, the same
    // column-major order as the other two loops.
    const DWORD* buffer = get_pixel_buffer(nullptr);
    const double direct = best_of(3, [&] {
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) sink = swap_red_blue(buffer[y * w + x]);
    });
    close_window();
    const double n = static_cast<double>(w) * h;
    std::printf("get_pixel through the window device: %.1f ns/pixel\n", device / n * 1e9);
    std::printf("GetPixel on the surface's DC:         %.1f ns/pixel\n", platform / n * 1e9);
    std::printf("reading the pixel buffer:             %.2f ns/pixel\n", direct / n * 1e9);
}

// atoi gives 0 for text that is not a number, so "abc", "0" and "-3" all fall back to 7 runs.
int runs_argument(int argc, char** argv) {
    const int runs = argc > 2 ? std::atoi(argv[2]) : DEFAULT_RUNS;
    return runs > 0 ? runs : DEFAULT_RUNS;
}

// The converter's steps one by one, in this process, on the picture in the working directory.
void converter_phases() {
    const auto start = Clock::now();
    IMAGE picture(0, 0);
    // The path is relative, so callers must make the folder holding img.jpg the working directory
    // first, as convert_in_process and convert_benchmark both do.
    load_image(&picture, Pellux::wide(u"./img.jpg"), 0, 0, false);
    const double loaded = seconds_since(start);
    const int w = picture.get_width(), h = picture.get_height();
    const auto shown = Clock::now();
    open_window(w, h, 0);
    put_image(0, 0, &picture, SRCCOPY);
    const double opened = seconds_since(shown);
    const auto writing = Clock::now();
    // The reader lambda goes through get_pixel, so this phase includes the device reads that
    // pixel_read_costs prices per pixel.
    write_source_file("./phases.cpp", w, h, [](int x, int y) { return get_pixel(x, y); });
    const double written = seconds_since(writing);
    const auto closing = Clock::now();
    close_window();
    std::printf("phases: load %.3f s, open and put %.3f s, read and write %.3f s, close %.3f s\n", loaded, opened, written,
                seconds_since(closing));
    // The output exists only to be timed and is deleted straight away.
    std::remove("./phases.cpp");
}

#ifdef _WIN32

// Presses OK on a message box of this thread as soon as it is shown.
LRESULT CALLBACK answer_message_box(int code, WPARAM wparam, LPARAM lparam) {
    // HCBT_ACTIVATE passes the window being activated in wparam. Only windows of the standard
    // dialog class get OK posted, and every hook call is still passed on down the chain.
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wparam);
        WCHAR name[16] = {};
        GetClassNameW(box, name, 16);
        if (lstrcmpW(name, L"#32770") == 0) PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

int convert_in_process(const fs::path& folder, int runs) {
    if (!fs::exists(folder / "img.jpg")) {
        std::fprintf(stderr, "no picture %s\n", (folder / "img.jpg").string().c_str());
        return 1;
    }
    // run_converter works on the working directory, so this must happen before the loop and before
    // converter_phases.
    fs::current_path(folder);
    // The hook is installed for this thread only, so just the converter's message boxes on this
    // thread are answered.
    HHOOK hook = SetWindowsHookExW(WH_CBT, answer_message_box, nullptr, GetCurrentThreadId());
    std::vector<double> times;
    int status = 0;
    // The loop stops at the first nonzero status. That run's time is recorded, but no median is
    // printed after a failure.
    for (int i = 0; i < runs && status == 0; ++i) {
        const auto start = Clock::now();
        status = run_converter();
        times.push_back(seconds_since(start));
    }
    if (hook) UnhookWindowsHookEx(hook);
    if (status != 0) {
        std::fprintf(stderr, "the converter failed with status %d\n", status);
        return 1;
    }
    std::printf("converter in process: median of %d runs %.3f s\n", runs, median(times));
    converter_phases();
    return 0;
}

#else

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Medians {
    double wall = 0, cpu = 0;
    // The largest peak seen across runs, not a median.
    long peak_kb = 0;
    bool failed = false;
};

// Runs the program runs times in folder. It stops at the first nonzero exit, returning failed with
// whatever peak was gathered so far.
Medians measure(const std::vector<std::string>& arguments, const fs::path& folder, int runs) {
    std::vector<double> walls, cpus;
    Medians result;
    for (int i = 0; i < runs; ++i) {
        const Measured run = run_measured(arguments, folder.string());
        if (run.exit_status != 0) {
            result.failed = true;
            return result;
        }
        walls.push_back(run.wall_seconds);
        cpus.push_back(run.cpu_seconds);
        result.peak_kb = std::max(result.peak_kb, run.peak_kb);
    }
    result.wall = median(walls);
    result.cpu = median(cpus);
    return result;
}

int convert_benchmark(const fs::path& folder, int runs) {
    fs::create_directories(folder);
    const fs::path picture = folder / "img.jpg";
    if (!write_plasma_jpeg(picture.string(), PICTURE_WIDTH, PICTURE_HEIGHT)) {
        std::fprintf(stderr, "cannot write the test picture\n");
        return 1;
    }
    // The floor reruns this very executable with --floor, located through the Linux process link.
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // Alternated, so that a change in the machine's load falls on both alike.
    Medians converter, floor;
    std::vector<double> converter_walls, converter_cpus, floor_walls, floor_cpus;
    for (int i = 0; i < runs; ++i) {
        // One run of each per round, floor first. Each Medians then holds a single sample, which
        // is pushed into the per-program vectors below.
        const Medians one_floor = measure({self, "--floor"}, folder, 1);
        const Medians one_converter = measure({CONVERTER_PATH}, folder, 1);
        if (one_floor.failed || one_converter.failed) {
            std::fprintf(stderr, "%s failed\n", one_floor.failed ? "the floor" : "the converter");
            return 1;
        }
        floor_walls.push_back(one_floor.wall);
        floor_cpus.push_back(one_floor.cpu);
        converter_walls.push_back(one_converter.wall);
        converter_cpus.push_back(one_converter.cpu);
        converter.peak_kb = std::max(converter.peak_kb, one_converter.peak_kb);
        floor.peak_kb = std::max(floor.peak_kb, one_floor.peak_kb);
    }
    converter.wall = median(converter_walls);
    converter.cpu = median(converter_cpus);
    floor.wall = median(floor_walls);
    floor.cpu = median(floor_cpus);

    // The child processes run in folder, so the converter's out.cpp and the floor's floor.cpp both
    // land there.
    const bool same = read_bytes(folder / "out.cpp") == read_bytes(folder / "floor.cpp");
    const double mb = 1024.0 * 1024.0;
    // Two 32-bit surfaces of the picture: 2 * 4000 * 3000 * 4 bytes is about 91.6 MB, printed
    // against the converter's peak plus 32 MB.
    const double surfaces = 2.0 * PICTURE_WIDTH * PICTURE_HEIGHT * 4 / mb;
    std::printf("picture: %d x %d JPEG, %.1f MB, %s\n", PICTURE_WIDTH, PICTURE_HEIGHT,
                static_cast<double>(fs::file_size(picture)) / mb, picture.string().c_str());
    std::printf("medians of %d runs, whole processes:\n", runs);
    std::printf("floor:     wall %.3f s  cpu %.3f s  peak %.1f MB\n", floor.wall, floor.cpu, floor.peak_kb / 1024.0);
    std::printf("converter: wall %.3f s  cpu %.3f s  peak %.1f MB\n", converter.wall, converter.cpu, converter.peak_kb / 1024.0);
    std::printf("ratio converter/floor: wall %.2f  cpu %.2f (at most 1.3, goal 1.1)\n", converter.wall / floor.wall,
                converter.cpu / floor.cpu);
    std::printf("outputs identical: %s\n", same ? "yes" : "no");
    std::printf("converter peak memory: %.1f MB; two surfaces %.1f MB + 32 MB = %.1f MB\n", converter.peak_kb / 1024.0,
                surfaces, surfaces + 32);
    // converter_phases needs img.jpg in the working directory.
    fs::current_path(folder);
    converter_phases();
    // Byte-for-byte equal outputs are the success condition; timings alone never fail the
    // benchmark.
    return same ? 0 : 1;
}

#endif

} // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
    // Taken only when --floor is the sole argument. The child already runs inside the folder, so
    // both names are relative to it.
    if (argc == 2 && std::string(argv[1]) == "--floor") return write_floor_source("img.jpg", "floor.cpp") ? 0 : 1;
    // Made absolute so it keeps naming the same folder after the working directory is changed.
    const fs::path folder = argc > 1 ? fs::absolute(argv[1]) : fs::temp_directory_path() / "pellux_bench_convert";
    const int status = convert_benchmark(folder, runs_argument(argc, argv));
#else
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_convert FOLDER [RUNS]\n");
        return 2;
    }
    const int status = convert_in_process(fs::absolute(argv[1]), runs_argument(argc, argv));
#endif
    // Runs whatever the status, then returns the conversion's status.
    pixel_read_costs();
    return status;
}
