#include "progression/path.h"

#include "progression/movement.h"
#include "progression/movementindex.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

namespace {

// For each chord k of [first, last], the least cost of going on from each of
// its candidates to chord `last`; with first > last, of coming to it from
// chord `last`. Chord `last` costs nothing.
std::vector<std::vector<int>> leastCostsTowards(const Candidates& candidates, std::size_t first,
                                                std::size_t last, const Instrument& instrument)
{
    std::vector<std::vector<int>> costs(candidates.size());
    costs[last].assign(candidates[last].size(), 0);
    std::size_t k = last;
    while (k != first) {
        const std::size_t next = first < last ? k - 1 : k + 1;
        costs[next] = cheapestArrivals(candidates[k], costs[k], candidates[next], instrument);
        k = next;
    }
    return costs;
}

} // namespace

ProgressionPath bestPath(const Candidates& candidates, const Instrument& instrument)
{
    ProgressionPath path;
    if (candidates.empty())
        return path;
    const auto onward = leastCostsTowards(candidates, 0, candidates.size() - 1, instrument);
    const auto& firstCosts = onward.front();
    std::size_t choice = static_cast<std::size_t>(
        std::min_element(firstCosts.begin(), firstCosts.end()) - firstCosts.begin());
    path.total = firstCosts[choice];
    path.choices.push_back(choice);
    path.steps.push_back(0);
    // Of the ways on that keep the total, the first in search order.
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        const Voicing& from = candidates[k - 1][choice];
        const int remaining = onward[k - 1][choice];
        for (std::size_t next = 0; next < candidates[k].size(); ++next) {
            const int step = movementCost(from, candidates[k][next], instrument);
            if (step + onward[k][next] == remaining) {
                choice = next;
                path.choices.push_back(choice);
                path.steps.push_back(step);
                break;
            }
        }
    }
    return path;
}

std::vector<int> leastTotalsThrough(const Candidates& candidates, std::size_t chord,
                                    const Instrument& instrument)
{
    const std::size_t last = candidates.size() - 1;
    const auto before = leastCostsTowards(candidates, chord, 0, instrument);
    const auto after = leastCostsTowards(candidates, chord, last, instrument);
    std::vector<int> totals(candidates[chord].size());
    for (std::size_t i = 0; i < totals.size(); ++i)
        totals[i] = before[chord][i] + after[chord][i];
    return totals;
}

std::vector<std::size_t> rankCandidates(const Candidates& candidates, std::size_t chord,
                                        const Instrument& instrument)
{
    const std::vector<int> totals = leastTotalsThrough(candidates, chord, instrument);
    std::vector<std::size_t> order(totals.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return totals[a] < totals[b]; });
    return order;
}

} // namespace tavrin
