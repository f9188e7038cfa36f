// The process-wide handle table. Handle values are multiples of four starting at four, like the
// platform's, so that they never collide with null or INVALID_HANDLE_VALUE.
#include "kernel_object.h"

#include "layer/live_objects.h"

#include <vector>

namespace layer::kernel {
namespace {

// Handle values map to slot indices; closed indices are kept on a stack and reused most recent
// first. One mutex guards every member. find hands out a shared pointer, so an object found by one
// thread stays alive while another closes its handle.
class HandleTable {
public:
    HANDLE insert(std::shared_ptr<KernelObject> object) {
        std::lock_guard lock(mutex_);
        std::size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            // At 2^24 slots the table is full and insert returns null, which insert_handle reports
            // as ERROR_NOT_ENOUGH_MEMORY.
            if (slots_.size() >= max_slots) return nullptr;
            index = slots_.size();
            slots_.emplace_back();
        }
        // Each insert takes a new serial, so a reused slot gets a serial no earlier object in it
        // had.
        slots_[index] = {std::move(object), ++opened_};
        return to_handle(index);
    }

    // No type is checked here; an empty slot or an invalid value both give null.
    std::shared_ptr<KernelObject> find(HANDLE handle) {
        std::lock_guard lock(mutex_);
        const auto index = to_index(handle);
        if (index >= slots_.size()) return nullptr;
        return slots_[index].object;
    }

    std::shared_ptr<KernelObject> remove(HANDLE handle) {
        std::lock_guard lock(mutex_);
        const auto index = to_index(handle);
        // An already-closed slot is refused, so closing a handle twice fails. Moving the object
        // out empties the slot; the object is destroyed only when the last holder drops it.
        if (index >= slots_.size() || !slots_[index].object) return nullptr;
        free_.push_back(index);
        return std::move(slots_[index].object);
    }

    std::vector<layer::LiveObject> open_handles() {
        std::lock_guard lock(mutex_);
        std::vector<layer::LiveObject> handles;
        for (std::size_t index = 0; index < slots_.size(); ++index) {
            const Slot& slot = slots_[index];
            if (!slot.object) continue;
            handles.push_back({name_of(slot.object->type()), reinterpret_cast<std::uintptr_t>(to_handle(index)), slot.serial});
        }
        return handles;
    }

private:
    static constexpr std::size_t max_slots = 1u << 24;
    static constexpr std::size_t invalid_index = static_cast<std::size_t>(-1);

    // Index 0 gives handle 4, index 5 gives handle 24.
    static HANDLE to_handle(std::size_t index) { return reinterpret_cast<HANDLE>((index + 1) * 4); }
    static std::size_t to_index(HANDLE handle) {
        const auto value = reinterpret_cast<std::uintptr_t>(handle);
        // Zero, values that are not multiples of four, and values past the last possible slot map
        // to invalid_index, which is never below slots_.size(), so every caller's bounds check
        // rejects it. INVALID_HANDLE_VALUE, all bits set, fails the multiple-of-four test.
        if (value == 0 || value % 4 != 0 || value / 4 > max_slots) return invalid_index;
        return value / 4 - 1;
    }

    // Object types without a case of their own fall back to the generic name.
    static const char* name_of(ObjectType type) {
        switch (type) {
        case ObjectType::event: return "kernel event";
        case ObjectType::thread: return "kernel thread";
        case ObjectType::file: return "kernel file";
        }
        return "kernel object";
    }

    // A handle value is reused once closed; the serial tells its successive objects apart.
    struct Slot {
        std::shared_ptr<KernelObject> object;
        std::uint64_t serial = 0;
    };

    std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
    std::uint64_t opened_ = 0;
};

// Never destroyed: handles may still be closed by static destructors and exit handlers.
HandleTable& table() {
    static HandleTable* instance = new HandleTable;
    return *instance;
}

} // namespace

HANDLE insert_handle(std::shared_ptr<KernelObject> object) {
    HANDLE handle = table().insert(std::move(object));
    if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

std::shared_ptr<KernelObject> find_handle(HANDLE handle) { return table().find(handle); }

std::shared_ptr<KernelObject> remove_handle(HANDLE handle) { return table().remove(handle); }

} // namespace layer::kernel

std::vector<layer::LiveObject> layer::live_kernel_handles() { return kernel::table().open_handles(); }

// Fails for an unknown or already closed handle; on success the object lives on while any other
// caller still holds it.
BOOL WINAPI CloseHandle(HANDLE object) {
    if (!layer::kernel::remove_handle(object)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
