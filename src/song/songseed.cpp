/*
 * Improves a starting choice of one candidate per distinct chord, one chord at a time. neighbours
 * turns the sung order of changes into, for each chord, the chords it changes to or from and how
 * often. settledChoice then revisits each chord in turn and scores every candidate by its own cost
 * times how often it is sung, plus the weighted movement to each neighbour's current choice. A
 * chord's new choice is seen at once by the chords after it in the same round.
 */
#include "song/songseed.h"

#include "progression/movement.h"

#include <utility>

namespace tavrin {

namespace {

// For each chord, the chords it changes to or from and how often.
std::vector<std::vector<std::pair<std::size_t, Cost>>>
neighbours(std::size_t chords, const std::vector<std::size_t>& changes)
{
    std::vector<std::vector<std::pair<std::size_t, Cost>>> near(chords);
    const auto add = [&near](std::size_t from, std::size_t to) {
        for (auto& [other, count] : near[from])
            if (other == to) {
                ++count;
                return;
            }
        near[from].emplace_back(to, 1);
    };
    // Each change counts once at both ends: changes 0,1,0,2 give near[0] = (1,2),(2,1), near[1] =
    // (0,2) and near[2] = (0,1); two equal entries in a row add nothing.
    for (std::size_t t = 1; t < changes.size(); ++t)
        if (changes[t - 1] != changes[t]) {
            add(changes[t - 1], changes[t]);
            add(changes[t], changes[t - 1]);
        }
    return near;
}

} // namespace

SettledChoice settledChoice(const Candidates& candidates, const std::vector<std::size_t>& changes,
                            const Instrument& instrument, const OwnCosts& own,
                            std::vector<std::size_t> choices, int rounds)
{
    SettledChoice settled;
    const auto near = neighbours(candidates.size(), changes);
    std::vector<Cost> sung(candidates.size(), 0);
    for (const std::size_t chord : changes)
        ++sung[chord];
    // What chord c playing v adds to the song, the others held.
    const auto share = [&](std::size_t c, std::size_t v) {
        // With no own costs only movement counts; otherwise a chord sung three times pays its own
        // cost three times.
        Cost cost = own.empty() ? 0 : sung[c] * own[c][v];
        for (const auto& [other, count] : near[c])
            cost += count * MovementUnit *
                    movementCost(candidates[c][v], candidates[other][choices[other]], instrument);
        settled.steps += static_cast<std::int64_t>(near[c].size());
        return cost;
    };
    // The count is checked before it drops, so rounds of 0 returns the choices unchanged.
    for (bool moved = true; moved && rounds-- > 0;) {
        moved = false;
        for (std::size_t c = 0; c < candidates.size(); ++c) {
            std::size_t best = choices[c];
            // Starting from the current choice and moving only on a strictly lower cost keeps ties
            // in place, so a round in which no cost falls ends the loop.
            Cost least = share(c, best);
            for (std::size_t v = 0; v < candidates[c].size(); ++v)
                if (const Cost cost = share(c, v); cost < least) {
                    least = cost;
                    best = v;
                }
            moved = moved || best != choices[c];
            choices[c] = best;
        }
    }
    settled.choices = std::move(choices);
    return settled;
}

} // namespace tavrin
