// What pattern brushes are made from: the monochrome bits of a pattern image, and a packed DIB
// copied out of an image's bitmap.
#pragma once

#include <vector>

#include "platform_api.h"

class IMAGE;

// Bytes the monochrome bits of a W by H pattern take: rows of whole 16-bit words, and room for
// one more word per row.
size_t monochrome_buffer_size(int width, int height);

// The pattern image's pixels, eight to a byte with the leftmost in the top bit: black (a zero
// pixel value) gives 1, any other pixel 0. Rows start on 16-bit boundaries; padding is 0.
std::vector<BYTE> monochrome_pattern_bits(const IMAGE& image);

// A packed DIB (header, colour table, pixels) of the image's bitmap in a block of fixed global
// memory, or null when it cannot be made. The caller frees the block with GlobalFree.
HGLOBAL bitmap_to_packed_dib(const IMAGE* image);
