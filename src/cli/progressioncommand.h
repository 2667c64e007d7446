#pragma once

#include "cli/options.h"
#include "session/pictureformats.h"
#include "session/tables.h"

#include <iosfwd>

namespace tavrin {

// --progression: the best path through the chord symbols, a chord a line
// ("Dm7  x 5 7 5 6 x"), then "total movement N"; and the sheet, sound and
// MIDI file of the path when asked for, written all or nothing.
int runProgressionCommand(const FindOptions& options, const Tables& tables, std::ostream& out,
                          std::ostream& err, const RasterPictures* raster);

} // namespace tavrin
