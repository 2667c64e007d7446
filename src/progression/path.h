#pragma once

#include "data/instrument.h"
#include "progression/movement.h"
#include "search/voicing.h"

#include <cstddef>
#include <vector>

namespace tavrin {

// Each chord's candidate voicings, in search order; a pinned chord has one.
using Candidates = std::vector<std::vector<Voicing>>;

// Each chord's candidates' own costs, what playing them costs wherever they
// come (the ease weight times their ease), parallel to Candidates; empty when
// only movement counts.
using OwnCosts = std::vector<std::vector<Cost>>;

struct ProgressionPath {
    std::vector<std::size_t> choices; // per chord, an index into its candidates
    std::vector<int> steps;           // per chord, the movement from the one before (0 first)
    int total = 0;                    // the movement
    Cost cost = 0;                    // the own costs chosen and the movement, in units
};

// The path of least cost through every chord's candidates: the own cost of
// each voicing chosen plus MovementUnit for each unit of movement between
// consecutive ones. Of equal ones, the one whose first chord's voicing comes
// first, then the second's, and so on. Every chord needs at least one
// candidate.
ProgressionPath bestPath(const Candidates& candidates, const Instrument& instrument,
                         const OwnCosts& own = {});

// For each candidate of chord `chord`, the least cost of a path through it.
std::vector<Cost> leastTotalsThrough(const Candidates& candidates, std::size_t chord,
                                     const Instrument& instrument, const OwnCosts& own = {});

// The candidates of chord `chord` as indexes, cheapest path through them
// first, ties in search order.
std::vector<std::size_t> rankCandidates(const Candidates& candidates, std::size_t chord,
                                        const Instrument& instrument, const OwnCosts& own = {});

// Every candidate's ease score in thousandths, as Easiest first rounds it.
OwnCosts easeScores(const Candidates& candidates, const Instrument& instrument);

// The own costs of a weight in hundredths: weight x ease for each candidate,
// or none when the weight is 0.
OwnCosts easeCosts(const Candidates& candidates, const Instrument& instrument,
                   int weightHundredths);

} // namespace tavrin
