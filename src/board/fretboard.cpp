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
// The neck is drawn a little beyond fret 22 (about 14387.7).
constexpr float NeckLength = 15000;
constexpr int LastFret = FretCount;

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

// Where a right-handed x lies on the board `style` draws: a left-handed
// board is the same board mirrored end for end.
float place(const BoardStyle& style, float x) { return style.leftHanded ? NeckLength - x : x; }

void drawNeck(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    // The fill colour left by the previous drawing would otherwise show
    // through, so the neck looks the same on every redraw only if set here.
    surface.setFillColor(NeckColor);
    surface.rectangle(place(style, 0), 0, place(style, NeckLength), neckWidth(g), NeckColor);
    surface.setLineWidth(NutWidth);
    surface.line(place(style, 0), 0, place(style, 0), neckWidth(g), NutColor);
    surface.setLineWidth(FretWidth);
    for (int fret = 1; fret <= LastFret; ++fret) {
        const float x = place(style, fretPos(g, fret));
        surface.line(x, 0, x, neckWidth(g), FretColor);
    }
}

void drawStrings(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    // The low strings are thicker: widths 1, 1, 2, 2, 3, 3 from string 1.
    for (int string = 1; string <= StringCount; ++string) {
        surface.setLineWidth((string + 1) / 2);
        surface.line(place(style, 0), g.stringY(string), place(style, NeckLength),
                     g.stringY(string), StringColor);
    }
}

void drawMarkers(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    surface.setLineWidth(1);
    surface.setFillColor(MarkerColor);
    const auto marker = [&](int fret, float y) {
        surface.circle(place(style, fretMid(g, fret)), y, g.MarkerRadius, MarkerColor);
    };
    const float middle = 3 * g.StringGap; // between strings 3 and 4
    for (const int fret : {3, 5, 7, 9}) {
        marker(fret, middle);
        marker(fret + 12, middle);
    }
    // Fret 12 has a double marker, between strings 1 and 2 and between 5 and 6.
    marker(12, g.StringGap);
    marker(12, 5 * g.StringGap);
}

void drawCapo(DrawingSurface& surface, const FretGeometry& g, const BoardStyle& style)
{
    const CapoBar bar = capoBar(g, style.capo);
    const auto overhang = static_cast<float>(CapoOverhang * double{g.StringGap});
    surface.setLineWidth(1);
    surface.setFillColor(CapoColor);
    surface.rectangle(place(style, bar.left), -overhang, place(style, bar.right),
                      neckWidth(g) + overhang, CapoColor);
}

void drawLabel(DrawingSurface& surface, const FretGeometry& g, float x, float y,
               const std::string& label)
{
    const auto size = static_cast<float>(LabelTextRatio * double{g.StringGap});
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
    const double wire = fretPos(geometry, fret);
    const double space = wire - double{fretPos(geometry, fret - 1)};
    const double right = wire - CapoGapRatio * space;
    return {static_cast<float>(right - CapoWidthRatio * space), static_cast<float>(right)};
}

float dotRadius(const FretGeometry& geometry, const BoardStyle& style)
{
    if (!style.hasLabels())
        return geometry.DotRadius;
    return static_cast<float>(LabelledDotRatio * double{geometry.StringGap});
}

float dotX(const FretGeometry& geometry, const BoardStyle& style, int fret)
{
    // A string sounding at the nut or the capo has its dot just behind it.
    float x = fretMid(geometry, style.capo + fret);
    if (fret == 0 && style.capo == 0)
        x = fretPos(geometry, 0) - dotRadius(geometry, style);
    else if (fret == 0)
        x = capoBar(geometry, style.capo).left - dotRadius(geometry, style);
    return place(style, x);
}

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

void DrawFB(DrawingSurface& surface, const FretGeometry& geometry, const BoardStyle& style)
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
    DrawFB(surface, geometry, style);
    surface.setFillColor(DotColor);
    const float radius = dotRadius(geometry, style);
    for (int string = 1; string <= StringCount; ++string) {
        const int fret = voicing.at(string);
        if (fret < 0 || style.capo + fret > LastFret) // a muted string gets no dot
            continue;
        const float x = dotX(geometry, style, fret);
        const float y = geometry.stringY(string);
        surface.circle(x, y, radius, DotColor);
        const std::string& label = style.labels[static_cast<std::size_t>(string - 1)];
        if (!label.empty())
            drawLabel(surface, geometry, x, y, label);
    }
    // The dots come after DrawFB's repaint; show them at once too.
    surface.repaint();
}

} // namespace tavrin
