/*
 * Checks chooseSongVoicings against an exhaustive search on many small random songs, over several
 * tunings, capos and ease weights, and against ties made on purpose. A song here is a Candidates
 * list of voicings for each distinct chord plus changes, the chord indices in the order sung; the
 * choices hold one voicing index per distinct chord, and own costs hold one value per voicing. Two
 * further tests check that built songs of 20 to 24 distinct chords stay inside the work budget in
 * either playing style, and that a small budget makes the choice give up.
 */
#include "song/songchoice.h"

#include "data/tables.h"
#include "progression/movement.h"
#include "progression/progression.h"
#include "search/search.h"
#include "search/shape.h"
#include "session/playingstyle.h"
#include "shared/instrumentof.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>

namespace tavrin {
namespace {

// A reference to the loader, so tables() reads as a call that loads the shipped tables on first
// use and returns them after that.
const auto& tables = tests::shippedTables;

// Keeps the tables below short.
const auto guitar = [](std::vector<int> openNotes, int capo) {
    return tests::instrumentOf(std::move(openNotes), capo);
};

// Every combination, the first chord's choice changing slowest, so the first
// of least total met is the one that comes first in the tie order.
SongChoice bruteForceChoice(const Candidates& candidates, const std::vector<std::size_t>& changes,
                            const Instrument& instrument, const OwnCosts& own)
{
    // Starting from the largest cost, the first combination whose sum is below it replaces it, and
    // later ones only by being cheaper still.
    SongChoice best;
    best.cost = INT64_MAX;
    // An odometer over the voicing indices of every distinct chord, starting at all zeros.
    std::vector<std::size_t> choice(candidates.size(), 0);
    for (;;) {
        int total = 0;
        // A chord's own cost is counted at each change that sings it, not once per chord, and only
        // when own costs are given; changes must hold at least one entry.
        Cost cost = own.empty() ? 0 : own[changes[0]][choice[changes[0]]];
        for (std::size_t t = 1; t < changes.size(); ++t) {
            // Movement is priced between the voicings picked for two consecutive changes; total
            // keeps the raw steps, while cost scales them by MovementUnit and adds the own cost of
            // the chord moved to.
            const int step = movementCost(candidates[changes[t - 1]][choice[changes[t - 1]]],
                                          candidates[changes[t]][choice[changes[t]]], instrument);
            total += step;
            cost += MovementUnit * step + (own.empty() ? 0 : own[changes[t]][choice[changes[t]]]);
        }
        // Strictly less keeps the earliest of equal costs, which is the tie order the tested
        // choice must match.
        if (cost < best.cost)
            best = {choice, total, cost, false};
        // The last chord's index turns fastest: with sizes {2, 3} the order is (0,0), (0,1),
        // (0,2), (1,0) and on; at (1,2) both digits wrap to zero, k reaches 0 and every
        // combination has been seen.
        std::size_t k = choice.size();
        while (k > 0 && ++choice[k - 1] == candidates[k - 1].size())
            choice[--k] = 0;
        if (k == 0)
            return best;
    }
}

// The first `count` voicings of each symbol, in search order.
Candidates firstVoicings(const std::vector<std::string>& symbols, const Instrument& instrument,
                         std::size_t count)
{
    // Doubling allowed and any muting pattern, so each chord yields many voicings; the other
    // settings stay at their defaults.
    SearchSettings base;
    base.instrument = instrument;
    base.standardMuting = false;
    base.doublingOff = false;
    Candidates candidates;
    for (const std::string& symbol : symbols) {
        // Each symbol is expected to parse, since its parsed symbol is dereferenced before
        // matching it against the shipped chords.
        const SymbolChord chord = matchSymbol(*parseSymbol(symbol).symbol, tables().chords);
        std::vector<Voicing> voicings = runSearch(chordSettings(chord, base), tables().muting).rows;
        // Keeps at most count voicings; a chord the search finds fewer of keeps all it has.
        voicings.resize(std::min(voicings.size(), count));
        candidates.push_back(voicings);
    }
    return candidates;
}

struct RandomSong {
    Candidates candidates;
    std::vector<std::size_t> changes;
};

// A few distinct chords drawn from `pool`, some pinned to one voicing, some
// given a voicing twice so that ties happen, sung in a random order.
RandomSong randomSong(const Candidates& pool, std::mt19937& random)
{
    RandomSong song;
    // Between two and five chords.
    const std::size_t chords = 2 + random() % 4;
    for (std::size_t c = 0; c < chords; ++c) {
        // A copy of a random pool entry, shuffled, then cut to between one and six voicings, or
        // fewer if the entry has fewer.
        std::vector<Voicing> voicings = pool[random() % pool.size()];
        std::shuffle(voicings.begin(), voicings.end(), random);
        voicings.resize(1 + random() % std::min<std::size_t>(voicings.size(), 6));
        // One time in three a voicing is inserted a second time at a random place, so two indices
        // of one chord hold equal voicings and their costs tie.
        if (random() % 3 == 0)
            voicings.insert(voicings.begin() + static_cast<long>(random() % voicings.size()),
                            voicings[random() % voicings.size()]);
        song.candidates.push_back(voicings);
    }
    for (std::size_t c = 0; c < chords; ++c) // every chord is sung
        song.changes.push_back(c);
    // Up to eleven more changes follow the first pass.
    const std::size_t more = random() % 12;
    for (std::size_t t = 0; t < more; ++t) {
        std::size_t next = random() % chords;
        // A draw equal to the previous change moves to the next chord, so no two consecutive
        // changes are the same: with three chords and 2 last, a draw of 2 becomes 0.
        if (next == song.changes.back())
            next = (next + 1) % chords;
        song.changes.push_back(next);
    }
    return song;
}

TEST(SongChoice, MatchesEveryCombinationOnSmallSongs)
{
    const struct {
        const char* name;
        Instrument instrument;
    } guitars[] = {
        {"standard", guitar({64, 59, 55, 50, 45, 40}, 0)},
        {"DADGAD, capo 2", guitar({62, 57, 55, 50, 45, 38}, 2)},
        {"open G, capo 5", guitar({62, 59, 55, 50, 43, 38}, 5)},
        {"a ukulele", guitar({69, 64, 60, 67}, 0)},
    };
    // Movement only, light, even, the Strummed style's and heavy.
    const int weights[] = {0, 50, 100, StrummedEaseWeight, 500};
    // A fixed seed makes every round the same on each run, so a failing round can be found again.
    std::mt19937 random(24);
    for (const auto& g : guitars) {
        SCOPED_TRACE(g.name);
        const Candidates pool =
            firstVoicings({"C", "Am7", "F", "G7", "Dm", "E7", "Bb", "F#m7b5"}, g.instrument, 12);
        for (int round = 0; round < 150; ++round) {
            // The weights cycle with the round: round 7 takes index 7 % 5 = 2, the even weight
            // 100.
            const int weight = weights[static_cast<std::size_t>(round) % std::size(weights)];
            SCOPED_TRACE("round " + std::to_string(round) + ", ease weight " +
                         std::to_string(weight));
            const RandomSong song = randomSong(pool, random);
            // Own costs come from easeCosts at this weight, so a weight of 0 tests movement alone.
            const OwnCosts own = easeCosts(song.candidates, g.instrument, weight);
            const SongChoice expected =
                bruteForceChoice(song.candidates, song.changes, g.instrument, own);
            const SongChoice chosen =
                chooseSongVoicings(song.candidates, song.changes, g.instrument, own);
            // The cost, the raw movement total and the picked indices must all equal the
            // exhaustive search's, and songCost recomputed over the chosen indices must give the
            // same cost.
            ASSERT_FALSE(chosen.tooComplex);
            ASSERT_EQ(chosen.cost, expected.cost);
            ASSERT_EQ(chosen.total, expected.total);
            ASSERT_EQ(chosen.choices, expected.choices);
            ASSERT_EQ(songCost(song.candidates, song.changes, chosen.choices, g.instrument, own),
                      chosen.cost);
        }
    }
}

// Own costs of a few values, so that many choices tie: the first in the tie
// order still wins.
TEST(SongChoice, TiesOfEaseAndMovementGoToTheFirstChoice)
{
    // Standard tuning and five chords keep each exhaustive run small.
    const Candidates pool = firstVoicings({"C", "Am7", "F", "G7", "Dm"}, StandardTuning, 12);
    std::mt19937 random(37);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const RandomSong song = randomSong(pool, random);
        OwnCosts own;
        for (const auto& voicings : song.candidates) {
            std::vector<Cost>& chord = own.emplace_back();
            for (std::size_t i = 0; i < voicings.size(); ++i)
                chord.push_back(MovementUnit * static_cast<Cost>(random() % 3));
        }
        const SongChoice expected =
            bruteForceChoice(song.candidates, song.changes, StandardTuning, own);
        const SongChoice chosen =
            chooseSongVoicings(song.candidates, song.changes, StandardTuning, own);
        ASSERT_EQ(chosen.choices, expected.choices);
        ASSERT_EQ(chosen.cost, expected.cost);
    }
}

// A song as songs are built: a verse, a chorus and a bridge of phrases over
// `distinct` chords (each sung once at least), sung verse, chorus, verse,
// chorus, bridge, chorus, chorus, each line twice: 160 changes.
std::vector<std::string> builtSong(std::size_t distinct, std::mt19937& random)
{
    // Twenty-four names, so distinct may be at most 24.
    static constexpr const char* Names[] = {"C",  "G",  "Am", "F",   "Dm", "E7",    "Em", "A7",
                                            "D7", "G7", "Bb", "Gm",  "C7", "Fmaj7", "Bm", "Ab",
                                            "Eb", "Cm", "B7", "F#m", "Db", "E",     "A",  "Dm7"};
    std::vector<std::string> chords(std::begin(Names), std::begin(Names) + distinct);
    std::shuffle(chords.begin(), chords.end(), random);
    // Three sections of 8, 12 and 16 chords, 36 places in all.
    std::vector<std::string> sections[3];
    std::size_t next = 0;
    for (std::size_t s = 0; s < 3; ++s)
        for (std::size_t c = 0; c < 8 + 4 * s; ++c)
            sections[s].push_back(chords[next < distinct ? next++ : random() % distinct]);
    std::vector<std::string> sung;
    // Sections sung in the order 0, 1, 0, 1, 2, 1, 1, each twice: 2 × (8 + 12 + 8 + 12 + 16 + 12 +
    // 12) = 160 changes.
    for (const std::size_t s : {0U, 1U, 0U, 1U, 2U, 1U, 1U})
        for (int twice = 0; twice < 2; ++twice)
            sung.insert(sung.end(), sections[s].begin(), sections[s].end());
    return sung;
}

// The work is counted in steps, so this holds on any machine: songs of two
// dozen chords finish inside the budget, strummed (every voicing a strummed
// hand holds, the Strummed style's ease weight) and voice-leading (the
// default search, movement only).
TEST(SongChoice, SongsOfTwoDozenChordsFinishInEitherStyle)
{
    // Every filter off and openAnywhere set, with the window left at its default span.
    SearchSettings strummed;
    strummed.doublingOff = false;
    strummed.standardMuting = false;
    strummed.noMinorSecondOnTop = strummed.noRootAboveMajorSeventh =
        strummed.noMajorThirdAboveSharpNinth = strummed.noSeventhAboveThirteenth = false;
    strummed.openAnywhere = true;
    const struct {
        const char* name;
        SearchSettings settings;
        int weight;
    } styles[] = {{"strummed", strummed, StrummedEaseWeight}, {"voice leading", {}, 0}};
    std::mt19937 random(3);
    for (const std::size_t distinct : {20U, 22U, 24U}) {
        const std::vector<std::string> sung = builtSong(distinct, random);
        for (const auto& style : styles) {
            SCOPED_TRACE(std::to_string(distinct) + " chords, " + style.name);
            std::vector<std::string> names;
            std::vector<std::size_t> changes;
            for (const std::string& name : sung) {
                // The index of the name among those seen so far; for a new name it equals
                // names.size(), and the name is then appended so the index stays valid.
                const auto chord = static_cast<std::size_t>(
                    std::find(names.begin(), names.end(), name) - names.begin());
                if (chord == names.size())
                    names.push_back(name);
                // A chord sung again right after itself is no change, as where one section ends on
                // the chord the next begins with.
                if (changes.empty() || changes.back() != chord)
                    changes.push_back(chord);
            }
            Candidates candidates;
            for (const std::string& name : names) {
                const SymbolChord chord = matchSymbol(*parseSymbol(name).symbol, tables().chords);
                candidates.push_back(
                    runSearch(chordSettings(chord, style.settings), tables().muting).rows);
            }
            const SongChoice chosen =
                chooseSongVoicings(candidates, changes, StandardTuning,
                                   easeCosts(candidates, StandardTuning, style.weight));
            // Only the budget is checked; the choice itself is not compared with anything here.
            EXPECT_FALSE(chosen.tooComplex);
        }
    }
}

TEST(SongChoice, GivesUpPastItsWorkBudget)
{
    // Up to 200 voicings for each of four chords make the search far larger than a budget of 1000
    // steps.
    const Candidates candidates = firstVoicings({"C", "Am", "F", "G"}, StandardTuning, 200);
    const std::vector<std::size_t> changes{0, 1, 2, 3, 0, 2, 1, 3};
    // Empty own costs mean movement only; the fifth argument is the work budget.
    EXPECT_TRUE(chooseSongVoicings(candidates, changes, StandardTuning, {}, 1000).tooComplex);
    const SongChoice chosen = chooseSongVoicings(candidates, changes, StandardTuning);
    EXPECT_FALSE(chosen.tooComplex);
    // One chosen voicing per distinct chord, not per change: four, though the song has eight
    // changes.
    EXPECT_EQ(chosen.choices.size(), 4U);
}

} // namespace
} // namespace tavrin
