// The objects behind the flat interface's opaque pointers, and the sets of live ones: every
// entry point checks the pointer it is given, so a disposed or foreign pointer is refused with
// InvalidParameter instead of being followed.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "flat_types.h"
#include "layer/live_objects.h"
#include "raster.h"

namespace layer::gdiplus {

// Every picture is a bitmap to the interface.
struct Picture : GpBitmap {
    Picture(Raster&& pixels, IStream* from) : raster(std::move(pixels)), source(from) {}
    Raster raster;
    // The stream a picture was decoded from: held, as the platform holds it, until disposal.
    IStream* source = nullptr;
};

struct Canvas : GpGraphics {
    explicit Canvas(HDC target) : dc(target) {}
    HDC dc = nullptr;
};

// The live objects of type T, known by the interface's pointer type Handle.
template <typename T, typename Handle>
class LiveObjects {
public:
    void add(T* object) {
        std::lock_guard<std::mutex> guard(mutex_);
        objects_.emplace(static_cast<const Handle*>(object), ++added_);
    }
    // The object behind handle, which is live no more; null for one that was not live.
    T* remove(Handle* handle) {
        std::lock_guard<std::mutex> guard(mutex_);
        return objects_.erase(handle) != 0 ? static_cast<T*>(handle) : nullptr;
    }
    // The object behind handle while it is live, else null.
    T* find(Handle* handle) const {
        std::lock_guard<std::mutex> guard(mutex_);
        return objects_.count(handle) != 0 ? static_cast<T*>(handle) : nullptr;
    }
    // Every live object, named kind.
    std::vector<LiveObject> list(const char* kind) const {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<LiveObject> live;
        for (const auto& [handle, serial] : objects_) live.push_back({kind, reinterpret_cast<std::uintptr_t>(handle), serial});
        return live;
    }

private:
    mutable std::mutex mutex_;
    // Each object with the count of objects added up to it: an address may be used again.
    std::unordered_map<const Handle*, std::uint64_t> objects_;
    std::uint64_t added_ = 0;
};

// Constructed on first use and never destroyed: pictures may be disposed from other objects'
// destructors at process exit.
LiveObjects<Picture, GpImage>& live_pictures();
LiveObjects<Canvas, GpGraphics>& live_canvases();

} // namespace layer::gdiplus
