// The graphics window, the current drawing target and batch drawing.
#pragma once

#include <pellux/image.h>
#include <pellux/platform.h>

// Flags of open_window, combined with |.
constexpr int WND_SHOWCONSOLE = 1;  // keep a console for standard input and output
constexpr int WND_NOCLOSE = 2;      // no close button
constexpr int WND_NOMINIMIZE = 4;   // no minimise button

// Opens the graphics window with a client area of width by height and makes it the target.
// Returns null when no window could be made (drawing then still works on the window's surface).
HWND open_window(int width, int height, int flags = 0);
// Closes the window; the current target and device stay as they are.
void close_window();
// Chooses the drawing target: an image, or the window when image is null.
void set_target_image(IMAGE* image);
// The colour of a pixel of the current target; CLR_INVALID outside it or when no target has been
// chosen.
COLORREF get_pixel(int x, int y);

// Batch drawing: between begin_batch and end_batch the window is not refreshed on its own, so a
// frame drawn in several steps appears at once, without flicker. Each does nothing unless the
// window is the current target.
void begin_batch();
// Copies the whole window surface to the screen (the rectangle only, for flush_batch_rect).
void flush_batch();
void flush_batch_rect(int left, int top, int right, int bottom);
// Copies the surface (the rectangle) to the screen and ends batch drawing.
void end_batch();
void end_batch_rect(int left, int top, int right, int bottom);
