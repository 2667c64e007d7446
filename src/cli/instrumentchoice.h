#pragma once

#include "cli/options.h"
#include "session/tables.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

struct InstrumentChoice {
    std::optional<Instrument> instrument;
    std::string error; // names the option and the value
};

// The guitar --tuning and --capo ask for: a tuning of `tunings` named exactly
// so (the first), else its notes; Standard when --tuning is not given.
InstrumentChoice chooseInstrument(const FindOptions& options, const TuningStore& tunings);

struct MelodyStringChoice {
    std::optional<int> string; // 1..4, or AnyString
    std::string error;
};

// The string --melody-string names: its number as given, or the one of
// strings 1-4 whose open note the tuning writes as `name` (without octave or
// capo). A name two of them share is an error that suggests their numbers.
MelodyStringChoice chooseMelodyString(const FindOptions& options, const Instrument& instrument);

// `settings` on the guitar of `instrument` and --unisons (the core's rules:
// see settingsOnGuitar), or the error naming the missing muting patterns
// file when --muting standard was given.
std::optional<std::string> placeOnGuitar(const FindOptions& options, const Instrument& instrument,
                                         const Tables& tables, SearchSettings& settings);

} // namespace tavrin
