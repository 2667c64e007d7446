#pragma once

#include "data/tables.h"
#include "progression/progression.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// Past this many pairs of voicings of consecutive chords the path takes more
// than about a second to find (some 0.6 ns a pair on a 2.1 GHz machine):
// the progression is refused rather than left to run on.
inline constexpr std::uint64_t MaxProgressionPairs = 1'500'000'000;

// The pairs of candidates of consecutive chords, a pinned chord counting one.
std::uint64_t candidatePairs(const Progression& progression);

// The option that, switched back to its default, leaves the least of
// `measure` (over each chord's count of voicings, in order) while every chord
// keeps a voicing; nothing when no option shrinks it.
using CandidateMeasure = double (*)(const std::vector<std::uint64_t>& counts);
std::optional<std::string> shrinkingOption(const Progression& progression,
                                           const MutingPatterns& patterns,
                                           CandidateMeasure measure);

// "progression too complex: try --doubling off" when the progression is past
// MaxProgressionPairs, naming the option that would leave the fewest pairs
// while every chord keeps a voicing; nothing when it is within.
std::optional<std::string> progressionTooComplex(const Progression& progression,
                                                 const MutingPatterns& patterns);

} // namespace tavrin
