/*
 * Finds the cheapest way through a progression's candidate voicings, chord by chord.
 * leastCostsTowards fills, from one end chord towards another, each candidate's least cost of
 * reaching that end, passing each adjacent pair of chords to cheapestArrivals. bestPath fills
 * these costs back from the last chord, picks the cheapest first voicing, then walks forward
 * taking the first next voicing that keeps the cost. leastTotalsThrough joins the costs from both
 * ends at one chord, and rankCandidates sorts that chord's candidates by them. easeScores and
 * easeCosts build the own costs the others add.
 */
#include "progression/path.h"

#include "progression/movement.h"
#include "progression/movementindex.h"
#include "search/ease.h"

#include <algorithm>
#include <numeric>

namespace tavrin {

namespace {

// An empty table means no own costs: every voicing costs 0.
Cost ownCost(const OwnCosts& own, std::size_t chord, std::size_t voicing)
{
    return own.empty() ? 0 : own[chord][voicing];
}

// For each chord k of [first, last], the least cost of going on from each of
// its candidates to chord `last`; with first > last, of coming to it from
// chord `last`. Each counts the own costs of the chords it passes, its own
// included.
std::vector<std::vector<Cost>> leastCostsTowards(const Candidates& candidates, const OwnCosts& own,
                                                 std::size_t first, std::size_t last,
                                                 const Instrument& instrument)
{
    std::vector<std::vector<Cost>> costs(candidates.size());
    const auto withOwn = [&own](std::vector<Cost> values, std::size_t chord) {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] += ownCost(own, chord, i);
        return values;
    };
    // The end chord has no movement left, only its own cost.
    costs[last] = withOwn(std::vector<Cost>(candidates[last].size(), 0), last);
    std::size_t k = last;
    while (k != first) {
        // With first 0 and last 3, this fills chords 3, 2, 1, 0; with first 3 and last 0, it fills
        // 0, 1, 2, 3.
        const std::size_t next = first < last ? k - 1 : k + 1;
        // Each candidate v of `next` gets the least costs[k][u] + MovementUnit x movementCost(u,
        // v) over the candidates u of chord k; its own cost is then added.
        costs[next] = withOwn(
            cheapestArrivals(candidates[k], costs[k], candidates[next], instrument, MovementUnit),
            next);
        k = next;
    }
    return costs;
}

} // namespace

ProgressionPath bestPath(const Candidates& candidates, const Instrument& instrument,
                         const OwnCosts& own)
{
    ProgressionPath path;
    if (candidates.empty())
        return path;
    // onward[k][i] is the least cost from candidate i of chord k to the last chord, own costs
    // included.
    const auto onward = leastCostsTowards(candidates, own, 0, candidates.size() - 1, instrument);
    const auto& firstCosts = onward.front();
    // min_element returns the first of equal least costs, so ties go to the earliest candidate.
    std::size_t choice = static_cast<std::size_t>(
        std::min_element(firstCosts.begin(), firstCosts.end()) - firstCosts.begin());
    path.cost = firstCosts[choice];
    path.choices.push_back(choice);
    path.steps.push_back(0);
    // Of the ways on that keep the cost, the first in search order.
    for (std::size_t k = 1; k < candidates.size(); ++k) {
        const Voicing& from = candidates[k - 1][choice];
        // What the rest of the path must cost once this voicing's own cost is taken off.
        const Cost remaining = onward[k - 1][choice] - ownCost(own, k - 1, choice);
        for (std::size_t next = 0; next < candidates[k].size(); ++next) {
            const int step = movementCost(from, candidates[k][next], instrument);
            // With a unit of 10, remaining 50, a step of 2 and an onward cost of 30 match; the
            // break keeps the first such candidate.
            if (MovementUnit * step + onward[k][next] == remaining) {
                choice = next;
                path.choices.push_back(choice);
                path.steps.push_back(step);
                // The total adds movement steps only, not own costs or units.
                path.total += step;
                break;
            }
        }
    }
    return path;
}

std::vector<Cost> leastTotalsThrough(const Candidates& candidates, std::size_t chord,
                                     const Instrument& instrument, const OwnCosts& own)
{
    const std::size_t last = candidates.size() - 1;
    // before[chord][i] is the least cost of reaching candidate i from chord 0, and after[chord][i]
    // the least cost of going on from it to the last chord.
    const auto before = leastCostsTowards(candidates, own, chord, 0, instrument);
    const auto after = leastCostsTowards(candidates, own, chord, last, instrument);
    std::vector<Cost> totals(candidates[chord].size());
    // Both sides count the chord's own cost.
    for (std::size_t i = 0; i < totals.size(); ++i)
        totals[i] = before[chord][i] + after[chord][i] - ownCost(own, chord, i);
    return totals;
}

std::vector<std::size_t> rankCandidates(const Candidates& candidates, std::size_t chord,
                                        const Instrument& instrument, const OwnCosts& own)
{
    const std::vector<Cost> totals = leastTotalsThrough(candidates, chord, instrument, own);
    std::vector<std::size_t> order(totals.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal totals in search order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return totals[a] < totals[b]; });
    return order;
}

OwnCosts easeScores(const Candidates& candidates, const Instrument& instrument)
{
    OwnCosts scores;
    for (const std::vector<Voicing>& voicings : candidates) {
        std::vector<Cost>& chord = scores.emplace_back();
        chord.reserve(voicings.size());
        for (const Voicing& v : voicings)
            chord.push_back(easeThousandths(v, instrument));
    }
    return scores;
}

OwnCosts easeCosts(const Candidates& candidates, const Instrument& instrument, int weightHundredths)
{
    // An empty table reads as all zeros in ownCost, with no table to fill.
    if (weightHundredths == 0)
        return {};
    OwnCosts costs = easeScores(candidates, instrument);
    for (std::vector<Cost>& chord : costs)
        for (Cost& c : chord)
            c *= weightHundredths;
    return costs;
}

} // namespace tavrin
