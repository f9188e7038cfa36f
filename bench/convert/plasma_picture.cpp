/*
 * Generates a test picture and compresses it with libjpeg row by row. Each channel of each pixel
 * is a weighted sum of twelve sine waves. The x and y parts of each wave's argument are separated
 * with the sine addition formula: the column parts are computed once, and the row parts once per
 * scanline, so a pixel needs only multiplies and adds. The weights are normalised so that each sum
 * stays within [-1, 1] before it is mapped onto 0..255.
 */
#include "plasma_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

// Waves of falling wavelength and strength; each colour channel sums them at its own phases, so
// that the picture has detail at every scale without hard edges.
struct Wave {
    // fx and fy multiply the coordinates scaled by 1 / max(width, height); phase is added in
    // radians.
    double fx, fy, phase;
};

constexpr std::array<Wave, 12> WAVES{{
    {1.3, 0.7, 0.0},     {-2.1, 3.3, 1.7},    {5.9, 4.1, 0.4},    {-9.7, 11.3, 2.9},   {23.0, -17.0, 5.1},
    {61.0, 47.0, 0.8},   {-113.0, 139.0, 3.3}, {271.0, 233.0, 1.1}, {-487.0, 521.0, 4.4}, {1013.0, -877.0, 2.2},
    {1733.0, 1511.0, 3.9}, {-2711.0, 2383.0, 0.6},
}};
// Wave i gets weight 0.9 to the power i, so the last of the twelve weighs about 0.31 of the first.
constexpr double FALL_OFF = 0.9;
// Each channel's extra phase in radians, which offsets red, green and blue from one another.
constexpr std::array<double, 3> CHANNEL_SHIFTS{0.0, 2.1, 4.2};

// sin(a + b) split into a part per column and a part per row, so that a pixel costs no sine.
struct Split {
    // column_* is indexed i * w + x, and row_* is indexed i * 3 + c.
    std::vector<double> column_sin, column_cos;  // per wave and column
    std::vector<double> row_sin, row_cos;        // per wave and channel, for the current row
};

} // namespace

bool write_plasma_jpeg(const std::string& path, int width, int height) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    // Scaling by the longer side keeps waves round rather than stretched: a 4000 by 3000 picture
    // maps x to 0..1 and y to 0..0.75.
    const double scale = 1.0 / std::max(width, height);
    const std::size_t waves = WAVES.size(), w = static_cast<std::size_t>(width);
    Split split{std::vector<double>(waves * w), std::vector<double>(waves * w), std::vector<double>(waves * 3),
                std::vector<double>(waves * 3)};
    std::array<double, WAVES.size()> weights{};
    double total = 0, weight = 1;
    // total ends as the sum of all twelve weights. Dividing each row term by it makes every
    // channel sum a weighted mean of sines, which lies within [-1, 1].
    for (std::size_t i = 0; i < waves; ++i, weight *= FALL_OFF) {
        weights[i] = weight;
        total += weight;
        for (std::size_t x = 0; x < w; ++x) {
            split.column_sin[i * w + x] = std::sin(WAVES[i].fx * x * scale);
            split.column_cos[i * w + x] = std::cos(WAVES[i].fx * x * scale);
        }
    }
    while (info.next_scanline < info.image_height) {
        const double v = info.next_scanline * scale;
        for (std::size_t i = 0; i < waves; ++i)
            for (std::size_t c = 0; c < 3; ++c) {
                const double b = WAVES[i].fy * v + WAVES[i].phase + CHANNEL_SHIFTS[c];
                // The weight and the normalisation go into the row factors here, so the per-pixel
                // loop needs no further scaling.
                split.row_sin[i * 3 + c] = weights[i] * std::sin(b) / total;
                split.row_cos[i * 3 + c] = weights[i] * std::cos(b) / total;
            }
        for (std::size_t x = 0; x < w; ++x)
            for (std::size_t c = 0; c < 3; ++c) {
                double sum = 0;
                for (std::size_t i = 0; i < waves; ++i)
                    sum += split.column_sin[i * w + x] * split.row_cos[i * 3 + c] +
                           split.column_cos[i * w + x] * split.row_sin[i * 3 + c];
                // A sum of -1 gives 0, 0 gives lround(127.5) = 128, and 1 gives 255, so the value
                // always fits a sample.
                row[x * 3 + c] = static_cast<JSAMPLE>(std::lround(127.5 + 127.5 * sum));
            }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Only the close result is reported.
    return std::fclose(file) == 0;
}
