// Pictures in and out: loading files into images, saving images, copying images onto the target,
// and the raw pixels of a surface.
#pragma once

#include <cstddef>

#include <pellux/image.h>
#include <pellux/platform.h>

// Loads a picture file (BMP, GIF, JPEG, PNG, TIFF, ICO, WebP) into an image, into the window's
// surface when image is null. The picture is drawn scaled to width by height (its own size where
// those are 0). An image without a surface, or any image when resize is true, takes that size
// first; otherwise it keeps its size and shows the part of the picture that fits. A file that
// cannot be read or decoded leaves the image unchanged. Before any window was opened there is no
// window surface: a null image then loads nothing.
void load_image(IMAGE* image, const WCHAR* path, int width = 0, int height = 0, bool resize = false);
// The same with a UTF-8 path, as a Linux program's command line gives it. A path that is not
// valid UTF-8 loads nothing (it would name another file).
void load_image(IMAGE* image, const char* path, int width = 0, int height = 0, bool resize = false);
// No path: nothing to load, the target stays as it is.
inline void load_image(IMAGE*, std::nullptr_t, int = 0, int = 0, bool = false) {}

// Writes image (null means the window's surface) to path, the format chosen from the extension,
// case-insensitively: .png, .bmp or .dib, .jpg/.jpeg/.jpe/.jfif, .tif/.tiff. The picture goes to
// a temporary file of its own beside the destination, which takes the destination's place only
// once written whole: a save that fails (a full disk) returns false and leaves the file that was
// there as it was, and no file where there was none. Also false, changing nothing, for an unknown
// extension, an image without a surface, or a destination that cannot be written: read-only, a
// folder, not a disk file (a FIFO, a device), a loop of links. A symbolic link stays a link: the
// file it leads to is replaced, keeping its permissions.
bool save_image(const IMAGE* image, const WCHAR* path);
// The same with a UTF-8 path; false for a path that is not valid UTF-8 (it would name another
// file).
bool save_image(const IMAGE* image, const char* path);
// No path: nothing is written.
inline bool save_image(const IMAGE*, std::nullptr_t) { return false; }

// Copies image onto the current target at (x, y) with a ternary raster operation.
void put_image(int x, int y, const IMAGE* image, DWORD rop = SRCCOPY);
// The first pixel of an image (of the window when image is null), rows from the top, each pixel
// 0x00RRGGBB; null without a surface. What a program writes there shows on the next refresh.
DWORD* get_pixel_buffer(IMAGE* image);
