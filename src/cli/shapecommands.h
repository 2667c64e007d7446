#pragma once

#include "cli/options.h"
#include "session/searching.h"
#include "session/tables.h"

#include <iosfwd>
#include <string_view>

namespace tavrin {

// The order tavrin-find prints its list in, so --explain counts lines as
// they are printed.
// --name SHAPE: every chord of the table that names the shape, one a line,
// best first, each with its symbol (nameLine()); nothing when none does. A shape that does not
// parse is a usage error. Returns the exit status.
int runNameCommand(std::string_view shapeText, const ChordTable& chords,
                   const Instrument& instrument, std::ostream& out, std::ostream& err);

// --explain SHAPE: the verdict line ("found at line N", "passes every rule,
// but the search stops at the limit" or "not found"), then one line per
// reason. Exits 0 whatever the verdict.
int runExplainCommand(std::string_view shapeText, const SearchSettings& settings,
                      const MutingPatterns& patterns, ListOrder order, std::ostream& out,
                      std::ostream& err);

// --stats: "COUNT  LABEL" for every rule in order, then "COUNT  pass", then
// the status line a search prints, and its exit status.
int runStatsCommand(const SearchSettings& settings, const MutingPatterns& patterns,
                    std::ostream& out);

} // namespace tavrin
