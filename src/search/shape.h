#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

struct ShapeParse {
    std::optional<Voicing> shape;
    std::string error; // names the field and shows its text
};

// A shape as a player writes it, from the highest-numbered string to 1: a
// field of "x" or a fret 0..instrument.highestFret() a string, separated by
// single spaces, as a voicing line ("x 3 2 0 1 0", a trailing space
// accepted), or a character a string without spaces when every fret is one
// digit ("x32010").
ShapeParse parseShape(std::string_view text, const Instrument& instrument);

} // namespace tavrin
