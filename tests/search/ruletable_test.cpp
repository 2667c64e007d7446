/*
 * Checks each row of ruleTable() against a hand-picked shape that its rule rejects. The rule must
 * be the first to reject the shape, the full funnel count must charge rejections to it, and
 * ruleReason must explain it starting with the row's reasonName. Every case starts from all twelve
 * tones selected, none essential and a wide window, then applies the shape's own change, which
 * turns on the one setting its rule needs. A second test turns each row's switch back off and
 * expects no rejection. A third checks that no two rows share a label, option or switch, and that
 * a switchable control has a caption and an option.
 */
#include "search/ruletable.h"

#include "search/funnel.h"
#include "search/notegrid.h"
#include "search/rulereasons.h"
#include "search/shape.h"
#include "searchcases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace tavrin {
namespace {

// A shape, in the window it is tried in, that its rule is the first to
// reject once the change is made to settings where nothing else rejects.
struct RejectedShape {
    // The rule that must come out of firstRejectingRule for this shape.
    Rule rule;
    // Voicing text read by parseShape with the settings' instrument.
    const char* shape;
    // Passed to Combination::of as the window the shape is tried in.
    int windowStart;
    // Applied after the base settings; an empty lambda marks a rule that rejects the shape with no
    // setting turned on.
    std::function<void(SearchSettings&)> change;
};

// Looked up by rule, so each rule in ruleTable() needs an entry here or the tests fail. For
// example "x x x x x x" sounds no string, and "x 3 2 0 1 0" serves several rules, each with its
// own setting.
const RejectedShape RejectedShapes[] = {
    {Rule::Unison, "5 0 x x x x", 1, [](SearchSettings&) {}},
    {Rule::NoStringSounds, "x x x x x x", 0, [](SearchSettings&) {}},
    {Rule::MutingPattern, "x 3 x 0 1 0", 0, [](SearchSettings& s) { s.standardMuting = true; }},
    {Rule::TopFret, "x 3 2 0 1 0", 1, [](SearchSettings&) {}},
    {Rule::MelodyTone, "x 3 2 0 1 0", 0, [](SearchSettings& s) { s.melodyTone = 7; }},
    {Rule::BassTone, "x 3 2 0 1 0", 0, [](SearchSettings& s) { s.bassTone = 4; }},
    {Rule::MelodyString, "x 3 2 0 1 0", 0, [](SearchSettings& s) { s.melodyString = 2; }},
    {Rule::EssentialTones, "x 3 2 0 1 0", 0, [](SearchSettings& s) { s.toneEssential.set(1); }},
    {Rule::Doubling, "x 3 2 0 1 0", 0, [](SearchSettings& s) { s.doublingOff = true; }},
    {Rule::NoMin2Top, "x x x x 5 1", 1, [](SearchSettings& s) { s.noMinorSecondOnTop = true; }},
    {Rule::NoRootAboveMaj7, "x 2 x x 1 x", 0,
     [](SearchSettings& s) { s.noRootAboveMajorSeventh = true; }},
    {Rule::NoMaj3AboveSharp9, "x 6 x x 5 x", 2,
     [](SearchSettings& s) { s.noMajorThirdAboveSharpNinth = true; }},
    {Rule::No7Above13, "x 0 x x x 6", 2,
     [](SearchSettings& s) { s.noSeventhAboveThirteenth = true; }},
    {Rule::Fingers, "x 2 1 3 4 2", 0, [](SearchSettings&) {}},
};

const RejectedShape& rejectedShapeOf(Rule rule)
{
    // Projects each entry onto its rule member, so Rule values are compared directly.
    const auto found = std::ranges::find(RejectedShapes, rule, &RejectedShape::rule);
    if (found == std::end(RejectedShapes))
        ADD_FAILURE() << "no shape for the rule " << ruleLabel(rule);
    // On a miss the failure is already recorded; returning the first entry keeps the reference
    // valid so the caller's checks still run and fail.
    return found == std::end(RejectedShapes) ? RejectedShapes[0] : *found;
}

// Every tone selected and none essential, each rule with a switch off, a
// wide window.
SearchSettings settingsFor(const RejectedShape& rejected)
{
    SearchSettings s = test::openSettings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // openSettings makes every selected tone essential; clearing them means EssentialTones rejects
    // only when a change sets one, as its entry does for tone 1.
    s.toneEssential.reset();
    s.windowSpan = WideSpan;
    // Applied last, so the change overrides the base values above.
    rejected.change(s);
    return s;
}

Combination combinationOf(const RejectedShape& rejected, const SearchSettings& settings)
{
    const ShapeParse parsed = parseShape(rejected.shape, settings.instrument);
    // A shape that fails to parse is reported here, and the empty Voicing below still lets a
    // Combination be built.
    EXPECT_TRUE(parsed.shape) << parsed.error;
    return Combination::of(parsed.shape.value_or(Voicing{}), NoteGrid(settings),
                           rejected.windowStart, settings.windowSpan);
}

TEST(RuleTable, EachRuleIsTriedCountedAndExplainedByItsRow)
{
    for (const RuleRow& row : ruleTable()) {
        SCOPED_TRACE(std::string(row.funnelLabel));
        const RejectedShape& rejected = rejectedShapeOf(row.rule);
        const SearchSettings settings = settingsFor(rejected);
        const Combination c = combinationOf(rejected, settings);

        // Every rule ordered before this one must pass the shape, so this checks the table's order
        // as well as the rule itself.
        EXPECT_EQ(firstRejectingRule(c, RuleSet(settings, test::testPatterns())), row.rule);
        // Counts over the whole search with the same settings, so at least one combination must be
        // charged to this rule rather than to an earlier one.
        EXPECT_GT(countFunnel(settings, test::testPatterns()).rejectedBy(row.rule), 0);
        const std::string reason = ruleReason(row.rule, c, settings);
        EXPECT_FALSE(reason.empty());
        EXPECT_TRUE(reason.starts_with(row.reasonName)) << reason;
    }
}

TEST(RuleTable, ARuleSwitchedOffByItsSettingRejectsNothing)
{
    for (const RuleRow& row : ruleTable()) {
        // A null member pointer marks a rule with no setting to turn off.
        if (!row.switchedOn)
            continue;
        SCOPED_TRACE(std::string(row.funnelLabel));
        SearchSettings settings = settingsFor(rejectedShapeOf(row.rule));
        // Turns off the row's own switch, even where the shape's change has just turned it on.
        settings.*row.switchedOn = false;
        const Combination c = combinationOf(rejectedShapeOf(row.rule), settings);

        EXPECT_FALSE(rejects(row.rule, c, RuleSet(settings, test::testPatterns())));
        EXPECT_EQ(countFunnel(settings, test::testPatterns()).rejectedBy(row.rule), 0);
    }
}

TEST(RuleTable, NoTwoRulesShareANameOrASetting)
{
    std::set<std::string_view> labels;
    std::set<std::string_view> options;
    // A vector, because pointers to members compare only for equality and cannot order a std::set.
    std::vector<bool SearchSettings::*> switches;
    for (const RuleRow& row : ruleTable()) {
        SCOPED_TRACE(std::string(row.funnelLabel));
        EXPECT_TRUE(labels.insert(row.funnelLabel).second);
        // Rules without an option all share the empty string, so only non-empty options must be
        // unique.
        if (!row.option.empty()) {
            EXPECT_TRUE(options.insert(row.option).second);
        }
        if (row.switchedOn) {
            EXPECT_EQ(std::ranges::count(switches, row.switchedOn), 0);
            switches.push_back(row.switchedOn);
        }
        // A control the player can switch has a caption and a name on the
        // command line.
        EXPECT_EQ(row.control == RuleControl::None, row.caption.empty());
        EXPECT_EQ(row.control == RuleControl::None, row.option.empty());
    }
}

} // namespace
} // namespace tavrin
