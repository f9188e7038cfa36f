// The one header a program includes: the window, images, colours and styles, lines and shapes,
// text, pixels, pictures, mouse and keyboard input, timing.
#pragma once

#include <pellux/drawing.h>
#include <pellux/image.h>
#include <pellux/input.h>
#include <pellux/pictures.h>
#include <pellux/platform.h>
#include <pellux/styles.h>
#include <pellux/timing.h>
#include <pellux/window.h>
