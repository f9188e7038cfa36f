// One round of the picture-decoding path as the library drives it: the bytes in a global memory
// stream, decoded through the imaging module's entry points bound by name, measured, drawn on a
// small surface and disposed. Shared by the fuzzer and by the test that replays kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging_api.h"

namespace fuzz {

struct PictureOutcome {
    Pellux::Imaging::Status decoded = Pellux::Imaging::GenericError;
    UINT width = 0;
    UINT height = 0;
    // The status of drawing the picture; only set for a decoded picture.
    Pellux::Imaging::Status drawn = Pellux::Imaging::GenericError;
};

PictureOutcome picture_round(const std::uint8_t* data, std::size_t size);

} // namespace fuzz
