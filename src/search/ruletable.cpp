/*
 * Keeps one constant row per Rule, holding its labels, control captions, option names, an optional
 * settings switch and its test, and answers every rule query by indexing that array with the
 * rule's enum value. A compile-time check keeps the rows in Rule's order, which makes that
 * indexing correct. A rule is tried only when its switch is on and then rejects when its test says
 * so. firstRejectingRule unrolls the rows at compile time, trying them in order and stopping at
 * the first that rejects, and passesRules is true exactly when none does.
 */
#include "search/ruletable.h"

#include "search/rulereasons.h"

#include <utility>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Shared by the three interval filters; each row's order field names its upper and lower tone, so
// one test serves all of them.
bool rejectsToneOrder(const RuleRow& row, const Combination& c, const RuleSet& rules)
{
    // The slash bass string is set aside, so a bass written by a slash symbol never counts as the
    // lower tone; slashBassString gives 0 when there is none, and 0 is no string, so then nothing
    // is set aside.
    return !passesToneOrder(c, row.order.upper, row.order.lower,
                            slashBassString(c, rules.settings));
}

// A row names only what its rule has; GCC 12 would warn of every name left out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// clang-format off
constexpr RuleRow Rows[] = {
    {.rule = Rule::Unison, .funnelLabel = "unison",
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         // This row has no switch, so it is always tried. It rejects only when unisonsAllowed is
         // false (unisons off, or doubling off) and two sounding strings share a pitch.
         return !unisonsAllowed(rules.settings) && !passesUnisonRule(c);
     },
     .reason = unisonReason},
    {.rule = Rule::NoStringSounds, .funnelLabel = "no string sounds",
     .test = [](const RuleRow&, const Combination& c, const RuleSet&) { return soundMaskOf(c) == 0; },
     .reason = labelReason},
    {.rule = Rule::MutingPattern, .funnelLabel = "muting pattern",
     .control = RuleControl::OptionPair, .caption = "Muting Patterns",
     .onCaption = "Standard set", .offCaption = "Any pattern",
     .option = "--muting", .onValue = "standard", .offValue = "any",
     .reasonName = "Muting Patterns, Standard set", .switchedOn = &SearchSettings::standardMuting,
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         // Tried only with Standard set chosen, because of the row's switch; the mask of up to
         // eight strings stays within the table's 256 entries.
         return !rules.allowedPatterns[soundMaskOf(c)];
     },
     .reason = mutingReason},
    {.rule = Rule::TopFret, .funnelLabel = "top fret",
     .test = [](const RuleRow&, const Combination& c, const RuleSet&) { return !passesTopFretRule(c); },
     .reason = topFretReason},
    {.rule = Rule::MelodyTone, .funnelLabel = "melody tone",
     .control = RuleControl::Choice, .caption = "Mel. Note", .option = "--melody",
     .reasonName = "Mel. Note",
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         const int tone = rules.settings.melodyTone;
         // With every string muted, topString gives 0 and the unused slot 0 is read; in
         // firstRejectingRule the NoStringSounds row has already rejected such a combination.
         return tone != AnyTone && c.toneAt[idx(topString(c))] != tone;
     },
     .reason = melodyToneReason},
    {.rule = Rule::BassTone, .funnelLabel = "bass tone",
     .control = RuleControl::Choice, .caption = "Bass", .option = "--bass", .reasonName = "Bass",
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         const int tone = rules.settings.bassTone;
         // Same shape as the melody test, read at the bottom string.
         return tone != AnyTone && c.toneAt[idx(bottomString(c))] != tone;
     },
     .reason = bassToneReason},
    {.rule = Rule::MelodyString, .funnelLabel = "melody string",
     .control = RuleControl::Choice, .caption = "Melody String", .option = "--melody-string",
     .reasonName = "Melody String",
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         const int string = rules.settings.melodyString;
         // soundsMelody also accepts, by pitch, any string sounding the highest pitch.
         return string != AnyString && !soundsMelody(c, string);
     },
     .reason = melodyStringReason},
    {.rule = Rule::EssentialTones, .funnelLabel = "essential tones",
     .control = RuleControl::Choice, .caption = "Essnt. Tones", .option = "--essential",
     .test = [](const RuleRow&, const Combination& c, const RuleSet& rules) {
         // No switch field: passesEssential reads the essential tones from the settings itself.
         return !passesEssential(c, rules.settings);
     },
     .reason = essentialReason},
    {.rule = Rule::Doubling, .funnelLabel = "doubling",
     .control = RuleControl::OptionPair, .caption = "Doubling Tones",
     .onCaption = "Off", .offCaption = "On",
     .option = "--doubling", .onValue = "off", .offValue = "on",
     .reasonName = "Doubling Tones Off", .switchedOn = &SearchSettings::doublingOff,
     .test = [](const RuleRow&, const Combination& c, const RuleSet&) { return !passesDoubling(c); },
     .reason = doublingReason},
    {.rule = Rule::NoMin2Top, .funnelLabel = "no minor 2nd on top",
     .control = RuleControl::IntervalFilter, .caption = "No minor 2nd on top",
     .option = "min2-top", .reasonName = "No minor 2nd on top",
     .switchedOn = &SearchSettings::noMinorSecondOnTop,
     .test = [](const RuleRow&, const Combination& c, const RuleSet&) { return !passesNoMin2Top(c); },
     .reason = minorSecondReason},
    {.rule = Rule::NoRootAboveMaj7, .funnelLabel = "no root above major 7th",
     .control = RuleControl::IntervalFilter, .caption = "No root above major 7th",
     .option = "root-maj7", .reasonName = "No root above major 7th",
     .switchedOn = &SearchSettings::noRootAboveMajorSeventh, .order = {RootTone, MajorSeventhTone},
     .test = rejectsToneOrder, .reason = toneOrderReason},
    {.rule = Rule::NoMaj3AboveSharp9, .funnelLabel = "no major 3rd above #9",
     .control = RuleControl::IntervalFilter, .caption = "No major 3rd above #9",
     .option = "maj3-sharp9", .reasonName = "No major 3rd above #9",
     .switchedOn = &SearchSettings::noMajorThirdAboveSharpNinth, .order = {MajorThirdTone, MinorThirdTone},
     .test = rejectsToneOrder, .reason = toneOrderReason},
    {.rule = Rule::No7Above13, .funnelLabel = "no 7th above 13th",
     .control = RuleControl::IntervalFilter, .caption = "No 7th above 13th",
     .option = "7-13", .reasonName = "No 7th above 13th",
     .switchedOn = &SearchSettings::noSeventhAboveThirteenth, .order = {SeventhTone, ThirteenthTone},
     .test = rejectsToneOrder, .reason = toneOrderReason},
    {.rule = Rule::Fingers, .funnelLabel = "fingers",
     .test = [](const RuleRow&, const Combination& c, const RuleSet&) {
         // For example, four fretted frets on four strings with no barre pass, and a fifth fretted
         // fret needing its own finger rejects.
         return fingersNeeded(c) > MaxFingers;
     },
     .reason = fingersReason},
};
// clang-format on
#pragma GCC diagnostic pop

constexpr bool rowsFollowRuleOrder()
{
    // ruleRow indexes Rows by the enum value, so a missing or misplaced row would hand back
    // another rule's labels and test.
    if (std::size(Rows) != AllRules.size())
        return false;
    for (std::size_t i = 0; i < AllRules.size(); ++i)
        if (Rows[i].rule != AllRules[i])
            return false;
    return true;
}
// Whether each row has its test and reason is not a constant under the
// sanitizers; the table's tests call both for every row.
static_assert(rowsFollowRuleOrder(), "one row per rule, in Rule's order");

// Inlined where the rule is known at compile time, so the funnel's tries
// skip the call through the table.
[[gnu::always_inline]] inline bool rejectsInline(const RuleRow& row, const Combination& c,
                                                 const RuleSet& rules)
{
    // The switch is checked first, so a switched-off rule's test never runs and it rejects
    // nothing.
    return switchedOn(row, rules.settings) && row.test(row, c, rules);
}

// The rules tried one after the other, each with its row known at compile
// time.
template <std::size_t... I>
std::optional<Rule> firstOf(const Combination& c, const RuleSet& rules, std::index_sequence<I...>)
{
    // The fold over || stops at the first row that rejects, after the comma expression has stored
    // its rule; the later rows are never tried.
    std::optional<Rule> first;
    (void)((rejectsInline(Rows[I], c, rules) && (first = Rows[I].rule, true)) || ...);
    // Empty when every row passed.
    return first;
}

} // namespace

std::span<const RuleRow> ruleTable() { return Rows; }

// Correct only because the static_assert keeps row i for Rule i.
const RuleRow& ruleRow(Rule rule) { return Rows[idx(static_cast<int>(rule))]; }

bool switchedOn(const RuleRow& row, const SearchSettings& settings)
{
    // A null member pointer means the rule is always tried; otherwise the named flag, such as
    // doublingOff, decides.
    return !row.switchedOn || settings.*row.switchedOn;
}

std::string_view ruleLabel(Rule rule) { return ruleRow(rule).funnelLabel; }

bool rejects(Rule rule, const Combination& c, const RuleSet& rules)
{
    return rejectsInline(ruleRow(rule), c, rules);
}

std::optional<Rule> firstRejectingRule(const Combination& c, const RuleSet& rules)
{
    // The index sequence 0..RuleCount-1 gives one inlined try per row, in table order.
    return firstOf(c, rules, std::make_index_sequence<RuleCount>());
}

bool passesRules(const Combination& c, const RuleSet& rules)
{
    // An empty optional means no rule rejects, so the combination is listed.
    return !firstRejectingRule(c, rules);
}

} // namespace tavrin
