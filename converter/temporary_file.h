// A temporary file made for one run: created new with a name of its own (never an existing file,
// never through a link), in text mode for update, and removed when it is not put in place --
// also when the process is ended by a signal (SIGINT, SIGTERM, SIGHUP) or, on Windows, by Ctrl+C,
// Ctrl+Break or the closing of its console.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "replaceable_target.h"

class TemporaryFile {
public:
    // A new file in the folder of target, named after it. Null when none could be made there.
    static std::unique_ptr<TemporaryFile> create_beside(const std::filesystem::path& target);

    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    FILE* stream() const { return stream_; }
    const std::filesystem::path& path() const { return path_; }

    // Closes the stream (writing out what it buffers) and renames the file over target. False on
    // any failure, after which target is as it was and the temporary file is gone.
    bool replace(const std::filesystem::path& target);

private:
    TemporaryFile(std::filesystem::path path, FILE* stream);
    void discard();

    std::filesystem::path path_;
    FILE* stream_;
};

using Pellux::temporary_name;
