/*
 * Hands out frames whose deleter returns their pixel buffer to the pool. Under one mutex, the pool
 * keeps at most two spares for later take calls and counts the buffers it could not supply.
 */
#include "user/frame_pool.h"

namespace layer::user {

FramePool::FramePool() { spare_.reserve(kept); }

std::shared_ptr<Frame> FramePool::take() {
    std::vector<std::uint32_t> pixels;
    {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) {
            // With no spare, the frame starts with an empty buffer and the count records one more
            // made.
            ++made_;
        } else {
            pixels = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    auto frame = std::make_unique<Frame>();
    frame->pixels = std::move(pixels);
    // The deleter holds a shared_ptr to the pool, so the pool lives until the last frame is gone.
    // The pool itself must already be owned by a shared_ptr for shared_from_this to succeed.
    std::shared_ptr<FramePool> pool = shared_from_this();
    return std::shared_ptr<Frame>(frame.release(), [pool](Frame* done) {
        pool->give_back(std::move(done->pixels));
        delete done;
    });
}

std::uint64_t FramePool::buffers_made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void FramePool::give_back(std::vector<std::uint32_t>&& pixels) noexcept {
    // A buffer that never allocated is not kept; one past the two spares is freed with the vector.
    if (pixels.capacity() == 0) return;
    std::lock_guard lock(mutex_);
    // The room was reserved: keeping a buffer never allocates.
    if (spare_.size() < kept) spare_.push_back(std::move(pixels));
}

} // namespace layer::user
