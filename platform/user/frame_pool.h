// The frames a window hands to the display, made from buffers of earlier frames that nobody holds
// any more: a refresh then copies into memory already in use instead of new pages. A frame's
// buffer comes back when the last holder (the display, the window's record of what it showed, a
// test hook) lets the frame go, on whatever thread that is.
#pragma once

#include "user/window.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace layer::user {

class FramePool final : public std::enable_shared_from_this<FramePool> {
public:
    // Throws std::bad_alloc when the pool's room for spare buffers cannot be made.
    FramePool();

    // A frame with an earlier frame's buffer when one is free (its size and pixels are left over:
    // the caller fills them), otherwise with an empty one. Throws std::bad_alloc.
    std::shared_ptr<Frame> take();
    // How many frames have been given a buffer of their own rather than a returned one.
    std::uint64_t buffers_made() const;

private:
    void give_back(std::vector<std::uint32_t>&& pixels) noexcept;

    // Spare buffers kept: with the frame on display and the one being filled, one more may be on
    // its way to the display.
    static constexpr std::size_t kept = 2;
    mutable std::mutex mutex_;
    std::vector<std::vector<std::uint32_t>> spare_;
    std::uint64_t made_ = 0;
};

} // namespace layer::user
