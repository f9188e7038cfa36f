// Caches keyed by small numbers (characters, glyph indices): text measures one lookup per
// character, so a lookup is an index into a page of 256 entries rather than a search. Entries
// never move once made.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace layer::gdi {

template <class T>
class PagedTable {
public:
    // The entry for `key`, null when there is none.
    T* find(std::uint32_t key) {
        if (key >= kPagedKeys) {
            auto it = far_.find(key);
            return it == far_.end() ? nullptr : &it->second;
        }
        const std::size_t page = key >> kPageBits;
        if (page >= pages_.size() || !pages_[page]) return nullptr;
        std::optional<T>& slot = (*pages_[page])[key & kPageMask];
        return slot ? &*slot : nullptr;
    }

    // Stores `value` for `key` unless there is an entry already; gives back the entry.
    T& insert(std::uint32_t key, T value) {
        if (key >= kPagedKeys) return far_.try_emplace(key, std::move(value)).first->second;
        const std::size_t page = key >> kPageBits;
        if (page >= pages_.size()) pages_.resize(page + 1);
        if (!pages_[page]) pages_[page] = std::make_unique<Page>();
        std::optional<T>& slot = (*pages_[page])[key & kPageMask];
        if (!slot) slot.emplace(std::move(value));
        return *slot;
    }

private:
    static constexpr unsigned kPageBits = 8;
    static constexpr std::uint32_t kPageMask = (1u << kPageBits) - 1;
    // Every Unicode character and glyph index has a page; anything beyond is rare.
    static constexpr std::uint32_t kPagedKeys = 0x110000;
    using Page = std::array<std::optional<T>, 1u << kPageBits>;

    std::vector<std::unique_ptr<Page>> pages_;
    std::unordered_map<std::uint32_t, T> far_;
};

// A cache per face of a font, keyed by glyph index.
template <class T>
class FaceGlyphTable {
public:
    T* find(int face, unsigned index) {
        if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return nullptr;
        return faces_[static_cast<std::size_t>(face)].find(index);
    }
    // `face` is not negative.
    T& insert(int face, unsigned index, T value) {
        if (static_cast<std::size_t>(face) >= faces_.size()) faces_.resize(static_cast<std::size_t>(face) + 1);
        return faces_[static_cast<std::size_t>(face)].insert(index, std::move(value));
    }

private:
    std::vector<PagedTable<T>> faces_;
};

} // namespace layer::gdi
