/*
 * Holds the process-wide sets of live pictures and drawing contexts, each made on first use and
 * never freed, and joins their listings for leak checks.
 */
#include "picture.h"

namespace layer::gdiplus {

// The set is never deleted, so it still exists for disposals during process exit.
LiveObjects<Picture, GpImage>& live_pictures() {
    static auto* objects = new LiveObjects<Picture, GpImage>;
    return *objects;
}

LiveObjects<Canvas, GpGraphics>& live_canvases() {
    static auto* objects = new LiveObjects<Canvas, GpGraphics>;
    return *objects;
}

} // namespace layer::gdiplus

// Pictures come first, then graphics; each list locks only its own set, so together they are not
// one snapshot.
std::vector<layer::LiveObject> layer::live_imaging_objects() {
    auto objects = gdiplus::live_pictures().list("imaging picture");
    auto canvases = gdiplus::live_canvases().list("imaging graphics");
    objects.insert(objects.end(), canvases.begin(), canvases.end());
    return objects;
}
