/*
 * Concatenates the scene groups, in the order listed, into one vector; each group keeps its own
 * table order.
 */
#include "scene.h"

namespace scenes {

std::vector<Scene> all_scenes() {
    std::vector<Scene> all;
    for (auto group : {rop_scenes(), pixel_scenes(), image_scenes(), picture_scenes(), shape_scenes(), library_shape_scenes(), flood_scenes(), line_scenes(), wide_pen_scenes(), text_scenes(), draw_text_scenes()}) all.insert(all.end(), group.begin(), group.end());
    return all;
}

} // namespace scenes
