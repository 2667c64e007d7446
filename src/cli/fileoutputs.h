#pragma once

#include "cli/options.h"
#include "session/filewriter.h"
#include "session/pictureformats.h"
#include "session/searching.h"

#include <optional>
#include <string>

namespace tavrin {

// What the file outputs of one run draw from.
struct FileOutputs {
    const FindOptions& options;
    const SearchSettings& settings; // resolved: tones, key, instrument
    const SearchResult& result;     // in the order printed
    ChordSpelling chord;            // what the note labels are spelled against
    std::string title;              // the chord's name over boxes
    const RasterPictures* raster;   // none: SVG only
};

// The voicing --draw names, among the lines as printed. Only the picture of
// the board (`showsEmptyBoard`) has something to show when nothing at all is
// found: the empty board; every other output then has nothing to draw.
struct DrawnVoicing {
    const Voicing* voicing = nullptr; // none: the empty board
    bool beyondFound = false;
};
DrawnVoicing pickDrawn(const FindOptions& options, const SearchResult& result,
                       bool showsEmptyBoard);

// Whether every file asked for can be drawn from the result (--draw and
// --voicings within the lines found): nothing, or the usage error. Checked
// before any file is written, so that a usage error writes none.
std::optional<std::string> checkFileOutputs(const FileOutputs& outputs);

// Whether an output asked for draws a voicing of the list, so that a search
// stopped at the limit leaves it nothing to show.
bool outputNeedsVoicing(const FindOptions& options);

// A PNG or PDF asked for where `raster` (none: this build writes SVG only)
// cannot draw it: the usage error, or nothing.
std::optional<std::string> checkOutputFormats(const FindOptions& options,
                                              const RasterPictures* raster);

// Two outputs naming one file: the usage error, or nothing.
std::optional<std::string> checkDistinctOutputs(const FindOptions& options);

// Stages every file asked for in `files`; nothing, or the message of the
// first that failed.
std::optional<std::string> stageFileOutputs(const FileOutputs& outputs, FileTransaction& files);

// The lines --voicings names, first appearance first, each once; every one
// within `count`.
std::vector<int> voicingLines(const VoicingList& list, int count);

} // namespace tavrin
