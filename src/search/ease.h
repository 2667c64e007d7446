#pragma once

#include "search/fingering.h"
#include "search/search.h"

#include <cstddef>
#include <vector>

namespace tavrin {

// The parts of the ease score and their weights; lower scores are easier.
// A score is
//   StretchWeightPerMm * stretch in mm on a ScaleLengthMm scale
//   + FingerWeight * fingers + BarreWeight * barres
//   + NeckWeightPerFret * the lowest fretted real fret (capo included)
//   + InnerMuteWeight * muted strings between sounding ones.
inline constexpr double ScaleLengthMm = 648.0; // 25.5"
inline constexpr double StretchWeightPerMm = 0.1;
inline constexpr double FingerWeight = 1.0;
inline constexpr double BarreWeight = 2.0;
inline constexpr double NeckWeightPerFret = 0.3;
inline constexpr double InnerMuteWeight = 1.5;

// Distance of real fret `fret` (0 = nut) from the nut on a ScaleLengthMm scale.
double fretPositionMm(int fret);

double easeScore(const Voicing& voicing, const Fingering& fingering, const Instrument& instrument);

// Row indices of `rows`, easiest first; equal scores keep their order.
std::vector<std::size_t> easeOrder(const std::vector<Voicing>& rows, const Instrument& instrument);

// Puts the rows of `result`, and their texts with them, easiest first.
void sortByEase(SearchResult& result, const Instrument& instrument);

} // namespace tavrin
