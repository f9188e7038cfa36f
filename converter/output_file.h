// Replacing out.cpp: the text is written to a temporary file of its own beside the file that
// receives it, which takes that file's place by a rename only once the text is complete.
#pragma once

#include "source_writer.h"

enum class OutputResult {
    written,
    refused,      // the destination is read-only, or not a file
    no_temporary, // no temporary file could be made in the destination's folder
    failed,       // writing or renaming failed; the destination is as it was
};

// path may be a symbolic link: the link stays, and the file it leads to receives the text.
OutputResult write_source_file(const char* path, int width, int height, const PixelReader& pixel);
