// One round of the text-stream writer: the operations that a fuzzer's bytes spell (writes of
// bytes and characters, seeks from the start, the current position and the end, position reads,
// flushes) carried out on a file opened "wt+", checked against a model of text mode: every LF is
// stored as CR LF, positions count stored bytes, a seek before the start fails and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// An empty string when the stream did what the model did; otherwise what differed first.
std::string text_stream_round(const std::uint8_t* data, std::size_t size, const std::string& path);

} // namespace fuzz
