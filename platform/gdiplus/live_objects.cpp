#include "picture.h"

namespace layer::gdiplus {

LiveObjects<Picture, GpImage>& live_pictures() {
    static auto* objects = new LiveObjects<Picture, GpImage>;
    return *objects;
}

LiveObjects<Canvas, GpGraphics>& live_canvases() {
    static auto* objects = new LiveObjects<Canvas, GpGraphics>;
    return *objects;
}

} // namespace layer::gdiplus
