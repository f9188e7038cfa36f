#include "dash_pattern.h"

#include <cmath>

namespace layer::gdi {

std::vector<double> dash_lengths(const PenShape& shape) {
    const double w = shape.width;
    std::vector<double> lengths;
    switch (shape.kind) {
    case PS_DASH: lengths = {3 * w, w}; break;
    case PS_DOT: lengths = {w, w}; break;
    case PS_DASHDOT: lengths = {3 * w, w, w, w}; break;
    case PS_DASHDOTDOT: lengths = {3 * w, w, w, w, w, w}; break;
    case PS_USERSTYLE:
        lengths = shape.dashes;
        // An odd count runs through twice, drawn and skipped changing places the second time.
        if (lengths.size() % 2 == 1) lengths.insert(lengths.end(), shape.dashes.begin(), shape.dashes.end());
        return lengths;
    default: return {};
    }
    if (shape.end != PenEnd::flat) {
        for (std::size_t i = 0; i < lengths.size(); ++i) lengths[i] += i % 2 == 0 ? -w : w;
    }
    return lengths;
}

namespace {

// Cut points move from the start of their piece by whole pixels, their fractions dropped.
DevicePoint along(DevicePoint a, DevicePoint b, double distance, double length) {
    const auto step = [&](long long d) { return static_cast<long long>(static_cast<double>(d) * distance / length); };
    return {a.x + step(b.x - a.x), a.y + step(b.y - a.y)};
}

} // namespace

std::vector<PathRun> dash_pieces(const std::vector<DevicePoint>& path, const std::vector<double>& lengths) {
    std::vector<PathRun> pieces;
    double total = 0;
    for (double l : lengths) total += l;
    if (path.size() < 2 || lengths.empty() || !(total > 0)) return pieces;
    std::size_t index = 0;
    double left = lengths[0]; // of the current dash or gap
    bool drawn = true;
    PathRun current{{path.front()}, {}, 0};
    std::size_t line_index = 0;
    DevicePoint line{path[1].x - path[0].x, path[1].y - path[0].y};
    const auto finish = [&](DevicePoint at) {
        if (drawn) {
            if (current.points.size() == 1) current.directions.push_back(line);
            pieces.push_back(current);
        }
        index = (index + 1) % lengths.size();
        left = lengths[index];
        drawn = index % 2 == 0;
        current = {{at}, {}, line_index};
    };
    // A dash keeps every vertex it reaches, even one it only touches: a dash that starts on a
    // line's last point, or whose cut drops back to a line's first point, still has a piece of no
    // length there, and so the join to the line beyond.
    const auto extend = [&](DevicePoint to) {
        if (!drawn) return;
        current.points.push_back(to);
        current.directions.push_back(line);
    };
    while (left <= 0) finish(path.front());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const DevicePoint a = path[i];
        const DevicePoint b = path[i + 1];
        line = {b.x - a.x, b.y - a.y};
        line_index = i;
        const double length = std::hypot(static_cast<double>(line.x), static_cast<double>(line.y));
        if (length == 0) continue;
        double done = 0;
        while (length - done >= left) {
            done += left;
            const DevicePoint cut = along(a, b, done, length);
            extend(cut);
            finish(cut);
            while (left <= 0) finish(cut);
        }
        // What is left of a dash or gap carries over to the next line as if this one ended on
        // its last whole pixel.
        left -= std::floor(length) - done;
        extend(b);
    }
    // A dash that begins right on the last point still shows its ends.
    if (drawn) {
        if (current.points.size() == 1) current.directions.push_back(line);
        pieces.push_back(current);
    }
    return pieces;
}

} // namespace layer::gdi
