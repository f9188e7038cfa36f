#include "output_file.h"

#include "replaceable_target.h"
#include "temporary_file.h"

OutputResult write_source_file(const char* path, int width, int height, const PixelReader& pixel) {
    const auto target = Pellux::replaceable_target(path ? path : "");
    if (!target) return OutputResult::refused;
    // Made in the destination's own folder, so that the rename replaces it in one step.
    const auto temporary = TemporaryFile::create_beside(*target);
    if (!temporary) return OutputResult::no_temporary;
    Pellux::take_permissions_of(*target, temporary->path());
    if (!write_source(temporary->stream(), width, height, pixel)) return OutputResult::failed;
    return temporary->replace(*target) ? OutputResult::written : OutputResult::failed;
}
