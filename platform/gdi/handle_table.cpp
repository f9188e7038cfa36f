/*
 * Owns every GDI object behind a handle: objects live in slots of one table, and a handle packs
 * the slot index with the slot's generation. add_object fills a freed slot or appends one and
 * bumps its generation, and find_object and destroy_object resolve a handle through slot_of,
 * refusing any whose generation no longer matches. The table keeps a per-type count of non-stock
 * objects for the live_* queries. Selection counts let an object whose deletion was requested
 * while selected be destroyed when its last selection goes. Only the live_* functions lock
 * gdi_mutex themselves; the API entry points in this document lock it before calling the others.
 */
#include "handle_table.h"

#include "layer/live_objects.h"

#include <array>
#include <cstdint>
#include <vector>

namespace layer::gdi {

namespace {

// Handles carry a slot index in their low bits and the slot's generation above it, so a stale
// handle of a reused slot is refused.
constexpr unsigned index_bits = 24;
// 24 index bits allow slot indices up to 16777215.
constexpr std::uintptr_t index_mask = (std::uintptr_t{1} << index_bits) - 1;

struct Slot {
    std::unique_ptr<Object> object;
    std::uintptr_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{1}; // slot 0 is never used, so no handle is small
    std::vector<std::size_t> free_slots;
    // One counter per object type, indexed by the type's value; stock objects are never counted.
    std::array<int, 7> live{};
};

// Built on first use and never destroyed: GDI is called from static constructors and at exit.
Table& table() {
    static Table* t = new Table;
    return *t;
}

HGDIOBJ make_handle(std::size_t index, std::uintptr_t generation) {
    // Example: slot 5 at generation 2 gives 0x2000005; once slot 5 is reused at generation 3, the
    // old handle no longer matches.
    return reinterpret_cast<HGDIOBJ>((generation << index_bits) | index);
}

Slot* slot_of(HGDIOBJ handle) {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    const std::size_t index = value & index_mask;
    const std::uintptr_t generation = value >> index_bits;
    Table& t = table();
    // Index 0 is never handed out, so a null or small integer handle resolves to nothing.
    if (index == 0 || index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (!s.object || s.generation != generation) return nullptr;
    return &s;
}

} // namespace

std::recursive_mutex& gdi_mutex() {
    static auto* m = new std::recursive_mutex;
    return *m;
}

HGDIOBJ add_object(std::unique_ptr<Object> object) {
    Table& t = table();
    std::size_t index;
    if (!t.free_slots.empty()) {
        index = t.free_slots.back();
        t.free_slots.pop_back();
    } else {
        // Once every index that fits below the generation bits is used, no handle can be made; the
        // object is dropped and null returned.
        if (t.slots.size() > index_mask) return nullptr;
        index = t.slots.size();
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    // A fresh slot goes from generation 0 to 1, so every handle has a nonzero generation.
    ++s.generation;
    if (!object->stock) ++t.live[static_cast<std::size_t>(object->type)];
    s.object = std::move(object);
    return make_handle(index, s.generation);
}

Object* find_object(HGDIOBJ handle) {
    Slot* s = slot_of(handle);
    return s ? s->object.get() : nullptr;
}

void destroy_object(HGDIOBJ handle) {
    Slot* s = slot_of(handle);
    if (!s) return;
    Table& t = table();
    if (!s->object->stock) --t.live[static_cast<std::size_t>(s->object->type)];
    // The slot is emptied and freed before the object's destructor runs, so during destruction its
    // handle already resolves to nothing.
    std::unique_ptr<Object> doomed = std::move(s->object);
    t.free_slots.push_back(static_cast<std::size_t>(s - t.slots.data()));
    doomed.reset();
}

void note_selected(HGDIOBJ handle) {
    if (Object* o = find_object(handle)) ++o->selections;
}

void note_deselected(HGDIOBJ handle) {
    Object* o = find_object(handle);
    if (!o) return;
    if (o->selections > 0) --o->selections;
    // An object marked for deletion while selected goes when its last selection does; stock
    // objects are never destroyed here.
    if (o->selections == 0 && o->delete_pending && !o->stock) destroy_object(handle);
}

} // namespace layer::gdi

namespace layer {

int live_gdi_objects(GdiType type) {
    gdi::GdiGuard guard(gdi::gdi_mutex());
    return gdi::table().live[static_cast<std::size_t>(type)];
}

std::vector<LiveObject> live_gdi_handles() {
    // Indexed by the object's type, in the same order as the table's live counters.
    static const char* const names[] = {"GDI DC", "GDI bitmap", "GDI pen", "GDI brush", "GDI font", "GDI region", "GDI palette"};
    gdi::GdiGuard guard(gdi::gdi_mutex());
    std::vector<LiveObject> objects;
    const auto& slots = gdi::table().slots;
    for (std::size_t index = 1; index < slots.size(); ++index) {
        const auto& slot = slots[index];
        if (!slot.object || slot.object->stock) continue;
        // The handle holds the slot's generation, so it alone tells objects apart.
        const auto handle = reinterpret_cast<std::uintptr_t>(gdi::make_handle(index, slot.generation));
        objects.push_back({names[static_cast<std::size_t>(slot.object->type)], handle, 0});
    }
    return objects;
}

int live_gdi_objects_total() {
    gdi::GdiGuard guard(gdi::gdi_mutex());
    int total = 0;
    for (int n : gdi::table().live) total += n;
    return total;
}

} // namespace layer
