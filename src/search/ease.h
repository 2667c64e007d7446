#pragma once

#include "search/fingering.h"
#include "search/search.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The ease score of a voicing is the sum, over the terms below, of the term's
// weight times its amount; lower is easier. Every amount follows from the
// frets and the instrument alone (tuning and capo), never from the chord a
// voicing was found for, so the same shape scores the same in every list.
enum class EaseTerm : std::size_t {
    Fingers,       // fingers pressing strings, as the fingering shows them
    Barres,        // barres in that fingering
    SpanMm,        // mm from the lowest to the highest pressed fret
    Stretch,       // frets between adjacent fingers beyond one per finger
    Position,      // the lowest pressed fret counted from the nut, capo included
    OpenStrings,   // open strings: they ring for free
    ArchedOpen,    // open strings between fretted ones: fingers must arch over them
    SilentStrings, // strings that do not ring
    InteriorMutes, // muted strings between sounding ones: each takes a damping finger
    BassNotRoot,   // 1 unless the bass is the root of what sounds (see bassIsRoot)
};
inline constexpr std::size_t EaseTermCount = 10;

struct EaseWeight {
    EaseTerm term;
    std::string_view name; // as the README and --help name it
    double weight;
};

// The weights, one row per term in EaseTerm's order. The README's "Easiest
// first" section gives the conditions on them that its guarantees rest on.
inline constexpr std::array<EaseWeight, EaseTermCount> EaseWeights{{
    {EaseTerm::Fingers, "fingers", 0.9},
    {EaseTerm::Barres, "barres", 0.5},
    {EaseTerm::SpanMm, "span (mm)", 0.02},
    {EaseTerm::Stretch, "stretch (frets)", 0.5},
    {EaseTerm::Position, "position (fret)", 0.3},
    {EaseTerm::OpenStrings, "open strings", -0.25},
    {EaseTerm::ArchedOpen, "arched-over open strings", 0.35},
    {EaseTerm::SilentStrings, "silent strings", 1.25},
    {EaseTerm::InteriorMutes, "interior mutes", 10.0},
    {EaseTerm::BassNotRoot, "bass not a root", 5.0},
}};

inline constexpr double ScaleLengthMm = 648.0; // 25.5"

// Distance of real fret `fret` (0 = nut) from the nut on a ScaleLengthMm scale.
double fretPositionMm(int fret);

// Each term's amount, indexed by EaseTerm.
using EaseAmounts = std::array<double, EaseTermCount>;
EaseAmounts easeAmounts(const Voicing& voicing, const Fingering& fingering,
                        const Instrument& instrument);

// `fingering` is fingerVoicing(voicing), the one --fingers prints.
double easeScore(const Voicing& voicing, const Fingering& fingering, const Instrument& instrument);

// The weights as "  1.0  fingers" lines, for --help.
std::string easeWeightsText();

// Row indices of `rows`, easiest first; equal scores keep their order.
std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument);

// Puts the rows of `result`, and their texts with them, easiest first.
void sortByEase(SearchResult& result, const Instrument& instrument);

} // namespace tavrin
