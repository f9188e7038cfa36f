#include "font_cache.h"

#include "gdi/handle_table.h"
#include "gdi/objects.h"
#include "gdi/transform.h"

#include <cstring>
#include <list>

namespace layer::gdi {

namespace {

// Enough for the fonts a program draws with at once; the least recently used one goes first.
constexpr std::size_t cache_size = 64;

struct Key {
    LOGFONTW log;
    float m11, m12, m21, m22;
    bool operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }
};

Key make_key(const LOGFONTW& log, const XFORM& device) {
    Key k;
    std::memset(&k, 0, sizeof k);
    k.log = log;
    // Characters after the name's end do not tell fonts apart.
    bool ended = false;
    for (WCHAR& c : k.log.lfFaceName) {
        if (ended) c = 0;
        if (c == 0) ended = true;
    }
    k.m11 = device.eM11;
    k.m12 = device.eM12;
    k.m21 = device.eM21;
    k.m22 = device.eM22;
    return k;
}

struct Entry {
    Key key;
    std::shared_ptr<RealizedFont> font;
};

std::list<Entry>& cache() {
    // The library first, so that it outlives the faces of the cache at exit.
    freetype_library();
    static std::list<Entry> entries;
    return entries;
}

LOGFONTW selected_log(const DeviceContext& dc) {
    if (const Font* f = find<Font>(dc.font)) return f->log;
    LOGFONTW fallback{};
    fallback.lfHeight = 16;
    fallback.lfWeight = FW_BOLD;
    return fallback;
}

} // namespace

std::shared_ptr<RealizedFont> realized_font(const LOGFONTW& log, const XFORM& device) {
    const Key key = make_key(log, device);
    auto& entries = cache();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->key == key) {
            entries.splice(entries.begin(), entries, it);
            return entries.front().font;
        }
    }
    auto font = std::make_shared<RealizedFont>(key.log, device);
    entries.push_front({key, font});
    if (entries.size() > cache_size) entries.pop_back();
    return font;
}

std::shared_ptr<RealizedFont> dc_font(const DeviceContext& dc) {
    XFORM linear = dc.xform;
    linear.eDx = 0;
    linear.eDy = 0;
    return realized_font(selected_log(dc), linear);
}

std::shared_ptr<RealizedFont> dc_font_logical(const DeviceContext& dc) {
    return realized_font(selected_log(dc), identity_xform);
}

} // namespace layer::gdi
