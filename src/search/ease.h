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
    Fingers,
    Barres,
    OtherFingerBarres,
    SpanMm,
    Stretch,
    Position,
    OpenStrings,
    ArchedOpen,
    SpreadArchedOpen,
    SkippedOpen,
    SilentStrings,
    SilentTreble,
    InteriorMutes,
    ThumbDamped,
    SilentReEntrant,
    BassNotRoot,
};
inline constexpr std::size_t EaseTermCount = 16;

struct EaseWeight {
    EaseTerm term;
    std::string_view name;    // as the README and --help name it
    double weight;            // per unit of the amount
    std::string_view meaning; // what is counted, for --help
};

// The weights, one row per term in EaseTerm's order. The README's "Easiest
// first" section gives the conditions on them that its guarantees rest on.
inline constexpr std::array<EaseWeight, EaseTermCount> EaseWeights{{
    {EaseTerm::Fingers, "fingers", 0.9, "fingers pressing strings, as --fingers shows"},
    {EaseTerm::Barres, "barres", 0.3, "barres in that fingering"},
    {EaseTerm::OtherFingerBarres, "barres past the index", 1.2,
     "barres held by another finger than the index"},
    {EaseTerm::SpanMm, "span", 0.015, "mm from the lowest to the highest pressed fret"},
    {EaseTerm::Stretch, "stretch", 0.75, "frets between neighbouring fingers beyond one each"},
    {EaseTerm::Position, "position", 0.65, "the lowest pressed fret from the nut, capo included"},
    {EaseTerm::OpenStrings, "open strings", -0.07, "open strings, which ring for free"},
    {EaseTerm::ArchedOpen, "arched open strings", 0.4,
     "open strings between fretted ones, each beside a\nfinger pressing or damping the "
     "string next to it"},
    {EaseTerm::SpreadArchedOpen, "spread arched open strings", 0.8,
     "arched open strings whose nearest pressed strings\neither side lie two frets apart or more"},
    {EaseTerm::SkippedOpen, "skipped open strings", 1.7,
     "open strings amid the strings pressed on the lowest\nfret (but one, when no higher "
     "fret lies among\nthem), or under a barre there"},
    {EaseTerm::SilentStrings, "silent strings", 1.3, "strings that do not ring"},
    {EaseTerm::SilentTreble, "silent treble strings", 1.5,
     "muted strings past the thinnest sounding one"},
    {EaseTerm::InteriorMutes, "interior mutes", 25.0,
     "muted strings between sounding ones, each damped"},
    {EaseTerm::ThumbDamped, "thumb over the neck", 0.5,
     "when a finger holds the thickest string alone and\nits neighbour is muted, the thumb "
     "frets one and\ndamps the other (not an interior mute): the\nfingers pressing besides it"},
    {EaseTerm::SilentReEntrant, "silent re-entrant strings", 1.5,
     "strings that do not ring in a re-entrant tuning,\nwhose chords are strummed across every "
     "string"},
    {EaseTerm::BassNotRoot, "bass not a root", 4.5,
     "1 unless the bass has its fifth (and no minor\n6th) or a 3rd and 7th above it"},
}};

// Distance of real fret `fret` (0 = nut) from the nut of a neck whose scale
// (nut to bridge) is `scaleLengthMm`.
double fretPositionMm(int fret, double scaleLengthMm);

// Each term's amount, indexed by EaseTerm.
using EaseAmounts = std::array<double, EaseTermCount>;
EaseAmounts easeAmounts(const Voicing& voicing, const Fingering& fingering,
                        const Instrument& instrument);

// `fingering` is fingerVoicing(voicing), the one --fingers prints.
double easeScore(const Voicing& voicing, const Fingering& fingering, const Instrument& instrument);

// The ease score rounded half away from zero to thousandths: what Easiest
// first orders by and what a path's cost adds, so equal scores are equal.
int easeThousandths(const Voicing& voicing, const Instrument& instrument);

// One line per term, "+0.900  fingers: fingers pressing strings, ...", each
// after `indent`, for --help.
std::string easeWeightsText(std::string_view indent);

// Row indices of `rows`, easiest first; equal scores keep their order.
std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument);

// Puts the rows of `result`, and their texts with them, easiest first.
void sortByEase(SearchResult& result, const Instrument& instrument);

} // namespace tavrin
