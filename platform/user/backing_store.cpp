/*
 * Holds a window's pixels in one vector guarded by a recursive mutex. lock and unlock bracket
 * direct drawing and report changes through the dirty flag and the callback. resize, snapshot and
 * copy_into hold the mutex only while they run. Every allocation goes through black_pixels, so the
 * allocation limit and std::bad_alloc apply the same way to construction and to resizing.
 */
#include "user/backing_store.h"

#include "layer/allocation_limit.h"

#include <algorithm>
#include <new>

namespace layer::user {

namespace {

std::vector<std::uint32_t> black_pixels(int width, int height) {
    // The product is computed in size_t, so width times height cannot overflow int. Callers clamp
    // negative sizes to 0 before calling.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!allocation_allowed(count * sizeof(std::uint32_t))) throw std::bad_alloc();
    return std::vector<std::uint32_t>(count, 0);
}

} // namespace

BackingStore::BackingStore(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(black_pixels(width_, height_)) {}

std::uint32_t* BackingStore::lock(int& width, int& height) {
    // The mutex stays held after this returns; every lock must be paired with unlock.
    mutex_.lock();
    width = width_;
    height = height_;
    return pixels_.data();
}

void BackingStore::unlock(bool modified) {
    // The mutex is released before the callback runs, so the callback may lock the store itself.
    mutex_.unlock();
    if (modified) {
        dirty_ = true;
        if (on_modified_) on_modified_();
    }
}

bool BackingStore::resize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::lock_guard lock(mutex_);
    if (width == width_ && height == height_) return true;
    std::vector<std::uint32_t> resized;
    try {
        // The new pixels are allocated before any member changes, so a failure leaves the old
        // pixels and size intact.
        resized = black_pixels(width, height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const int keep_w = std::min(width, width_);
    const int keep_h = std::min(height, height_);
    // Rows are copied one at a time because the row stride changes with the width. Going from 4 to
    // 2 wide keeps the first two pixels of each row.
    for (int y = 0; y < keep_h; ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keep_w,
                    resized.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_.swap(resized);
    width_ = width;
    height_ = height;
    dirty_ = true;
    return true;
}

std::vector<std::uint32_t> BackingStore::snapshot(int& width, int& height) {
    std::lock_guard lock(mutex_);
    width = width_;
    height = height_;
    return pixels_;
}

void BackingStore::copy_into(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    std::lock_guard lock(mutex_);
    pixels.assign(pixels_.begin(), pixels_.end());
    width = width_;
    height = height_;
}

} // namespace layer::user
