/*
 * Narrows each chord's candidates to those whose own cost could still keep the song within a
 * ceiling. Each kept candidate carries its own cost and its index in the full list, so a choice
 * among the narrowed lists maps back. own and sung need an entry per chord, and own[c] one per
 * candidate.
 */
#include "song/songreach.h"

#include <algorithm>

namespace tavrin {

std::vector<std::size_t> easiestChoice(const OwnCosts& own)
{
    std::vector<std::size_t> choice;
    for (const std::vector<Cost>& costs : own)
        choice.push_back(
            static_cast<std::size_t>(std::min_element(costs.begin(), costs.end()) - costs.begin()));
    return choice;
}

ReachableCandidates candidatesWithin(const Candidates& candidates, const OwnCosts& own,
                                     const std::vector<Cost>& sung, Cost ceiling)
{
    const std::vector<std::size_t> easiest = easiestChoice(own);
    Cost floor = 0; // every chord at its easiest, nothing moving
    for (std::size_t c = 0; c < own.size(); ++c)
        floor += sung[c] * own[c][easiest[c]];
    ReachableCandidates reach;
    reach.candidates.resize(candidates.size());
    reach.own.resize(candidates.size());
    reach.indexes.resize(candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c)
        for (std::size_t v = 0; v < candidates[c].size(); ++v)
            if (floor + sung[c] * (own[c][v] - own[c][easiest[c]]) <= ceiling) {
                reach.candidates[c].push_back(candidates[c][v]);
                reach.own[c].push_back(own[c][v]);
                reach.indexes[c].push_back(v);
            }
    return reach;
}

} // namespace tavrin
