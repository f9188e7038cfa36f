// A scene: a named picture drawn through the graphics library, written out by the scene tool so
// that the pictures of two targets can be compared pixel for pixel.
#pragma once

#include <span>
#include <vector>

#include <pellux/image.h>

namespace scenes {

struct Scene {
    const char* name;
    int width;
    int height;
    // Draws on canvas, which is width by height, black, and the current target.
    void (*draw)(IMAGE& canvas);
};

std::span<const Scene> rop_scenes();
std::span<const Scene> pixel_scenes();
std::span<const Scene> image_scenes();
std::span<const Scene> picture_scenes();
std::span<const Scene> library_shape_scenes();
std::span<const Scene> shape_scenes();
std::span<const Scene> wide_pen_scenes();
std::span<const Scene> flood_scenes();
std::span<const Scene> line_scenes();
std::span<const Scene> text_scenes();
std::span<const Scene> draw_text_scenes();

// Every scene, in a stable order.
std::vector<Scene> all_scenes();

} // namespace scenes
