#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <cstddef>
#include <vector>

namespace tavrin {

// Each chord's candidate voicings, in search order; a pinned chord has one.
using Candidates = std::vector<std::vector<Voicing>>;

struct ProgressionPath {
    std::vector<std::size_t> choices; // per chord, an index into its candidates
    std::vector<int> steps;           // per chord, the cost from the one before (0 first)
    int total = 0;
};

// The path of least total movement cost through every chord's candidates;
// of equal ones, the one whose first chord's voicing comes first, then the
// second's, and so on. Every chord needs at least one candidate.
ProgressionPath bestPath(const Candidates& candidates, const Instrument& instrument);

// For each candidate of chord `chord`, the least total cost of a path through
// it.
std::vector<int> leastTotalsThrough(const Candidates& candidates, std::size_t chord,
                                    const Instrument& instrument);

// The candidates of chord `chord` as indexes, cheapest path through them
// first, ties in search order.
std::vector<std::size_t> rankCandidates(const Candidates& candidates, std::size_t chord,
                                        const Instrument& instrument);

} // namespace tavrin
