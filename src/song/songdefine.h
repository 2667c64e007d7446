#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

struct DefineRead {
    std::string name;
    std::optional<Voicing> shape; // none when the define gives no frets
    std::string error;            // what is wrong, without the file and line
};

// The text of a {define} or {chord} after its colon,
// "Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0": the shape it gives
// on `instrument` (its strings, highest number first, counted from its capo).
// Frets count from the base fret, 1 being the base fret itself, 0 open and
// x, X, N or -1 muted.
DefineRead readDefine(std::string_view text, const Instrument& instrument);

// Whether a define can name `name`: its name ends at a space, and a brace or
// bracket would end the directive or the chord around it.
bool canDefineName(std::string_view name);

// The instrument selector a define for `instrument` carries, which readers
// apply only on that instrument ({define-ukulele: ...}): empty for a
// six-string guitar in any tuning, whose plain defines every reader knows;
// else "ukulele", "baritone-ukulele", "mandolin", "bass" or "guitarN".
std::string defineSelector(const Instrument& instrument);

// A voicing as a define line, frets counted from the capo:
// "{define: Am base-fret 1 frets x 0 2 2 1 0}". The base fret is 1 when the
// highest pressed fret is at most 5, else the lowest pressed fret.
// `withFingers` adds " fingers ..." (x muted, 0 open, else the finger);
// a `selector` makes it "{define-SELECTOR: ...}".
std::string defineLine(std::string_view name, const Voicing& voicing, bool withFingers,
                       std::string_view selector = {});

} // namespace tavrin
