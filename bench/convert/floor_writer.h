// The floor the converter is measured against: the least work that gives out.cpp's bytes.
// The picture is decoded with libjpeg at its default settings, the whole text is formatted with
// std::to_chars into one buffer, and that buffer goes to the file in one write.
#pragma once

#include <string>

// Writes the text the converter writes for the JPEG at picture_path into out_path. False when
// the picture cannot be decoded or the file cannot be written.
bool write_floor_source(const std::string& picture_path, const std::string& out_path);
