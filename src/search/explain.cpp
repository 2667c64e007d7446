/*
 * Judges a fret shape against the search rules without searching, and words why it is or is not
 * listed. checkShape places the shape in the window the search would try and builds a Combination
 * with each string's real tone and pitch. It then collects reasons in a fixed order: unselected
 * tones, window problems, then each rejecting rule. explainShape turns a passing check into a
 * verdict by finding the shape in a result list. Its second overload runs the search, and sorts it
 * by ease, only after the check passes.
 */
#include "search/explain.h"

#include "search/ease.h"

#include "search/rulereasons.h"
#include "search/rules.h"

#include <algorithm>
#include <bitset>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

std::string str(int n) { return std::to_string(n); }

std::string toneCaption(int tone) { return std::string(ToneCaptions[idx(tone)]); }

// "tone 5 is not selected", "tones 9 and 5 are not selected" and the like.
std::string tonesText(std::string_view what, const std::bitset<12>& tones, std::string_view one,
                      std::string_view many)
{
    std::vector<std::string> captions;
    for (int t = 0; t < ToneCountPerOctave; ++t)
        if (tones[idx(t)])
            captions.push_back(toneCaption(t));
    // Singular or plural follows the caption count alone, so the caller must pass a set with at
    // least one tone, as addUnselectedTones does.
    return std::string(what) + (captions.size() == 1 ? " " : "s ") + listText(captions) + " " +
           std::string(captions.size() == 1 ? one : many);
}

std::string spanCaption(int span) { return span == WideSpan ? "Wide (max 5)" : "Normal (max 4)"; }

struct FrettedRange {
    int lowest = 0; // 0 when no string is fretted
    int highest = 0;
    bool open = false; // some string is open
};

FrettedRange frettedRange(const Voicing& shape)
{
    FrettedRange range;
    for (int s = 1; s <= shape.stringCount(); ++s) {
        const int f = shape.at(s);
        range.open = range.open || f == 0;
        // Only frets above 0 widen the range; open strings are noted just above.
        if (f <= 0)
            continue;
        // Zero means nothing fretted yet, so the first fretted string sets lowest and later ones
        // lower it.
        range.lowest = range.lowest == 0 ? f : std::min(range.lowest, f);
        range.highest = std::max(range.highest, f);
    }
    return range;
}

// The shape in its window, each string with the tone it really sounds,
// selected or not, so the rules can still be asked about it.
Combination combinationOf(const Voicing& shape, const SearchSettings& settings, int windowStart)
{
    Combination c;
    c.windowStart = windowStart;
    c.windowSpan = settings.windowSpan;
    c.stringCount = shape.stringCount();
    c.byPitch = settings.instrument.isReEntrant();
    for (int s = 1; s <= c.stringCount; ++s) {
        const int f = shape.at(s);
        c.fretAt[idx(s)] = f;
        c.toneAt[idx(s)] = f == Muted ? Muted : settings.instrument.toneAt(settings.key, s, f);
        c.pitchAt[idx(s)] = f == Muted ? Muted : settings.instrument.noteAt(s, f);
    }
    return c;
}

void addUnselectedTones(const Combination& c, const SearchSettings& settings,
                        std::vector<std::string>& reasons)
{
    std::bitset<12> unselected;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] != Muted && !settings.toneSelected[idx(c.toneAt[idx(s)])])
            unselected.set(idx(c.toneAt[idx(s)]));
    if (unselected.any())
        reasons.push_back(tonesText("tone", unselected, "is not selected", "are not selected"));
}

// Where the search would try the shape, and why no window holds it.
int chooseWindow(const Voicing& shape, const SearchSettings& settings,
                 std::vector<std::string>& reasons)
{
    const FrettedRange range = frettedRange(shape);
    const int span = settings.windowSpan;
    // The window's top is the shape's highest fret, clamped at 0: highest 7 with span 4 starts at
    // 3, and highest 3 starts at 0.
    const int start = std::max(0, range.highest - span);
    if (range.highest > settings.instrument.highestFret())
        reasons.push_back("fret " + str(range.highest) + " is above the highest fret, " +
                          str(settings.instrument.highestFret()));
    // A spread too wide for the span is reported instead of the open-string problem. The
    // highest-fret check runs regardless of both.
    if (range.highest - range.lowest > span)
        reasons.push_back("frets " + str(range.lowest) + " to " + str(range.highest) +
                          " span more than " + spanCaption(span));
    else if (start > 0 && range.open && !settings.openAnywhere)
        reasons.push_back(
            "open strings with frets above the first window need Open strings in every window");
    return start;
}

} // namespace

ShapeCheck checkShape(const Voicing& shape, const SearchSettings& settings,
                      const MutingPatterns& patterns)
{
    ShapeCheck check;
    std::vector<std::string> windowReasons;
    // The window start is needed to build the Combination, but its reasons are held aside and
    // inserted after the tone reasons to keep the documented order.
    check.windowStart = chooseWindow(shape, settings, windowReasons);
    const Combination c = combinationOf(shape, settings, check.windowStart);
    addUnselectedTones(c, settings, check.reasons);
    check.reasons.insert(check.reasons.end(), windowReasons.begin(), windowReasons.end());
    // One RuleSet, built from the settings and patterns, serves every rule below.
    const RuleSet rules(settings, patterns);
    // Rules are asked in AllRules order, so their reasons appear in that order.
    for (const Rule rule : AllRules) {
        if (!rejects(rule, c, rules))
            continue;
        check.reasons.push_back(ruleReason(rule, c, settings));
        // With nothing sounding, what the later rules say is no news.
        if (rule == Rule::NoStringSounds)
            break;
    }
    return check;
}

std::string Explanation::verdictText() const
{
    switch (verdict) {
    case Verdict::Found:
        return "found at line " + str(line);
    case Verdict::StoppedAtLimit:
        return "passes every rule, but the search stops at the limit";
    case Verdict::NotFound:
        break;
    }
    return "not found";
}

Explanation explainShape(const Voicing& shape, const SearchSettings& settings,
                         const MutingPatterns& patterns, const SearchResult& listed)
{
    ShapeCheck check = checkShape(shape, settings, patterns);
    // A failing shape returns its reasons before any lookup.
    if (!check.passes())
        return {Verdict::NotFound, 0, std::move(check.reasons)};
    // At the limit, the verdict is given without looking for the shape among the rows.
    if (listed.stoppedAtLimit)
        return {Verdict::StoppedAtLimit, 0, {}};
    const auto row = std::ranges::find(listed.rows, shape);
    if (row == listed.rows.end())
        return {}; // `listed` is not the list of these settings
    return {Verdict::Found, static_cast<int>(row - listed.rows.begin()) + 1, {}};
}

Explanation explainShape(const Voicing& shape, const SearchSettings& settings,
                         const MutingPatterns& patterns, ShownOrder order)
{
    ShapeCheck check = checkShape(shape, settings, patterns);
    // A failing shape returns here, so no search runs for it.
    if (!check.passes())
        return {Verdict::NotFound, 0, std::move(check.reasons)};
    SearchResult listed = runSearch(settings, patterns);
    // Sorting before the lookup makes the reported line match the order the list is shown in.
    if (order == ShownOrder::EasiestFirst)
        sortByEase(listed, settings.instrument);
    return explainShape(shape, settings, patterns, listed);
}

} // namespace tavrin
