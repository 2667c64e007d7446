#include "ui/boardclick.h"

#include <cmath>
#include <cstddef>

namespace tavrin {

namespace {

float fretPos(const FretGeometry& g, int fret)
{
    return g.fretWireX[static_cast<std::size_t>(fret)];
}

// A left-handed board is the right-handed one mirrored about the neck's
// middle, so an open dot's x on the two boards adds up to the neck's length.
float rightHandedX(const FretGeometry& g, const BoardStyle& style, float x)
{
    if (!style.leftHanded)
        return x;
    BoardStyle right = style;
    right.leftHanded = false;
    return dotX(g, style, 0) + dotX(g, right, 0) - x;
}

std::optional<int> fretAt(const FretGeometry& g, const BoardStyle& style, float x)
{
    for (int fret = style.capo + 1; fret <= g.neckFrets; ++fret)
        if (x <= fretPos(g, fret))
            return x <= fretPos(g, style.capo) ? 0 : fret - style.capo;
    return std::nullopt;
}

} // namespace

std::optional<BoardSpot> spotAt(const FretGeometry& geometry, const BoardStyle& style, float x,
                                float y)
{
    // stringY(s) is (s - 1/2) string gaps down the neck.
    const double nearest = std::round(double{y} / double{geometry.stringGap} + 0.5);
    if (nearest < 1 || nearest > geometry.stringCount)
        return std::nullopt;
    const std::optional<int> fret = fretAt(geometry, style, rightHandedX(geometry, style, x));
    if (!fret)
        return std::nullopt;
    return BoardSpot{static_cast<int>(nearest), *fret};
}

Voicing clickSpot(Voicing shape, BoardSpot spot)
{
    shape.set(spot.string, shape.at(spot.string) == spot.fret ? Muted : spot.fret);
    return shape;
}

} // namespace tavrin
