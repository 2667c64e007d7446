#pragma once

#include "board/surface.h"
#include "search/voicing.h"

#include <array>

namespace tavrin {

inline constexpr Rgb NeckColor{100, 100, 0};
inline constexpr Rgb FretColor{255, 255, 0};
inline constexpr Rgb StringColor{200, 200, 200};
inline constexpr Rgb MarkerColor{255, 255, 255};
inline constexpr Rgb NutColor{0, 0, 0};
inline constexpr Rgb DotColor{255, 0, 0};
inline constexpr Rgb BackgroundColor{255, 255, 255};

// Where frets, dots and strings lie, in board units, for a picture of a given
// outer size. Computed in double, stored as float.
struct FretGeometry {
    std::array<float, 23> FretPos{}; // x of fret 0..22; 0 is the nut
    std::array<float, 23> FretMid{}; // x of a dot for fret 0..22; 0: left of the nut
    float EdgeMargin = 0;
    float StringGap = 0;
    float MarkerRadius = 0;
    float DotRadius = 0;
    // The user coordinate system of the picture.
    float scaleLeft = 0;
    float scaleTop = 0;
    float scaleWidth = 0;
    float scaleHeight = 0;

    float stringY(int string) const;
};

FretGeometry computeGeometry(double pictureWidth, double pictureHeight);

// Sets the surface's user coordinate system from the geometry.
void applyScale(DrawingSurface& surface, const FretGeometry& geometry);

// Draws the empty fretboard.
void DrawFB(DrawingSurface& surface, const FretGeometry& geometry);

// Redraws the fretboard with a red dot on every sounding string of `voicing`.
void drawVoicing(DrawingSurface& surface, const FretGeometry& geometry, const Voicing& voicing);

} // namespace tavrin
