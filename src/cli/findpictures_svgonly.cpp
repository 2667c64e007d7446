/*
 * Gives no raster drawer, so a PNG or PDF asked for is a usage error.
 */
#include "cli/findpictures.h"

namespace tavrin {

std::unique_ptr<RasterPictures> makeFindPictures() { return nullptr; }

} // namespace tavrin
