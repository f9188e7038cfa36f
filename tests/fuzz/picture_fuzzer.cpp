// libFuzzer's entry for the picture-decoding path.
#include <cstddef>
#include <cstdint>

#include "picture_round.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::picture_round(data, size);
    return 0;
}
