#pragma once

#include "board/surface.h"
#include "search/voicing.h"

#include <array>
#include <string>

namespace tavrin {

inline constexpr Rgb NeckColor{100, 100, 0};
inline constexpr Rgb FretColor{255, 255, 0};
inline constexpr Rgb StringColor{200, 200, 200};
inline constexpr Rgb MarkerColor{255, 255, 255};
inline constexpr Rgb NutColor{0, 0, 0};
inline constexpr Rgb DotColor{255, 0, 0};
inline constexpr Rgb BackgroundColor{255, 255, 255};
inline constexpr Rgb CapoColor{40, 40, 40};
inline constexpr Rgb LabelColor{255, 255, 255};

// The fretboard picture: its outer size in twips, from which the geometry
// takes its shape, and its size on a 96-dpi screen (15 twips a pixel).
inline constexpr double BoardPictureWidth = 11295;
inline constexpr double BoardPictureHeight = 1695;
inline constexpr int BoardPixelWidth = 753;
inline constexpr int BoardPixelHeight = 113;

// How the board is drawn beyond the voicing itself. The default is the plain
// right-handed neck without a capo or labels.
struct BoardStyle {
    int capo = 0;            // the capo's fret; voicing frets count from it
    bool leftHanded = false; // mirrored: the nut on the right
    // A short text inside each string's dot (a finger, a note), index
    // string - 1; empty for none. Any label makes every dot large enough for
    // two characters.
    StringLabels labels{};
    int stringCount = GuitarStringCount; // the instrument's strings
    int neckFrets = FretCount;           // frets on its neck, 1 .. MaxNeckFrets

    bool hasLabels() const;
};

// Where frets, dots and strings lie, in board units, for a picture of a given
// outer size, a number of strings and of frets. Computed in double, stored as
// float. Every fret a neck may have has its place, whatever this neck's count.
struct FretGeometry {
    std::array<float, MaxNeckFrets + 1> fretWireX{};   // 0 is the nut
    std::array<float, MaxNeckFrets + 1> fretMiddleX{}; // a dot on the fret; 0: left of the nut
    int neckFrets = FretCount;
    float neckLength = 0;     // from the nut to the end of the neck, a little beyond its last fret
    float edgeMargin = 0;     // the picture's margin left of the nut and right of the neck
    float stringGap = 0;      // from one string to the next, and from the outer ones to the edge
    float markerRadius = 0;   // the inlays between the strings
    float plainDotRadius = 0; // a dot without a label
    int stringCount = GuitarStringCount;
    // The user coordinate system of the picture.
    float scaleLeft = 0;
    float scaleTop = 0;
    float scaleWidth = 0;
    float scaleHeight = 0;

    float stringY(int string) const;
};

FretGeometry computeGeometry(double pictureWidth, double pictureHeight, int stringCount,
                             int neckFrets = FretCount);

// The geometry of the board picture for the strings and frets `style` draws.
FretGeometry boardPictureGeometry(const BoardStyle& style);

// Sets the surface's user coordinate system from the geometry.
void applyScale(DrawingSurface& surface, const FretGeometry& geometry);

// Where the capo bar lies along the neck (right-handed x), for a capo at `fret`.
struct CapoBar {
    float left = 0;
    float right = 0;
};
CapoBar capoBar(const FretGeometry& geometry, int fret);

// The radius of the dots `style` draws.
float dotRadius(const FretGeometry& geometry, const BoardStyle& style);
// The x of the dot of a voicing's `fret` (counted from the capo) in `style`.
float dotX(const FretGeometry& geometry, const BoardStyle& style, int fret);

// Draws the fretboard without dots, with the capo and mirrored as `style` says.
void drawEmptyBoard(DrawingSurface& surface, const FretGeometry& geometry,
                    const BoardStyle& style = {});

// Redraws the fretboard with a red dot on every sounding string of `voicing`.
void drawVoicing(DrawingSurface& surface, const FretGeometry& geometry, const Voicing& voicing,
                 const BoardStyle& style = {});

} // namespace tavrin
