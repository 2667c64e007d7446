#pragma once

#include "session/searching.h"
#include "session/tables.h"

#include <string>

namespace tavrin {

// The drawn voicing in words, for a screen reader: its line, a colon, each
// sounding string from 6 to 1 as "string S fret F NOTE" or "string S open
// NOTE", then "; muted: S, S" when strings are muted:
// "x 3 2 0 1 0: string 5 fret 3 C, string 4 fret 2 E, string 3 open G,
// string 2 fret 1 C, string 1 open E; muted: 6". Notes are spelled in `chord`
// as the dot labels spell them.
std::string describeVoicing(const Voicing& voicing, const Instrument& instrument,
                            const ChordSpelling& chord);

} // namespace tavrin
