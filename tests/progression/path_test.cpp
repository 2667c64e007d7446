/*
 * Checks the progression solvers against brute force over every combination. Chord symbols go
 * through parseProgression and prepareProgression with the shipped chord and muting tables to give
 * per-chord candidate voicings, which caseCandidates thins and pins. easeCosts turns each
 * voicing's ease into an own cost at a given weight. bruteForcePath walks every combination in
 * search order and keeps the first of least cost. bestPath, leastTotalsThrough, rankCandidates and
 * cheapestArrivals must match it exactly, ties included.
 */
#include "progression/path.h"

#include "progression/movement.h"
#include "progression/movementindex.h"
#include "progression/progression.h"
#include "search/shape.h"
#include "session/playingstyle.h"
#include "shared/instrumentof.h"
#include "shared/searchsettings.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace tavrin {
namespace {

const auto& tables = tests::shippedTables;

// Keeps the tables below short.
const auto guitar = [](std::vector<int> openNotes, int capo) {
    return tests::instrumentOf(std::move(openNotes), capo);
};

// Note numbers, string 1 first: 64 is E4 and 40 is E2, so each list runs from the highest string
// down to the lowest.
const std::vector<int> Standard{64, 59, 55, 50, 45, 40};
const std::vector<int> Dadgad{62, 57, 55, 50, 45, 38};
const std::vector<int> OpenG{62, 59, 55, 50, 43, 38};
// B1 under standard tuning; its open E, G and B make shapes of Em that press nothing.
const std::vector<int> SevenString{64, 59, 55, 50, 45, 40, 35};

// Starts from the shared test settings and overrides only the instrument and openAnywhere, so each
// case differs from the others in just those two.
SearchSettings unfiltered(const Instrument& instrument, bool openAnywhere)
{
    SearchSettings s = tests::everyShapeSettings();
    s.instrument = instrument;
    s.openAnywhere = openAnywhere;
    return s;
}

// The problem check is EXPECT, not ASSERT, so a case that fails to prepare still returns its
// candidates and reports the message without ending the test.
Candidates candidatesOf(const char* symbols, const SearchSettings& settings)
{
    const Progression progression = prepareProgression(parseProgression(symbols).entries, settings,
                                                       tables().chords, tables().muting);
    EXPECT_EQ(progression.problem, Progression::Problem::None) << progression.message;
    return progression.candidates();
}

// Every combination, the first chord's choice changing slowest, so the first
// path of least cost met is the one that comes first in search order.
ProgressionPath bruteForcePath(const Candidates& candidates, const Instrument& instrument,
                               const OwnCosts& own = {})
{
    // Starting at INT64_MAX lets the first path replace best; with the strict < below, a later
    // path of equal cost never does.
    ProgressionPath best;
    best.cost = INT64_MAX;
    // An odometer of voicing indices, one per chord, starting at all zeros.
    std::vector<std::size_t> choice(candidates.size(), 0);
    for (;;) {
        // Fields in order: choices, steps, total and cost. steps starts with a 0 because nothing
        // moves into the first chord, so it holds one entry per chord. cost starts with the first
        // chord's own cost, or 0 when there are no own costs.
        ProgressionPath path{choice, {0}, 0, own.empty() ? 0 : own[0][choice[0]]};
        for (std::size_t k = 1; k < choice.size(); ++k) {
            path.steps.push_back(movementCost(candidates[k - 1][choice[k - 1]],
                                              candidates[k][choice[k]], instrument));
            path.total += path.steps.back();
            // Movement is scaled by MovementUnit and each chord's own cost is added once, on the
            // step that reaches it.
            path.cost += MovementUnit * path.steps.back() + (own.empty() ? 0 : own[k][choice[k]]);
        }
        if (path.cost < best.cost)
            best = path;
        // Advances the odometer from the last chord. With sizes {2, 3}, {0, 2} wraps the last
        // digit to 0, k becomes 1 and the first digit goes to 1, giving {1, 0}. When every digit
        // wraps, k reaches 0 and the search is done.
        std::size_t k = choice.size();
        while (k > 0 && ++choice[k - 1] == candidates[k - 1].size())
            choice[--k] = 0;
        if (k == 0)
            return best;
    }
}

// For each voicing of one chord, narrows that chord to just that voicing and reruns the brute
// force. The result is the least path cost through each voicing, in index order.
std::vector<Cost> bruteForceTotalsThrough(const Candidates& candidates, std::size_t chord,
                                          const Instrument& instrument, const OwnCosts& own)
{
    std::vector<Cost> totals;
    for (std::size_t i = 0; i < candidates[chord].size(); ++i) {
        Candidates through = candidates;
        through[chord] = {candidates[chord][i]};
        OwnCosts ownThrough = own;
        if (!own.empty())
            ownThrough[chord] = {own[chord][i]};
        totals.push_back(bruteForcePath(through, instrument, ownThrough).cost);
    }
    return totals;
}

// The ease weights, in hundredths, the solvers are checked at: movement
// only, light, even, the Strummed style's and heavy.
constexpr int EaseWeightsChecked[] = {0, 50, 100, StrummedEaseWeight, 500};

struct PathCase {
    const char* name;
    const char* symbols;
    Instrument instrument;
    bool openAnywhere;
    std::size_t keep;              // the first this many voicings of each chord
    std::vector<std::size_t> pins; // per chord, an index to pin, or NoPin
};

// SIZE_MAX is larger than any real voicing index, so it cannot be confused with a pin.
constexpr std::size_t NoPin = SIZE_MAX;

// Every case is run at each weight in EaseWeightsChecked. "one chord" has no movement at all, so
// only own costs decide it.
const PathCase PathCases[] = {
    {"standard", "Dm7 G7 Cmaj7 A7", guitar(Standard, 0), false, 7, {}},
    {"capo 3", "C Am F G", guitar(Standard, 3), false, 7, {}},
    {"DADGAD with open strings anywhere", "D G/B A7sus4 D", guitar(Dadgad, 0), true, 7, {}},
    {"open G, capo 5", "G C D7 G", guitar(OpenG, 5), false, 7, {}},
    {"a pin in the middle",
     "Dm7 G7 Cmaj7 A7",
     guitar(Standard, 0),
     false,
     7,
     {NoPin, 4, NoPin, NoPin}},
    {"pins at both ends", "Em7 A7 Dmaj7 B7", guitar(Dadgad, 2), false, 7, {6, NoPin, NoPin, 2}},
    {"one chord", "Cmaj7", guitar(Standard, 0), false, 12, {}},
    {"seven strings", "Em7 Am7 Em", guitar(SevenString, 0), false, 7, {}},
    {"the same chord twice", "C7alt C7alt C7alt", guitar(Standard, 0), true, 9, {}},
};

// Takes the chord's voicings at an even stride and then applies a pin. With 50 voicings and keep
// 7, the stride is 7 and indices 0, 7, …, 42 give seven voicings. With fewer voicings than keep,
// the stride is 1 and all are kept. A pin indexes the thinned list, and .at throws if it is past
// the end.
Candidates caseCandidates(const PathCase& c)
{
    Candidates candidates = candidatesOf(c.symbols, unfiltered(c.instrument, c.openAnywhere));
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        // Voicings from all over the neck, not only the first window.
        std::vector<Voicing> spread;
        const std::size_t stride = std::max<std::size_t>(1, candidates[k].size() / c.keep);
        for (std::size_t i = 0; i < candidates[k].size() && spread.size() < c.keep; i += stride)
            spread.push_back(candidates[k][i]);
        candidates[k] = spread;
        // A pins list shorter than the chords, or an empty one, leaves the remaining chords
        // unpinned.
        if (k < c.pins.size() && c.pins[k] != NoPin)
            candidates[k] = {candidates[k].at(c.pins[k])};
    }
    return candidates;
}

TEST(BestPath, AgreesWithEveryCombination)
{
    for (const PathCase& c : PathCases)
        for (const int weight : EaseWeightsChecked) {
            SCOPED_TRACE(std::string(c.name) + ", ease weight " + std::to_string(weight));
            const Candidates candidates = caseCandidates(c);
            // At weight 0 easeCosts returns an empty list, so both solvers then count movement
            // alone.
            const OwnCosts own = easeCosts(candidates, c.instrument, weight);
            const ProgressionPath expected = bruteForcePath(candidates, c.instrument, own);
            const ProgressionPath path = bestPath(candidates, c.instrument, own);
            EXPECT_EQ(path.choices, expected.choices);
            EXPECT_EQ(path.steps, expected.steps);
            EXPECT_EQ(path.total, expected.total);
            EXPECT_EQ(path.cost, expected.cost);
        }
}

TEST(BestPath, TotalsThroughEachVoicingAgreeWithEveryCombination)
{
    for (const PathCase& c : PathCases)
        for (const int weight : EaseWeightsChecked) {
            SCOPED_TRACE(std::string(c.name) + ", ease weight " + std::to_string(weight));
            const Candidates candidates = caseCandidates(c);
            const OwnCosts own = easeCosts(candidates, c.instrument, weight);
            for (std::size_t chord = 0; chord < candidates.size(); ++chord) {
                SCOPED_TRACE("chord " + std::to_string(chord + 1));
                const std::vector<Cost> expected =
                    bruteForceTotalsThrough(candidates, chord, c.instrument, own);
                // leastTotalsThrough must give, for each voicing of the chord, the least path cost
                // through it.
                EXPECT_EQ(leastTotalsThrough(candidates, chord, c.instrument, own), expected);
                std::vector<std::size_t> order(expected.size());
                std::iota(order.begin(), order.end(), 0);
                // stable_sort keeps equal totals in index order, so rankCandidates must break ties
                // by index as well.
                std::stable_sort(order.begin(), order.end(),
                                 [&](auto a, auto b) { return expected[a] < expected[b]; });
                EXPECT_EQ(rankCandidates(candidates, chord, c.instrument, own), order);
            }
        }
}

// Own costs that make many paths cost the same: the first in search order
// still wins, and the ease of a chord is counted once.
TEST(BestPath, TiesOfEaseAndMovementGoToTheFirstInSearchOrder)
{
    // A fixed seed makes the random own costs the same on every run.
    std::mt19937 random(37);
    for (const PathCase& c : PathCases) {
        SCOPED_TRACE(c.name);
        const Candidates candidates = caseCandidates(c);
        for (int round = 0; round < 10; ++round) {
            OwnCosts own;
            for (const auto& voicings : candidates) {
                std::vector<Cost>& chord = own.emplace_back();
                for (std::size_t i = 0; i < voicings.size(); ++i)
                    chord.push_back(MovementUnit * static_cast<Cost>(random() % 4));
            }
            const ProgressionPath expected = bruteForcePath(candidates, c.instrument, own);
            const ProgressionPath path = bestPath(candidates, c.instrument, own);
            // ASSERT ends the test at the first mismatch instead of reporting every round.
            ASSERT_EQ(path.choices, expected.choices);
            ASSERT_EQ(path.cost, expected.cost);
        }
    }
}

// .value() throws if a text does not parse under standard tuning.
std::vector<Voicing> shapes(std::initializer_list<const char*> texts)
{
    std::vector<Voicing> voicings;
    for (const char* text : texts)
        voicings.push_back(parseShape(text, StandardTuning).shape.value());
    return voicings;
}

// Equal paths: the one whose earliest chord's voicing comes first wins.
TEST(BestPath, TiesGoToTheFirstInSearchOrder)
{
    struct TieCase {
        const char* name;
        Candidates candidates;
        std::vector<std::size_t> choices;
        std::vector<std::size_t> ranked; // of the first chord
    };
    // Worked ties: xx222x and xx444x each reach xx333x with three strings moving one fret plus a
    // hand shift of 1, a cost of 4 either way, so index 0 wins. In the last case, 0→0 costs 3·2 +
    // 2 = 8 and 1→1 costs 3·2 + 2 = 8, while the cross pairs cost 16. Both first-chord voicings
    // total 8, so the first chord's index decides.
    const TieCase cases[] = {
        {"a tie in the first chord",
         {shapes({"xx222x", "xx444x"}), shapes({"xx333x"})},
         {0, 0},
         {0, 1}},
        {"the same tie the other way round",
         {shapes({"xx444x", "xx222x"}), shapes({"xx333x"})},
         {0, 0},
         {0, 1}},
        {"a tie in the last chord",
         {shapes({"xx333x"}), shapes({"xx444x", "xx222x"})},
         {0, 0},
         {0}},
        {"the first chord decides before the second",
         {shapes({"xx555x", "xx333x"}), shapes({"xx777x", "xx111x"})},
         {0, 0},
         {0, 1}},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bestPath(c.candidates, StandardTuning).choices, c.choices);
        EXPECT_EQ(rankCandidates(c.candidates, 0, StandardTuning), c.ranked);
    }
}

// The index against a plain pass over every pair, on whole chords with
// values as a path's costs so far would give them.
TEST(MovementIndex, AgreesWithEveryPair)
{
    struct IndexCase {
        const char* name;
        const char* symbols; // two chords
        Instrument instrument;
        bool openAnywhere;
        bool somePressNothing = false; // in each chord, for the groups that hold them
    };
    const IndexCase cases[] = {
        {"standard", "Dm7 G7", guitar(Standard, 0), false},
        {"open strings anywhere", "C7alt F7alt", guitar(Standard, 0), true},
        {"DADGAD, capo 2", "Bm7 E9", guitar(Dadgad, 2), true},
        {"open G, capo 7", "Cmaj7 F#m7b5", guitar(OpenG, 7), false},
        {"seven strings, shapes that press nothing", "Em7 Em", guitar(SevenString, 0), false, true},
    };
    std::mt19937 random(23);
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        Candidates chords = candidatesOf(c.symbols, unfiltered(c.instrument, c.openAnywhere));
        // A sixth of the voicings of the large chords keeps the plain pass quick.
        for (auto& voicings : chords) {
            std::vector<Voicing> kept;
            // Chords with more than 2000 voicings keep every sixth one; smaller chords are kept
            // whole.
            const std::size_t stride = voicings.size() > 2000 ? 6 : 1;
            for (std::size_t i = 0; i < voicings.size(); i += stride)
                kept.push_back(voicings[i]);
            voicings = kept;
        }
        for (const auto& voicings : chords) {
            // For the somePressNothing case, each chord must hold a voicing whose lowest pressed
            // fret is 0, so the index is exercised on those.
            const bool pressesNothing =
                std::any_of(voicings.begin(), voicings.end(), [&](const Voicing& v) {
                    return lowestPressedFret(v, c.instrument) == 0;
                });
            EXPECT_TRUE(pressesNothing || !c.somePressNothing);
        }
        // Negative values too, as a path's costs are under a negative ease.
        const std::pair<int, int> spreads[] = {{0, 0}, {0, 3}, {0, 40}, {-40, 40}};
        for (const auto& [low, high] : spreads) {
            SCOPED_TRACE("values " + std::to_string(low) + ".." + std::to_string(high));
            std::uniform_int_distribution<int> value(low, high);
            std::vector<Cost> values;
            for (std::size_t i = 0; i < chords[0].size(); ++i)
                values.push_back(value(random));
            // Scales of 1 and MovementUnit both have to give the same least arrival as the plain
            // pass.
            for (const Cost unit : {Cost{1}, MovementUnit}) {
                std::vector<Cost> expected;
                for (const Voicing& to : chords[1]) {
                    // For each target voicing, the least value-plus-scaled-movement over every
                    // source voicing. This is what cheapestArrivals returns, in target order.
                    Cost least = INT64_MAX;
                    for (std::size_t i = 0; i < chords[0].size(); ++i)
                        least = std::min(
                            least, values[i] + unit * movementCost(chords[0][i], to, c.instrument));
                    expected.push_back(least);
                }
                EXPECT_EQ(cheapestArrivals(chords[0], values, chords[1], c.instrument, unit),
                          expected);
            }
        }
    }
}

// A voicing's own cost is the weight in hundredths times its ease in
// thousandths: open C (ease 5.911) at W = 10.00 costs 59.11, in units of
// 10^-5; at W = 0 nothing but movement counts.
TEST(EaseCosts, AreTheWeightTimesTheRoundedEase)
{
    Voicing openC;
    ASSERT_TRUE(parseVoicing("x 3 2 0 1 0", openC));
    Voicing barreC;
    ASSERT_TRUE(parseVoicing("x 3 5 5 5 3", barreC));
    const Candidates candidates{{openC, barreC}};
    const struct {
        int weight;
        std::vector<Cost> costs;
    } cases[] = {
        {1000, {5'911'000, 8'792'000}},
        {50, {295'550, 439'600}},
        {MaxEaseWeight, {11'822'000, 17'584'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        const OwnCosts own = easeCosts(candidates, StandardTuning, c.weight);
        ASSERT_EQ(own.size(), 1u);
        EXPECT_EQ(own[0], c.costs);
    }
    // Weight 0 gives no own-cost list at all, not a list of zeros.
    EXPECT_TRUE(easeCosts(candidates, StandardTuning, 0).empty());
}

} // namespace
} // namespace tavrin
