#pragma once

#include "cli/options.h"
#include "session/choices.h"
#include "session/pictureformats.h"
#include "session/tables.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrin {

// Exit statuses of tavrin-find.
enum ExitStatus : int {
    ExitDone = 0,
    ExitDataError = 1,
    ExitUsage = 2,
    ExitLimit = 3,
};

struct ChoicesOfOptions {
    std::optional<Choices> choices;
    std::string error;
};

// The player's choices the options make through the core's requests: the
// chord (the first without --chord) or --symbol, then --tones, --essential,
// --melody and --bass. The guitar is not read.
ChoicesOfOptions choicesOf(const FindOptions& options, const ChordTable& chords);

struct ResolvedSettings {
    std::optional<SearchSettings> settings;
    std::string error;
};

// Applies what the options say about tones to the chord table: the chord's
// skeleton as selecting it in the window would, then --tones, --essential,
// --melody and --bass.
ResolvedSettings resolveSettings(const FindOptions& options, const ChordTable& chords);

// Runs tavrin-find with `args` (without the program name). `defaultDataDir`
// is where the data files are read from when --data is not given; `raster`
// draws PNG and PDF files (none: a PNG or PDF asked for is a usage error).
int runFind(const std::vector<std::string>& args, const std::filesystem::path& defaultDataDir,
            std::ostream& out, std::ostream& err, const RasterPictures* raster = nullptr);

// Runs tavrin-find onto the process's standard output and error. A failed
// write or flush of the output is an error of its own: status 1 and a message.
int runFindOnStandardStreams(const std::vector<std::string>& args,
                             const std::filesystem::path& defaultDataDir,
                             const RasterPictures* raster);

} // namespace tavrin
