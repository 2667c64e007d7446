#pragma once

#include "session/pictureformats.h"

#include <memory>

namespace tavrin {

// What draws tavrin-find's PNG and PDF files: nothing in a build that writes
// SVG only. Qt starts the first time a picture is drawn, so a run that writes
// text, SVG or WAV starts no Qt at all.
std::unique_ptr<RasterPictures> makeFindPictures();

} // namespace tavrin
