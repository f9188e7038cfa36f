// The text of out.cpp: the colour array of a picture and the loops that redraw it.
#pragma once

#include <cstdio>
#include <functional>

#include "platform_api.h"

// Gives the colour (COLORREF) of pixel (x, y).
using PixelReader = std::function<COLORREF(int x, int y)>;

// Writes the array and the loops for a width by height picture into a stream opened in text
// mode ("wt+"), whose line ends are stored as CR LF. Returns false when a write or a seek failed.
bool write_source(FILE* stream, int width, int height, const PixelReader& pixel);

