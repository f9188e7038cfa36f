// Test hook: makes the layer's large allocations fail as they would when memory runs out, so that
// tests can show what every caller does then. Linux builds only.
#pragma once

#include <cstddef>

namespace layer {

// Blocks of pixels or memory that the layer allocates for a caller (DIB sections and bitmaps,
// window backing stores, global memory, decoded pictures) larger than bytes are refused from now
// on, after the first `allowed` of them, which still succeed: a test can let a sequence of
// allocations get that far and fail the next. 0 bytes lifts the limit.
void refuse_allocations_above(std::size_t bytes, unsigned allowed = 0);

// Whether the hook lets an allocation of bytes go ahead (counting it when it is one of the
// allowed large ones).
bool allocation_allowed(std::size_t bytes);

} // namespace layer
