// Reading a picture's bytes from a stream, from its current position to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "flat_types.h"
#include "raster.h"

namespace layer::gdiplus {

// Streams longer than this are refused: no picture within the size limits needs more.
constexpr std::uint64_t max_stream_bytes = std::uint64_t{1} << 30;

// Ok, GenericError when the stream fails to read, OutOfMemory when it is too long.
Status read_stream(IStream* stream, std::vector<std::uint8_t>& bytes);

// Hands use the bytes from the stream's position to its end and returns what use returns; the
// stream is left at its end. A stream over a global memory block is read in place, without a
// copy (a picture file then costs its size once); any other stream is read through read_stream.
Status with_stream_bytes(IStream* stream, const std::function<Status(Bytes)>& use);

} // namespace layer::gdiplus
