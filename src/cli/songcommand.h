#pragma once

#include "cli/options.h"
#include "session/pictureformats.h"
#include "session/tables.h"

#include <iosfwd>

namespace tavrin {

// --song: one voicing chosen for each chord name of a ChordPro song, a name
// a line ("Am  x 0 2 2 1 0"), then "total movement N"; and the song with its
// defines, its sheet and its MIDI file when asked for, written all or
// nothing.
int runSongCommand(const FindOptions& options, const Tables& tables, std::ostream& out,
                   std::ostream& err, const RasterPictures* raster);

} // namespace tavrin
