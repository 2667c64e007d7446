/*
 * Checks countFunnel against independent counts. Over random settings, its per-rule tallies must
 * add up to the combinations counted here, and its pass count must equal what runSearch finds with
 * no limit. Other cases pin the order of the rule labels, show that switched-off rules reject
 * nothing, and show that counting goes past the search's stopping limit.
 */
#include "search/funnel.h"

#include "search/notegrid.h"
#include "searchcases.h"

#include <gtest/gtest.h>

#include <climits>

namespace tavrin {
namespace {

// Combinations the search tries, counted as a product per window rather than
// one by one: a mute plus each sounding choice of each string.
std::int64_t combinationCount(const SearchSettings& settings)
{
    // Cells that hold Muted carry no selected tone, so only the other cells count as sounding
    // choices.
    const NoteGrid grid(settings);
    std::int64_t total = 0;
    // Windows start at the nut and move up one fret while the whole span still fits under the
    // highest fret. Each window adds the product of its strings' choice counts.
    for (int start = 0; start + settings.windowSpan <= settings.instrument.highestFret(); ++start) {
        std::int64_t product = 1;
        for (int s = 1; s <= GuitarStringCount; ++s) {
            // The mute is always one choice, so a string with no selected tone gives a factor of
            // 1, never 0.
            int choices = 1;
            // Only above the first window is the open string an extra choice, because the window
            // at 0 already holds fret 0.
            if (settings.openAnywhere && start > 0 && grid.at(0, s) != Muted)
                ++choices;
            for (int f = start; f <= start + settings.windowSpan; ++f)
                choices += grid.at(f, s) != Muted ? 1 : 0;
            product *= choices;
        }
        total += product;
    }
    return total;
}

TEST(CountFunnel, LabelsTheRulesInTheOrderTheyAreTried)
{
    std::string labels;
    for (const Rule rule : AllRules)
        labels += std::string(ruleLabel(rule)) + ";";
    EXPECT_EQ(labels, "unison;no string sounds;muting pattern;top fret;melody tone;bass tone;"
                      "melody string;essential tones;doubling;no minor 2nd on top;"
                      "no root above major 7th;no major 3rd above #9;no 7th above 13th;fingers;");
}

TEST(CountFunnel, AddsUpToEveryCombinationAndPassesWhatTheSearchFinds)
{
    const MutingPatterns& patterns = test::testPatterns();
    std::mt19937 rng(1516);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const SearchSettings settings = i % 3 == 0 ? test::randomSettingsAnyGuitar(rng, i % 2 == 1)
                                                   : test::randomSettings(rng, i % 2 == 1);
        const Funnel funnel = countFunnel(settings, patterns);
        EXPECT_EQ(funnel.total(), combinationCount(settings));
        // With INT_MAX the search runs to the end, so its found count can be compared with the
        // funnel's full pass count.
        EXPECT_EQ(funnel.pass, runSearch(settings, patterns, INT_MAX).foundCount());
    }
}

TEST(CountFunnel, ASwitchedOffRuleRejectsNothing)
{
    SearchSettings settings = test::openSettings({0, 4, 7});
    settings.toneEssential.reset();
    settings.windowSpan = WideSpan; // a normal window holds no unison in standard tuning
    const Funnel funnel = countFunnel(settings, test::testPatterns());
    for (const Rule rule :
         {Rule::MutingPattern, Rule::MelodyTone, Rule::BassTone, Rule::MelodyString,
          Rule::EssentialTones, Rule::Doubling, Rule::NoMin2Top, Rule::NoRootAboveMaj7,
          Rule::NoMaj3AboveSharp9, Rule::No7Above13}) {
        SCOPED_TRACE(std::string(ruleLabel(rule)));
        EXPECT_EQ(funnel.rejectedBy(rule), 0);
    }
    // Unison and Fingers are not switched off by these settings, so they must still reject
    // something; this shows the funnel counted at all.
    EXPECT_GT(funnel.rejectedBy(Rule::Unison), 0);
    EXPECT_GT(funnel.rejectedBy(Rule::Fingers), 0);
}

// The funnel counts past the limit where the search stops.
TEST(CountFunnel, CountsPassesBeyondTheLimit)
{
    SearchSettings settings = test::openSettings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    settings.toneEssential.reset();
    settings.windowSpan = WideSpan;
    const Funnel funnel = countFunnel(settings, test::testPatterns());
    // With all twelve tones selected and none essential, the normal search stops at its limit
    // while the funnel keeps counting.
    EXPECT_TRUE(runSearch(settings, test::testPatterns()).stoppedAtLimit);
    EXPECT_EQ(funnel.pass, runSearch(settings, test::testPatterns(), INT_MAX).foundCount());
    EXPECT_GT(funnel.pass, MaxVoicings);
}

} // namespace
} // namespace tavrin
