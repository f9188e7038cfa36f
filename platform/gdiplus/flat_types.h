// The imaging library's flat interface as this module exports it: the status codes and records
// of the one shared declaration (imaging_api.h), named inside the module.
#pragma once

#include "imaging_api.h"

namespace layer::gdiplus {

using namespace Pellux::Imaging;

// The objects behind the opaque pointers (defined in picture.h).
struct Picture;
struct Canvas;

} // namespace layer::gdiplus
