// A picture file written whole or not at all: a temporary file of its own beside the destination,
// made new (never an existing file, nor one reached through a link), written through a stream
// over its handle and renamed over the destination once complete; removed otherwise.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform_api.h"

namespace Pellux {

class FileStream;

class ReplacementFile {
public:
    // A new file in the folder of target, with target's permissions. Null when none could be
    // made there.
    static std::unique_ptr<ReplacementFile> create_beside(const std::filesystem::path& target);

    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // What the content is written to; valid while this object lives.
    IStream* stream() const;

    // Closes the file and renames it over target. False when a write to it failed or the rename
    // did: target is then as it was, and the temporary file is gone.
    bool replace(const std::filesystem::path& target);

private:
    ReplacementFile(std::basic_string<WCHAR> path, FileStream* stream) : path_(std::move(path)), stream_(stream) {}
    bool close_stream();
    void discard();

    std::basic_string<WCHAR> path_;
    FileStream* stream_;
};

} // namespace Pellux
