#pragma once

#include "session/drawing.h"
#include "session/searching.h"

#include <optional>

namespace tavrin {

// A string and a fret counted from the capo (0: open) under a point.
struct BoardSpot {
    int string = 0;
    int fret = 0;
};

// The spot under board point (x, y) of the board `style` draws: the nearest
// string, and the fret space the point lies in; left of the nut or the capo
// bar the string is open. Nothing above or below the strings or past the
// last fret.
std::optional<BoardSpot> spotAt(const FretGeometry& geometry, const BoardStyle& style, float x,
                                float y);

// A click on a spot sets the string to that fret; on the dot already there it
// mutes the string.
Voicing clickSpot(Voicing shape, BoardSpot spot);

} // namespace tavrin
