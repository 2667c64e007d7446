#pragma once

#include "cli/options.h"
#include "session/tables.h"
#include "symbol/symbolchord.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// --symbol used with an option it replaces, or --chord-info without it: the
// message; else nothing.
std::optional<std::string> checkSymbolOptions(const FindOptions& options);

// What standard error says of --symbol's note names, if anything.
std::optional<std::string> symbolNotice(const FindOptions& options);

// --symbol as read; nothing without --symbol. The symbol was read when the
// options were, so it reads.
std::optional<ChordSymbol> symbolOf(const FindOptions& options);

// --chord-info: the symbol in ASCII and what it sets, a field a line:
// symbol, key (in English), chord (or -), tones, essential, bass (or any).
int runChordInfoCommand(const FindOptions& options, const ChordTable& chords, std::ostream& out);

} // namespace tavrin
