// libFuzzer's entry for the text-stream writer: a mismatch with the model of text mode aborts.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text_stream_round.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "text_stream_fuzzer." + std::to_string(getpid()) + ".txt";
    const std::string fault = fuzz::text_stream_round(data, size, path);
    std::remove(path.c_str());
    if (!fault.empty()) {
        std::fprintf(stderr, "text stream: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
