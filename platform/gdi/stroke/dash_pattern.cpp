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
DevicePoint along(DevicePoint a, DevicePoint b, double t) {
    return {a.x + static_cast<long long>((b.x - a.x) * t), a.y + static_cast<long long>((b.y - a.y) * t)};
}

} // namespace

std::vector<std::vector<DevicePoint>> dash_pieces(const std::vector<DevicePoint>& path, const std::vector<double>& lengths) {
    std::vector<std::vector<DevicePoint>> pieces;
    double total = 0;
    for (double l : lengths) total += l;
    if (path.empty() || lengths.empty() || !(total > 0)) return pieces;
    std::size_t index = 0;
    double left = lengths[0]; // of the current dash or gap
    bool drawn = true;
    std::vector<DevicePoint> current{path.front()};
    const auto next = [&](DevicePoint at) {
        if (drawn) pieces.push_back(current);
        index = (index + 1) % lengths.size();
        left = lengths[index];
        drawn = index % 2 == 0;
        current = {at};
    };
    // Dashes of no length at the very start.
    while (left <= 0) next(path.front());
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const DevicePoint a = path[i];
        const DevicePoint b = path[i + 1];
        const double length = std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y));
        double done = 0;
        while (length - done >= left) {
            done += left;
            const DevicePoint cut = along(a, b, done / length);
            if (drawn) current.push_back(cut);
            next(cut);
            while (left <= 0) next(cut);
        }
        left -= length - done;
        if (drawn) current.push_back(b);
    }
    if (drawn && current.size() > 1) pieces.push_back(current);
    return pieces;
}

} // namespace layer::gdi
