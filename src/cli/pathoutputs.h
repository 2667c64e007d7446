#pragma once

#include "cli/options.h"
#include "session/filewriter.h"
#include "session/progressions.h"
#include "session/tables.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// What --progression and --song share: a run of chords played one after
// another, on a guitar the options name, written as sheets and MIDI.

// The options' settings on the guitar they name; the chords set the rest.
std::optional<SearchSettings> guitarSettings(const FindOptions& options, const Tables& tables,
                                             std::string& error);

// The guitar settings under the style the options choose (Strummed unless
// --style says otherwise), and the ease weight.
std::optional<StyledSettings> pathSettings(const FindOptions& options, const Tables& tables,
                                           std::string& error);

PathBoxStyle pathBoxStyle(const FindOptions& options);
SequenceOptions sequenceOptions(const FindOptions& options);
MidiOptions midiOptions(const FindOptions& options);

// The files already staged in `files` (unless `staging` says why one could
// not be), then `lines` printed and flushed, then the files renamed into
// place: a failure anywhere keeps every old file.
int writeFilesAndLines(FileTransaction& files, const std::optional<std::string>& staging,
                       const std::vector<std::string>& lines, std::ostream& out, std::ostream& err);

} // namespace tavrin
