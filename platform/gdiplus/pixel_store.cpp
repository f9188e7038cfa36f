#include "pixel_store.h"

#include "layer/allocation_limit.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace layer::gdiplus {

namespace {

constexpr std::size_t huge_page = std::size_t{2} << 20;

struct Mapping {
    void* start;
    std::size_t bytes;
    std::uint32_t* pixels;
};

// Fresh zero pages for count pixels, the pixels starting on a huge-page boundary.
Mapping map_pixels(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // One huge page more than needed, so that the pixels can start on a huge-page boundary.
    const std::size_t mapped = bytes + huge_page;
    void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t aligned = (address + huge_page - 1) & ~(huge_page - 1);
    // A hint, fine if refused. It covers the whole mapping: advice on part of it would split it
    // into several mappings, which one mremap cannot grow.
    madvise(mapping, mapped, MADV_HUGEPAGE);
    return {mapping, mapped, reinterpret_cast<std::uint32_t*>(aligned)};
}

bool is_large(std::size_t count) { return count * sizeof(std::uint32_t) >= huge_page; }

} // namespace

void PixelStore::allocate(std::size_t count) {
    release();
    if (count > SIZE_MAX / sizeof(std::uint32_t) - huge_page) throw std::bad_alloc();
    if (!allocation_allowed(count * sizeof(std::uint32_t))) throw std::bad_alloc();
    if (!is_large(count)) {
        pixels_ = new std::uint32_t[count == 0 ? 1 : count];
        count_ = capacity_ = count;
        return;
    }
    const Mapping m = map_pixels(count);
    mapping_ = m.start;
    mapping_bytes_ = m.bytes;
    pixels_ = m.pixels;
    count_ = capacity_ = count;
}

void PixelStore::assign(std::size_t count, std::uint32_t value) {
    allocate(count);
    // Fresh mapped pages are zero already: left untouched they take no memory.
    if (value != 0 || !mapping_) std::fill_n(pixels_, count, value);
}

void PixelStore::grow(std::size_t count, std::size_t limit) {
    if (count <= count_) return;
    if (count <= capacity_) {
        count_ = count;
        return;
    }
    if (count > SIZE_MAX / sizeof(std::uint32_t) - huge_page) throw std::bad_alloc();
    const std::size_t room = std::max(count, std::min(limit, capacity_ > SIZE_MAX / 8 ? limit : capacity_ * 2));
    if (!allocation_allowed(room * sizeof(std::uint32_t))) throw std::bad_alloc();
    if (!is_large(room)) {
        auto* pixels = new std::uint32_t[room]();
        std::copy_n(pixels_, count_, pixels);
        delete[] pixels_;
        pixels_ = pixels;
    } else if (mapping_) {
        // The pages move with their contents; the pixels keep their offset in the mapping.
        const std::size_t offset = reinterpret_cast<std::uint8_t*>(pixels_) - static_cast<std::uint8_t*>(mapping_);
        const std::size_t mapped = offset + room * sizeof(std::uint32_t);
        void* moved = mremap(mapping_, mapping_bytes_, mapped, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        mapping_ = moved;
        mapping_bytes_ = mapped;
        pixels_ = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(moved) + offset);
        madvise(moved, mapped, MADV_HUGEPAGE);
    } else {
        const Mapping m = map_pixels(room);
        std::copy_n(pixels_, count_, m.pixels);
        delete[] pixels_;
        mapping_ = m.start;
        mapping_bytes_ = m.bytes;
        pixels_ = m.pixels;
    }
    count_ = count;
    capacity_ = room;
}

void PixelStore::release() {
    if (mapping_) munmap(mapping_, mapping_bytes_);
    else delete[] pixels_;
    pixels_ = nullptr;
    count_ = 0;
    capacity_ = 0;
    mapping_ = nullptr;
    mapping_bytes_ = 0;
}

} // namespace layer::gdiplus
