// The rules written plainly from their definitions (plainrules.h) against the
// search, each rule of the production code, and the funnel, on random tunings
// of four to eight strings, re-entrant ones among them.

#include "search/funnel.h"
#include "search/notegrid.h"
#include "search/search.h"

#include "plainrules.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace tavrin {
namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Strings falling a third to a fifth from string 1, now and then a unison,
// all from B0 to C6; a re-entrant one has a string raised over the one
// numbered below it.
Instrument randomTuning(std::mt19937& rng, int strings, bool reEntrant)
{
    Instrument instrument;
    instrument.name = "random";
    instrument.openNames.assign(idx(strings), "C");
    std::vector<int> fall{0};
    for (int s = 1; s < strings; ++s)
        fall.push_back(fall.back() + (rng() % 6 == 0 ? 0 : 3 + static_cast<int>(rng() % 5)));
    constexpr int B0 = 23;
    constexpr int HighestString1 = 72; // room to raise a string an octave below C6
    const auto room = static_cast<unsigned>(HighestString1 - B0 - fall.back() + 1);
    const int string1 = B0 + fall.back() + static_cast<int>(rng() % room);
    instrument.openNotes.clear();
    for (const int below : fall)
        instrument.openNotes.push_back(string1 - below);
    if (reEntrant) {
        const auto raised = 1 + rng() % idx(strings - 1);
        instrument.openNotes[raised] =
            instrument.openNotes[raised - 1] + 1 + static_cast<int>(rng() % 12);
    }
    instrument.capo = rng() % 3 == 0 ? static_cast<int>(rng() % (MaxCapo + 1)) : 0;
    instrument.neckFrets =
        MinNeckFrets + static_cast<int>(rng() % (MaxNeckFrets - MinNeckFrets + 1));
    return instrument;
}

// Two to five tones, often a pair an interval filter reads or a semitone.
SearchSettings randomSettings(std::mt19937& rng, const Instrument& instrument)
{
    const auto chance = [&rng](unsigned outOf) { return rng() % outOf == 0; };
    SearchSettings s;
    s.instrument = instrument;
    s.key = static_cast<int>(rng() % 12);
    constexpr std::array<std::array<int, 2>, 4> Pairs{{{0, 11}, {3, 4}, {9, 10}, {6, 7}}};
    if (!chance(3))
        for (const int tone : Pairs[rng() % Pairs.size()])
            s.toneSelected.set(idx(tone));
    for (int extra = 2 + static_cast<int>(rng() % 3); extra > 0; --extra)
        s.toneSelected.set(rng() % 12);
    std::vector<int> selected;
    for (int t = 0; t < 12; ++t)
        if (s.toneSelected[idx(t)]) {
            selected.push_back(t);
            s.toneEssential[idx(t)] = chance(3);
        }
    const auto someTone = [&] { return selected[rng() % selected.size()]; };
    s.melodyTone = chance(4) ? someTone() : AnyTone;
    s.bassTone = chance(4) ? someTone() : AnyTone;
    s.melodyString = chance(4) ? static_cast<int>(1 + rng() % 4) : AnyString;
    s.windowSpan = chance(2) ? WideSpan : NormalSpan;
    s.doublingOff = chance(2);
    s.allowUnisons = chance(2);
    s.standardMuting = chance(2);
    s.openAnywhere = chance(3);
    s.noMinorSecondOnTop = !chance(4);
    s.noRootAboveMajorSeventh = !chance(4);
    s.noMajorThirdAboveSharpNinth = !chance(4);
    s.noSeventhAboveThirteenth = !chance(4);
    s.slashBass = chance(2);
    return s;
}

// Patterns of every length, most of them the tuning's, one that can never
// match (a character other than 'o' and '.').
MutingPatterns randomPatterns(std::mt19937& rng, int strings)
{
    MutingPatterns patterns;
    for (int i = 0; i < 14; ++i) {
        const int length = i < 12 ? strings : 4 + static_cast<int>(rng() % 5);
        std::string pattern;
        for (int s = 0; s < length; ++s)
            pattern += rng() % 3 == 0 ? '.' : 'o';
        patterns.push_back(pattern);
    }
    patterns.back().back() = 'x';
    return patterns;
}

std::string describe(const Voicing& voicing, int windowStart, const SearchSettings& s)
{
    std::string text = "voicing " + VoicingText(voicing).str() + "in the window at " +
                       std::to_string(windowStart) + ", open notes";
    for (const int note : s.instrument.openNotes)
        text += " " + std::to_string(note);
    return text + ", capo " + std::to_string(s.instrument.capo);
}

// What one random case saw: how often each rule rejected, by itself.
struct Tally {
    std::array<long long, RuleCount> rejections{};
    long long combinations = 0;
};

// Every combination of the case judged by the plain rules and by the
// production rules one by one; the search's list and the funnel follow.
void compareCase(const SearchSettings& settings, const MutingPatterns& patterns, Tally& tally)
{
    const RuleSet rules(settings, patterns);
    const NoteGrid grid(settings);
    std::vector<Voicing> listed;
    Funnel expected;
    bool agreed = true;
    test::forEachCombination(settings, [&](const Voicing& voicing, int windowStart) {
        const test::RuleBits plain =
            test::plainRejections(voicing, windowStart, settings, patterns);
        const Combination c = Combination::of(voicing, grid, windowStart, settings.windowSpan);
        ++tally.combinations;
        for (const Rule rule : AllRules) {
            const std::size_t r = idx(static_cast<int>(rule));
            tally.rejections[r] += plain[r] ? 1 : 0;
            if (agreed && rejects(rule, c, rules) != plain[r]) {
                ADD_FAILURE() << "rule '" << ruleLabel(rule) << "' "
                              << (plain[r] ? "passes " : "rejects ")
                              << describe(voicing, windowStart, settings);
                agreed = false;
            }
        }
        if (plain.none())
            listed.push_back(voicing);
        for (const Rule rule : AllRules)
            if (plain[idx(static_cast<int>(rule))]) {
                ++expected.rejected[idx(static_cast<int>(rule))];
                return;
            }
        ++expected.pass;
    });
    if (!agreed)
        return;
    const SearchResult found = runSearch(settings, patterns);
    ASSERT_EQ(found.stoppedAtLimit, listed.size() > static_cast<std::size_t>(MaxVoicings));
    if (!found.stoppedAtLimit) {
        EXPECT_EQ(found.rows, listed);
    }
    const Funnel funnel = countFunnel(settings, patterns);
    EXPECT_EQ(funnel.rejected, expected.rejected);
    EXPECT_EQ(funnel.pass, expected.pass);
}

TEST(PlainRules, AgreeWithTheSearchAndEachRuleOnRandomTunings)
{
    std::mt19937 rng(32);
    // Bounded so that a case of eight strings and many tones is skipped, not
    // tried for minutes.
    constexpr long long MostCombinations = 40'000;
    std::array<Tally, 2> tallies; // [re-entrant]
    int cases = 0;
    while (cases < 240) {
        const int strings = 4 + cases % 5;
        const bool reEntrant = cases % 2 == 1;
        const Instrument tuning = randomTuning(rng, strings, reEntrant);
        const SearchSettings settings = randomSettings(rng, tuning);
        if (test::combinationCount(settings) > MostCombinations)
            continue;
        ASSERT_EQ(tuning.isReEntrant(), reEntrant);
        SCOPED_TRACE("case " + std::to_string(cases));
        compareCase(settings, randomPatterns(rng, strings), tallies[reEntrant ? 1 : 0]);
        if (HasFailure())
            return;
        ++cases;
    }
    // Every rule had something to reject in both kinds of tuning.
    for (const bool reEntrant : {false, true})
        for (const Rule rule : AllRules)
            EXPECT_GT(tallies[reEntrant ? 1 : 0].rejections[idx(static_cast<int>(rule))], 0)
                << ruleLabel(rule) << (reEntrant ? ", re-entrant" : "");
}

} // namespace
} // namespace tavrin
