#include "board/fretboard.h"

#include <cmath>
#include <cstddef>

namespace tavrin {

namespace {

// Board units along the neck from the nut to the bridge; fret 12 halves it.
constexpr double ScaleLength = 20000;
// Each fret space is this times the one before it: the twelfth root of one half.
constexpr double FretRatio = 0.9438743126816935;
// The neck is drawn a little beyond fret 22 (about 14387.7).
constexpr float NeckLength = 15000;
constexpr int LastFret = FretCount;

constexpr int NutWidth = 4;
constexpr int FretWidth = 3;

float fretPos(const FretGeometry& g, int fret) { return g.FretPos[static_cast<std::size_t>(fret)]; }

float fretMid(const FretGeometry& g, int fret) { return g.FretMid[static_cast<std::size_t>(fret)]; }

void fillFrets(FretGeometry& g)
{
    for (int n = 0; n <= LastFret; ++n)
        g.FretPos[static_cast<std::size_t>(n)] =
            static_cast<float>(ScaleLength - ScaleLength * std::pow(FretRatio, n));
    for (int n = 1; n <= LastFret; ++n)
        g.FretMid[static_cast<std::size_t>(n)] =
            static_cast<float>((double{fretPos(g, n)} + double{fretPos(g, n - 1)}) / 2);
    g.EdgeMargin = static_cast<float>(double{fretPos(g, LastFret)} - fretPos(g, LastFret - 1));
}

// The picture shows one fret space of margin left of the nut and right of the
// neck, and one string gap above and below it. The string gap follows the
// picture's shape so that a board unit is about as long across as along.
void fillScale(FretGeometry& g, double pictureWidth, double pictureHeight)
{
    const double edge = g.EdgeMargin;
    const double width = NeckLength + 2 * edge;
    const double gap = pictureHeight / pictureWidth * width / 8;
    g.scaleLeft = static_cast<float>(-edge);
    g.scaleWidth = static_cast<float>(width);
    g.StringGap = static_cast<float>(gap);
    g.scaleTop = static_cast<float>(-gap);
    g.scaleHeight = static_cast<float>(8 * gap);
}

float neckWidth(const FretGeometry& g) { return 6 * g.StringGap; }

void drawNeck(DrawingSurface& surface, const FretGeometry& g)
{
    // The fill colour left by the previous drawing would otherwise show
    // through, so the neck looks the same on every redraw only if set here.
    surface.setFillColor(NeckColor);
    surface.rectangle(0, 0, NeckLength, neckWidth(g), NeckColor);
    surface.setLineWidth(NutWidth);
    surface.line(0, 0, 0, neckWidth(g), NutColor);
    surface.setLineWidth(FretWidth);
    for (int fret = 1; fret <= LastFret; ++fret)
        surface.line(fretPos(g, fret), 0, fretPos(g, fret), neckWidth(g), FretColor);
}

void drawStrings(DrawingSurface& surface, const FretGeometry& g)
{
    // The low strings are thicker: widths 1, 1, 2, 2, 3, 3 from string 1.
    for (int string = 1; string <= StringCount; ++string) {
        surface.setLineWidth((string + 1) / 2);
        surface.line(0, g.stringY(string), NeckLength, g.stringY(string), StringColor);
    }
}

void drawMarkers(DrawingSurface& surface, const FretGeometry& g)
{
    surface.setLineWidth(1);
    surface.setFillColor(MarkerColor);
    const float middle = 3 * g.StringGap; // between strings 3 and 4
    for (const int fret : {3, 5, 7, 9}) {
        surface.circle(fretMid(g, fret), middle, g.MarkerRadius, MarkerColor);
        surface.circle(fretMid(g, fret + 12), middle, g.MarkerRadius, MarkerColor);
    }
    // Fret 12 has a double marker, between strings 1 and 2 and between 5 and 6.
    surface.circle(fretMid(g, 12), g.StringGap, g.MarkerRadius, MarkerColor);
    surface.circle(fretMid(g, 12), 5 * g.StringGap, g.MarkerRadius, MarkerColor);
}

} // namespace

float FretGeometry::stringY(int string) const
{
    return static_cast<float>(double{StringGap} * string - double{StringGap} / 2);
}

FretGeometry computeGeometry(double pictureWidth, double pictureHeight)
{
    FretGeometry g;
    fillFrets(g);
    fillScale(g, pictureWidth, pictureHeight);
    g.MarkerRadius = static_cast<float>(0.3 * g.StringGap);
    g.DotRadius = static_cast<float>(0.2 * g.StringGap);
    // An open string's dot sits just left of the nut.
    g.FretMid[0] = static_cast<float>(double{g.FretPos[0]} - g.DotRadius);
    return g;
}

void applyScale(DrawingSurface& surface, const FretGeometry& geometry)
{
    surface.setScale(geometry.scaleLeft, geometry.scaleTop, geometry.scaleWidth,
                     geometry.scaleHeight);
}

void DrawFB(DrawingSurface& surface, const FretGeometry& geometry)
{
    surface.clear();
    surface.setFillStyleSolid();
    surface.setLineWidth(1);
    drawNeck(surface, geometry);
    drawStrings(surface, geometry);
    drawMarkers(surface, geometry);
    surface.repaint();
}

void drawVoicing(DrawingSurface& surface, const FretGeometry& geometry, const Voicing& voicing)
{
    // Drawn from scratch, so the dots of the previous voicing disappear.
    DrawFB(surface, geometry);
    surface.setFillColor(DotColor);
    for (int string = 1; string <= StringCount; ++string) {
        const int fret = voicing.at(string);
        if (fret >= 0 && fret <= LastFret) // a muted string gets no dot
            surface.circle(fretMid(geometry, fret), geometry.stringY(string), geometry.DotRadius,
                           DotColor);
    }
    // The dots come after DrawFB's repaint; show them at once too.
    surface.repaint();
}

} // namespace tavrin
