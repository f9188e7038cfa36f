// The benchmark's picture: a smooth, colourful plasma of any size, stored as a JPEG.
#pragma once

#include <string>

// Writes a width by height plasma as a JPEG of quality 90. False when it cannot be written.
bool write_plasma_jpeg(const std::string& path, int width, int height);
