#pragma once

// An instrument given by its open strings alone, as the tests that tune one
// by hand need it.

#include "data/instrument.h"

#include <string>
#include <vector>

namespace tavrin::tests {

// `openNotes` index string - 1, so string 1 first; each string is named "?",
// as no test here reads the names.
inline Instrument instrumentOf(std::vector<int> openNotes, int capo = 0,
                               InstrumentKind kind = InstrumentKind::Guitar)
{
    Instrument instrument;
    instrument.kind = kind;
    instrument.openNames.assign(openNotes.size(), "?");
    instrument.openNotes = std::move(openNotes);
    instrument.capo = capo;
    return instrument;
}

} // namespace tavrin::tests
