#include "song/songchoice.h"

#include "progression/movement.h"
#include "progression/movementindex.h"
#include "song/songreach.h"
#include "song/songseed.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>

namespace tavrin {

namespace {

// Changes between chord `self` and chord `other`, both ways, and for each
// candidate of `self` the least cost to any candidate of `other`.
struct Edge {
    std::size_t other = 0;
    int weight = 0;
    std::vector<Cost> least; // in units
};

// A chord not yet chosen, for each of its candidates: `assigned`, its own
// cost over the song and the cost of its changes to the chords chosen;
// `open`, the weighted least costs to the chords still open, which the bound
// counts at half.
struct OpenChord {
    std::vector<Cost> assigned;
    std::vector<Cost> open;

    Cost doubled(std::size_t v) const { return 2 * assigned[v] + open[v]; }
};

class BudgetExhausted {};

// The path through the changes copies each change's candidates: past this
// many in all, it would take more memory than it saves.
constexpr std::int64_t MaxPathVoicings = 2'000'000;

class SongSearch {
public:
    SongSearch(const Candidates& candidates, const std::vector<std::size_t>& changes,
               const Instrument& instrument, const OwnCosts& own, std::int64_t budget)
        : m_candidates(candidates), m_own(own), m_instrument(instrument), m_budget(budget),
          m_edges(candidates.size()), m_choices(candidates.size(), 0),
          m_chosen(candidates.size(), false)
    {
        countChanges(changes);
    }

    SongChoice run(const std::vector<std::size_t>& changes)
    {
        SongChoice result;
        try {
            seedFromPath(changes);
            std::vector<OpenChord> open = startingBounds(changes);
            search(m_candidates.size(), 0, open);
        } catch (const BudgetExhausted&) {
            result.tooComplex = true;
            return result;
        }
        result.choices = m_best;
        result.cost = m_bestTotal;
        return result;
    }

private:
    void spend(std::int64_t steps)
    {
        m_budget -= steps;
        if (m_budget < 0)
            throw BudgetExhausted();
    }

    void countChanges(const std::vector<std::size_t>& changes)
    {
        for (std::size_t t = 1; t < changes.size(); ++t) {
            const std::size_t a = changes[t - 1];
            const std::size_t b = changes[t];
            if (a == b)
                continue;
            addWeight(a, b);
            addWeight(b, a);
        }
    }

    void addWeight(std::size_t from, std::size_t to)
    {
        for (Edge& edge : m_edges[from])
            if (edge.other == to) {
                ++edge.weight;
                return;
            }
        m_edges[from].push_back({to, 1, {}});
    }

    // The best path through the changes may give one chord different
    // voicings; holding each chord to the voicing of its first change, or to
    // the one it plays most, makes a choice to beat, and so does every chord
    // at its easiest where ease counts. Each is settled one chord at a time
    // first. A song too long for that path starts from each chord's first
    // voicing.
    void seedFromPath(const std::vector<std::size_t>& changes)
    {
        std::int64_t size = 0;
        for (const std::size_t chord : changes)
            size += static_cast<std::int64_t>(m_candidates[chord].size());
        spend(size);
        std::vector<std::size_t> first(m_candidates.size(), 0);
        std::vector<std::size_t> most(m_candidates.size(), 0);
        if (size <= MaxPathVoicings) {
            Candidates sung;
            OwnCosts sungOwn;
            for (const std::size_t chord : changes) {
                sung.push_back(m_candidates[chord]);
                if (!m_own.empty())
                    sungOwn.push_back(m_own[chord]);
            }
            const ProgressionPath path = bestPath(sung, m_instrument, sungOwn);
            std::vector<std::vector<std::size_t>> played(m_candidates.size());
            for (std::size_t t = 0; t < changes.size(); ++t)
                played[changes[t]].push_back(path.choices[t]);
            for (std::size_t c = 0; c < played.size(); ++c)
                if (!played[c].empty()) { // a chord only defined is never sung
                    first[c] = played[c].front();
                    most[c] = mostPlayed(played[c]);
                }
        }
        m_bestTotal = INT64_MAX;
        beatWith(changes, first);
        beatWith(changes, most);
        if (!m_own.empty())
            beatWith(changes, easiestChoice(m_own));
    }

    // Of the voicings a chord plays along the path, the one it plays most;
    // the first played of equal ones.
    static std::size_t mostPlayed(const std::vector<std::size_t>& played)
    {
        std::size_t most = played.front();
        std::ptrdiff_t times = 0;
        for (const std::size_t voicing : played)
            if (const auto count = std::count(played.begin(), played.end(), voicing);
                count > times) {
                most = voicing;
                times = count;
            }
        return most;
    }

    // The choice settled one chord at a time, when it costs less than the
    // best so far.
    void beatWith(const std::vector<std::size_t>& changes, std::vector<std::size_t> choices)
    {
        const SettledChoice settled =
            settledChoice(m_candidates, changes, m_instrument, m_own, std::move(choices));
        spend(settled.steps);
        if (const Cost cost = songCost(m_candidates, changes, settled.choices, m_instrument, m_own);
            cost < m_bestTotal) {
            m_best = settled.choices;
            m_bestTotal = cost;
        }
    }

    std::vector<OpenChord> startingBounds(const std::vector<std::size_t>& changes)
    {
        std::vector<Cost> sung(m_candidates.size(), 0);
        for (const std::size_t chord : changes)
            ++sung[chord];
        std::vector<OpenChord> open(m_candidates.size());
        for (std::size_t c = 0; c < m_candidates.size(); ++c) {
            const std::size_t size = m_candidates[c].size();
            open[c].assigned.assign(size, 0);
            if (!m_own.empty())
                for (std::size_t v = 0; v < size; ++v)
                    open[c].assigned[v] = sung[c] * m_own[c][v];
            open[c].open.assign(size, 0);
            for (Edge& edge : m_edges[c]) {
                const std::vector<Voicing>& others = m_candidates[edge.other];
                spend(static_cast<std::int64_t>(size + others.size()));
                edge.least = cheapestArrivals(others, std::vector<Cost>(others.size(), 0),
                                              m_candidates[c], m_instrument, MovementUnit);
                for (std::size_t v = 0; v < size; ++v)
                    open[c].open[v] += edge.weight * edge.least[v];
            }
        }
        return open;
    }

    // Whether every completion of the choices made so far comes after the
    // best choice in the tie order.
    bool comesAfterBest() const
    {
        for (std::size_t c = 0; c < m_choices.size(); ++c) {
            if (!m_chosen[c] || m_choices[c] != m_best[c])
                return m_chosen[c] && m_choices[c] > m_best[c];
        }
        return false;
    }

    // The chord to choose next: of those still open, the one with the fewest
    // candidates that can still beat or tie the best choice, so that each
    // choice narrows the others as early as it can. `least` holds each open
    // chord's least doubled value, `slack` how far above it a candidate may go.
    std::size_t mostConstrained(const std::vector<OpenChord>& open, const std::vector<Cost>& least,
                                Cost slack)
    {
        std::size_t chosen = 0;
        std::size_t fewest = SIZE_MAX;
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (m_chosen[c])
                continue;
            spend(static_cast<std::int64_t>(open[c].assigned.size()));
            std::size_t viable = 0;
            for (std::size_t v = 0; v < open[c].assigned.size(); ++v)
                viable += open[c].doubled(v) - least[c] <= slack ? 1U : 0U;
            if (viable < fewest) {
                fewest = viable;
                chosen = c;
            }
        }
        return chosen;
    }

    // Each open chord's least doubled value, into `least`; their sum.
    Cost leastValues(const std::vector<OpenChord>& open, std::vector<Cost>& least)
    {
        Cost sum = 0;
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (m_chosen[c])
                continue;
            spend(static_cast<std::int64_t>(open[c].assigned.size()));
            least[c] = INT64_MAX;
            for (std::size_t v = 0; v < open[c].assigned.size(); ++v)
                least[c] = std::min(least[c], open[c].doubled(v));
            sum += least[c];
        }
        return sum;
    }

    // Tries every way on from here that could beat or tie the best choice.
    // Twice the cost is compared throughout, so that half an open change is
    // still a whole number.
    void search(std::size_t openCount, Cost fixed, const std::vector<OpenChord>& open)
    {
        if (openCount == 0) {
            if (fixed < m_bestTotal ||
                (fixed == m_bestTotal && !comesAfterBest() && m_choices != m_best)) {
                m_best = m_choices;
                m_bestTotal = fixed;
            }
            return;
        }
        std::vector<Cost> least(open.size(), 0);
        const Cost bound = 2 * fixed + leastValues(open, least);
        if (bound > 2 * m_bestTotal || (bound == 2 * m_bestTotal && comesAfterBest()))
            return;
        const std::size_t chord = mostConstrained(open, least, 2 * m_bestTotal - bound);
        const OpenChord& here = open[chord];
        std::vector<std::size_t> tries(here.assigned.size());
        std::iota(tries.begin(), tries.end(), 0);
        std::stable_sort(tries.begin(), tries.end(), [&here](std::size_t a, std::size_t b) {
            return here.doubled(a) < here.doubled(b);
        });
        m_chosen[chord] = true;
        for (const std::size_t v : tries) {
            // Choosing v raises the bound by at least this much.
            const Cost childBound = bound - least[chord] + here.doubled(v);
            if (childBound > 2 * m_bestTotal)
                break;
            m_choices[chord] = v;
            if (childBound == 2 * m_bestTotal && comesAfterBest())
                continue;
            search(openCount - 1, fixed + here.assigned[v], afterChoosing(chord, v, open));
        }
        m_chosen[chord] = false;
        m_choices[chord] = 0;
    }

    // The open chords' bounds once `chord` plays its candidate `v`.
    std::vector<OpenChord> afterChoosing(std::size_t chord, std::size_t v,
                                         const std::vector<OpenChord>& open)
    {
        std::vector<OpenChord> next(open.size());
        for (std::size_t c = 0; c < open.size(); ++c) {
            if (m_chosen[c])
                continue;
            next[c] = open[c];
            spend(static_cast<std::int64_t>(open[c].assigned.size()));
        }
        const Voicing& played = m_candidates[chord][v];
        for (const Edge& edge : m_edges[chord]) {
            if (m_chosen[edge.other])
                continue;
            OpenChord& other = next[edge.other];
            const std::vector<Voicing>& voicings = m_candidates[edge.other];
            const std::vector<Cost>& least = leastTowards(edge.other, chord);
            spend(static_cast<std::int64_t>(voicings.size()));
            for (std::size_t u = 0; u < voicings.size(); ++u) {
                other.assigned[u] +=
                    edge.weight * MovementUnit * movementCost(played, voicings[u], m_instrument);
                other.open[u] -= edge.weight * least[u];
            }
        }
        return next;
    }

    const std::vector<Cost>& leastTowards(std::size_t from, std::size_t to) const
    {
        for (const Edge& edge : m_edges[from])
            if (edge.other == to)
                return edge.least;
        static const std::vector<Cost> none;
        return none; // every edge is kept both ways, so never reached
    }

    const Candidates& m_candidates;
    const OwnCosts& m_own;
    const Instrument& m_instrument;
    std::int64_t m_budget;
    std::vector<std::vector<Edge>> m_edges;
    std::vector<std::size_t> m_choices;
    std::vector<bool> m_chosen;
    std::vector<std::size_t> m_best;
    Cost m_bestTotal = INT64_MAX;
};

} // namespace

int songMovement(const Candidates& candidates, const std::vector<std::size_t>& changes,
                 const std::vector<std::size_t>& choices, const Instrument& instrument)
{
    int total = 0;
    for (std::size_t t = 1; t < changes.size(); ++t)
        total += movementCost(candidates[changes[t - 1]][choices[changes[t - 1]]],
                              candidates[changes[t]][choices[changes[t]]], instrument);
    return total;
}

Cost songCost(const Candidates& candidates, const std::vector<std::size_t>& changes,
              const std::vector<std::size_t>& choices, const Instrument& instrument,
              const OwnCosts& own)
{
    Cost cost = MovementUnit * songMovement(candidates, changes, choices, instrument);
    if (!own.empty())
        for (const std::size_t chord : changes)
            cost += own[chord][choices[chord]];
    return cost;
}

SongChoice chooseSongVoicings(const Candidates& candidates, const std::vector<std::size_t>& changes,
                              const Instrument& instrument, const OwnCosts& own,
                              std::int64_t workBudget)
{
    if (candidates.empty() || changes.empty())
        return {};
    if (own.empty()) {
        SongChoice choice =
            SongSearch(candidates, changes, instrument, own, workBudget).run(changes);
        if (!choice.tooComplex)
            choice.total = songMovement(candidates, changes, choice.choices, instrument);
        return choice;
    }
    // Every chord at its easiest is a choice to beat; no candidate whose own
    // cost alone goes past it can be part of a better one.
    std::vector<Cost> sung(candidates.size(), 0);
    for (const std::size_t chord : changes)
        ++sung[chord];
    const Cost ceiling = songCost(candidates, changes, easiestChoice(own), instrument, own);
    const ReachableCandidates reach = candidatesWithin(candidates, own, sung, ceiling);
    for (const std::vector<Voicing>& voicings : candidates)
        workBudget -= static_cast<std::int64_t>(voicings.size());
    SongChoice choice =
        SongSearch(reach.candidates, changes, instrument, reach.own, workBudget).run(changes);
    if (choice.tooComplex)
        return choice;
    for (std::size_t c = 0; c < choice.choices.size(); ++c)
        choice.choices[c] = reach.indexes[c][choice.choices[c]];
    choice.total = songMovement(candidates, changes, choice.choices, instrument);
    return choice;
}

} // namespace tavrin
