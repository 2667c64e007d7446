#include "board/fretboard.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tavrin {

namespace {

// Board units along the neck from the nut to the bridge; fret 12 halves it.
constexpr double ScaleLength = 20000;
// Each fret space is this times the one before it: the twelfth root of one half.
constexpr double FretRatio = 0.9438743126816935;
// A guitar's neck is drawn a little beyond fret 22 (about 14387.7); other
// necks reach as far beyond their last fret.
constexpr double GuitarNeckLength = 15000;

constexpr int NutWidth = 4;
constexpr int FretWidth = 3;

// The capo sits in the fret space just behind its fret's wire, leaving a
// little of the space free between the two, as a real capo does.
constexpr double CapoGapRatio = 0.1;    // of the fret space, between bar and wire
constexpr double CapoWidthRatio = 0.22; // of the fret space
constexpr double CapoOverhang = 0.15;   // string gaps beyond the outer strings
// A labelled dot nearly touches its neighbours so that two characters fit.
constexpr double LabelledDotRatio = 0.46; // of the string gap
constexpr double LabelTextRatio = 0.55;   // of the string gap
// From a line's middle to its baseline, in ems of a sans-serif font.
constexpr double BaselineDrop = 0.36;

float wireX(const FretGeometry& g, int fret) { return g.fretWireX[static_cast<std::size_t>(fret)]; }

float middleX(const FretGeometry& g, int fret)
{
    return g.fretMiddleX[static_cast<std::size_t>(fret)];
}

double wirePosition(int fret) { return ScaleLength - ScaleLength * std::pow(FretRatio, fret); }

void fillFrets(FretGeometry& g)
{
    for (int n = 0; n <= MaxNeckFrets; ++n)
        g.fretWireX[static_cast<std::size_t>(n)] = static_cast<float>(wirePosition(n));
    for (int n = 1; n <= MaxNeckFrets; ++n)
        g.fretMiddleX[static_cast<std::size_t>(n)] =
            static_cast<float>((double{wireX(g, n)} + double{wireX(g, n - 1)}) / 2);
    const int last = g.neckFrets;
    g.edgeMargin = static_cast<float>(double{wireX(g, last)} - wireX(g, last - 1));
    const double beyondLastFret = GuitarNeckLength - wirePosition(FretCount);
    g.neckLength = static_cast<float>(wirePosition(last) + beyondLastFret);
}

// The picture shows one fret space of margin left of the nut and right of the
// neck, and one string gap above and below it. The string gap follows the
// picture's shape so that a board unit is about as long across as along.
void fillScale(FretGeometry& g, double pictureWidth, double pictureHeight)
{
    const double edge = g.edgeMargin;
    const double width = double{g.neckLength} + 2 * edge;
    // The neck is a gap a string wide, with a gap above and below it.
    const int gapsHigh = g.stringCount + 2;
    const double gap = pictureHeight / pictureWidth * width / gapsHigh;
    g.scaleLeft = static_cast<float>(-edge);
    g.scaleWidth = static_cast<float>(width);
    g.stringGap = static_cast<float>(gap);
    g.scaleTop = static_cast<float>(-gap);
    g.scaleHeight = static_cast<float>(gapsHigh * gap);
}

float neckWidth(const FretGeometry& g) { return static_cast<float>(g.stringCount) * g.stringGap; }

// Where a right-handed x lies on the board `style` draws: a left-handed
// board is the same board mirrored end for end.
float place(const FretGeometry& g, const BoardStyle& style, float x)
{
    return style.leftHanded ? g.neckLength - x : x;
}

void drawNeck(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    // The fill colour left by the previous drawing would otherwise show
    // through, so the neck looks the same on every redraw only if set here.
    surface.setFillColor(NeckColor);
    surface.rectangle(place(g, style, 0), 0, place(g, style, g.neckLength), neckWidth(g),
                      NeckColor);
    surface.setLineWidth(NutWidth);
    surface.line(place(g, style, 0), 0, place(g, style, 0), neckWidth(g), NutColor);
    surface.setLineWidth(FretWidth);
    for (int fret = 1; fret <= g.neckFrets; ++fret) {
        const float x = place(g, style, wireX(g, fret));
        surface.line(x, 0, x, neckWidth(g), FretColor);
    }
}

void drawStrings(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    // The low strings are thicker: widths 1, 1, 2, 2, 3, 3 ... from string 1.
    for (int string = 1; string <= g.stringCount; ++string) {
        surface.setLineWidth((string + 1) / 2);
        surface.line(place(g, style, 0), g.stringY(string), place(g, style, g.neckLength),
                     g.stringY(string), StringColor);
    }
}

void drawMarkers(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    surface.setLineWidth(1);
    surface.setFillColor(MarkerColor);
    const auto marker = [&](int fret, float y) {
        surface.circle(place(g, style, middleX(g, fret)), y, g.markerRadius, MarkerColor);
    };
    const float middle = neckWidth(g) / 2; // across the middle of the neck
    for (const int fret : {3, 5, 7, 9})
        for (const int octave : {fret, fret + 12})
            if (octave <= g.neckFrets)
                marker(octave, middle);
    // Frets 12 and 24 have a double marker, between the two outer strings on
    // each side.
    for (int fret = 12; fret <= g.neckFrets; fret += 12) {
        marker(fret, g.stringGap);
        marker(fret, static_cast<float>(g.stringCount - 1) * g.stringGap);
    }
}

void drawCapo(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    const CapoBar bar = capoBar(g, style.capo);
    const auto overhang = static_cast<float>(CapoOverhang * double{g.stringGap});
    surface.setLineWidth(1);
    surface.setFillColor(CapoColor);
    surface.rectangle(place(g, style, bar.left), -overhang, place(g, style, bar.right),
                      neckWidth(g) + overhang, CapoColor);
}

void drawLabel(DrawingSurface& surface, const FretGeometry& g, float x, float y,
               const std::string& label)
{
    const auto size = static_cast<float>(LabelTextRatio * double{g.stringGap});
    const auto baseline = static_cast<float>(double{y} + BaselineDrop * double{size});
    surface.text(x, baseline, size, label, LabelColor, TextAlign::Center);
}

} // namespace

bool BoardStyle::hasLabels() const
{
    return std::any_of(labels.begin(), labels.end(),
                       [](const std::string& label) { return !label.empty(); });
}

CapoBar capoBar(const FretGeometry& geometry, int fret)
{
    const double wire = wireX(geometry, fret);
    const double space = wire - double{wireX(geometry, fret - 1)};
    const double right = wire - CapoGapRatio * space;
    return {static_cast<float>(right - CapoWidthRatio * space), static_cast<float>(right)};
}

float dotRadius(const FretGeometry& geometry, const BoardStyle& style)
{
    if (!style.hasLabels())
        return geometry.plainDotRadius;
    return static_cast<float>(LabelledDotRatio * double{geometry.stringGap});
}

float dotX(const FretGeometry& geometry, const BoardStyle& style, int fret)
{
    // A string sounding at the nut or the capo has its dot just behind it.
    float x = middleX(geometry, style.capo + fret);
    if (fret == 0 && style.capo == 0)
        x = wireX(geometry, 0) - dotRadius(geometry, style);
    else if (fret == 0)
        x = capoBar(geometry, style.capo).left - dotRadius(geometry, style);
    return place(geometry, style, x);
}

float FretGeometry::stringY(int string) const
{
    return static_cast<float>(double{stringGap} * string - double{stringGap} / 2);
}

FretGeometry computeGeometry(double pictureWidth, double pictureHeight, int stringCount,
                             int neckFrets)
{
    FretGeometry g;
    g.stringCount = stringCount;
    g.neckFrets = std::clamp(neckFrets, 1, MaxNeckFrets);
    fillFrets(g);
    fillScale(g, pictureWidth, pictureHeight);
    g.markerRadius = static_cast<float>(0.3 * g.stringGap);
    g.plainDotRadius = static_cast<float>(0.2 * g.stringGap);
    // An open string's dot sits just left of the nut.
    g.fretMiddleX[0] = static_cast<float>(double{g.fretWireX[0]} - g.plainDotRadius);
    return g;
}

FretGeometry boardPictureGeometry(const BoardStyle& style)
{
    return computeGeometry(BoardPictureWidth, BoardPictureHeight, style.stringCount,
                           style.neckFrets);
}

void applyScale(DrawingSurface& surface, const FretGeometry& geometry)
{
    surface.setScale(geometry.scaleLeft, geometry.scaleTop, geometry.scaleWidth,
                     geometry.scaleHeight);
}

void drawEmptyBoard(DrawingSurface& surface, const FretGeometry& geometry, const BoardStyle& style)
{
    surface.clear();
    surface.setFillStyleSolid();
    surface.setLineWidth(1);
    drawNeck(surface, geometry, style);
    drawStrings(surface, geometry, style);
    drawMarkers(surface, geometry, style);
    if (style.capo > 0)
        drawCapo(surface, geometry, style);
    surface.repaint();
}

void drawVoicing(DrawingSurface& surface, const FretGeometry& geometry, const Voicing& voicing,
                 const BoardStyle& style)
{
    // Drawn from scratch, so the dots of the previous voicing disappear.
    drawEmptyBoard(surface, geometry, style);
    surface.setFillColor(DotColor);
    const float radius = dotRadius(geometry, style);
    for (int string = 1; string <= geometry.stringCount; ++string) {
        const int fret = voicing.at(string);
        if (fret < 0 || style.capo + fret > geometry.neckFrets) // a muted string gets no dot
            continue;
        const float x = dotX(geometry, style, fret);
        const float y = geometry.stringY(string);
        surface.circle(x, y, radius, DotColor);
        const std::string& label = style.labels[static_cast<std::size_t>(string - 1)];
        if (!label.empty())
            drawLabel(surface, geometry, x, y, label);
    }
    // The dots come after the empty board's repaint; show them at once too.
    surface.repaint();
}

} // namespace tavrin
