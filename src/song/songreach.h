#pragma once

#include "progression/path.h"

#include <cstddef>
#include <vector>

namespace tavrin {

// The candidates a song's choice can still play once it may cost no more
// than a ceiling.
struct ReachableCandidates {
    Candidates candidates;                         // each chord's, in search order
    OwnCosts own;                                  // theirs, parallel
    std::vector<std::vector<std::size_t>> indexes; // each one's place in its chord's full list
};

// Each chord's candidate of least own cost, the first of equal ones.
std::vector<std::size_t> easiestChoice(const OwnCosts& own);

// Each chord's candidates that keep the song within `ceiling` when every
// other chord plays its easiest and nothing moves: the own cost of all the
// chord's changes (`sung` counts them) added to the others' least. A choice
// that costs `ceiling` or less plays none of the others, since movement only
// adds to its cost. Every chord keeps its easiest candidate.
ReachableCandidates candidatesWithin(const Candidates& candidates, const OwnCosts& own,
                                     const std::vector<Cost>& sung, Cost ceiling);

} // namespace tavrin
