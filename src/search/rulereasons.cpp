/*
 * Builds the sentence that explains why a rule rejected a combination. ruleReason finds the rule's
 * row in the rule table and calls the reason function stored there; each reason function
 * recomputes the offending detail from the Combination with the same helpers the rules use
 * (topString, bottomString, minorSecondBelowTop, the tone-order lookups, fingersNeeded), so its
 * wording matches what the rule actually tested. The texts assume the rule did reject:
 * unisonReason, for one, returns an empty string when no pair is found. listText and stringsText
 * join names and string numbers into readable lists.
 */
#include "search/rulereasons.h"

#include "search/melodystring.h"
#include "search/spelling.h"

#include <array>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }
std::string str(int n) { return std::to_string(n); }
// The tone must be a valid index into ToneCaptions, so a Muted tone cannot be passed here.
std::string caption(int tone) { return std::string(ToneCaptions[idx(tone)]); }

// Picks singular or plural to match the count: {3, 6} gives "strings 3 and 6".
std::string stringsText(const std::vector<int>& strings)
{
    std::vector<std::string> numbers;
    for (const int s : strings)
        numbers.push_back(str(s));
    return (strings.size() == 1 ? "string " : "strings ") + listText(numbers);
}

} // namespace

// Reports the first pair in string order that shares a pitch, the same clash passesUnisonRule
// finds.
std::string unisonReason(const RuleRow&, const Combination& c, const SearchSettings&)
{
    for (int s = 1; s <= c.stringCount; ++s)
        for (int lower = s + 1; lower <= c.stringCount; ++lower)
            if (c.pitchAt[idx(s)] != Muted && c.pitchAt[idx(s)] == c.pitchAt[idx(lower)])
                return "strings " + str(s) + " and " + str(lower) + " sound the same pitch";
    return {};
}

std::string labelReason(const RuleRow& row, const Combination&, const SearchSettings&)
{
    return std::string(row.funnelLabel);
}

// The pattern as a shape writes it, string 6 first: "x x o o o o".
std::string mutingReason(const RuleRow& row, const Combination& c, const SearchSettings&)
{
    // Runs from the highest-numbered string down to 1, the character order the muting patterns
    // use; strings 6 and 5 muted on six strings give "x x o o o o".
    std::string pattern;
    for (int s = c.stringCount; s >= 1; --s)
        pattern += std::string(c.fretAt[idx(s)] == Muted ? "x" : "o") + (s > 1 ? " " : "");
    return std::string(row.reasonName) + ": " + pattern + " is not in it";
}

std::string topFretReason(const RuleRow&, const Combination&, const SearchSettings&)
{
    return "a window above the nut needs a string on its top fret";
}

std::string melodyToneReason(const RuleRow& row, const Combination& c,
                             const SearchSettings& settings)
{
    // The top string comes from topString, so on a re-entrant instrument it is the highest by
    // pitch rather than string 1.
    return std::string(row.reasonName) + " " + caption(settings.melodyTone) +
           ": the highest sounding string plays " + caption(c.toneAt[idx(topString(c))]);
}

std::string bassToneReason(const RuleRow& row, const Combination& c, const SearchSettings& settings)
{
    return std::string(row.reasonName) + " " + caption(settings.bassTone) +
           ": the lowest sounding string plays " + caption(c.toneAt[idx(bottomString(c))]);
}

// Named as the window's button names it.
std::string melodyStringReason(const RuleRow& row, const Combination& c,
                               const SearchSettings& settings)
{
    const int string = settings.melodyString;
    // The caption is the open note of the asked string, or "Any", matching the window's buttons.
    const std::string caption = melodyStringCaption(settings.instrument, string);
    return std::string(row.reasonName) + " " + caption + ": the highest sounding string is " +
           str(topString(c)) + ", not " + str(string);
}

std::string essentialReason(const RuleRow&, const Combination& c, const SearchSettings& settings)
{
    // Collects, in tone order, every essential tone that no string plays, so the sentence lists
    // all of them rather than only the first.
    std::vector<std::string> missing;
    for (int t = 0; t < ToneCountPerOctave; ++t) {
        bool sounds = false;
        for (int s = 1; s <= c.stringCount; ++s)
            sounds = sounds || c.toneAt[idx(s)] == t;
        if (settings.toneEssential[idx(t)] && !sounds)
            missing.push_back(caption(t));
    }
    return missing.size() == 1 ? "essential tone " + missing[0] + " does not sound"
                               : "essential tones " + listText(missing) + " do not sound";
}

std::string doublingReason(const RuleRow& row, const Combination& c, const SearchSettings&)
{
    // Each tone played on more than one string is named by the pitch class of the last such string
    // and listed with its strings; the entries are joined by "; ".
    std::vector<std::string> doubled;
    for (int t = 0; t < ToneCountPerOctave; ++t) {
        std::vector<int> strings;
        int pitchClass = 0;
        for (int s = 1; s <= c.stringCount; ++s)
            if (c.toneAt[idx(s)] == t) {
                strings.push_back(s);
                pitchClass = c.pitchAt[idx(s)] % ToneCountPerOctave;
            }
        if (strings.size() > 1)
            doubled.push_back(std::string(chordKeyName(pitchClass)) + " sounds on " +
                              stringsText(strings));
    }
    std::string text = std::string(row.reasonName) + ": ";
    for (std::size_t i = 0; i < doubled.size(); ++i)
        text += (i > 0 ? "; " : "") + doubled[i];
    return text;
}

std::string minorSecondReason(const RuleRow& row, const Combination& c, const SearchSettings&)
{
    return std::string(row.reasonName) + ": string " + str(minorSecondBelowTop(c)) +
           " sounds a semitone below string " + str(topString(c));
}

// "No root above major 7th: Root on string 2 is above maj 7 on string 4".
std::string toneOrderReason(const RuleRow& row, const Combination& c,
                            const SearchSettings& settings)
{
    // Mirrors passesToneOrder, passing over the slash bass string, so the two strings named are
    // the ones the rule compared.
    const auto [upperTone, lowerTone] = row.order;
    const int upper = highestStringSounding(c, upperTone);
    const int lower = lowestStringSoundingBut(c, lowerTone, slashBassString(c, settings));
    return std::string(row.reasonName) + ": " + caption(upperTone) + " on string " + str(upper) +
           " is above " + caption(lowerTone) + " on string " + str(lower);
}

std::string fingersReason(const RuleRow&, const Combination& c, const SearchSettings&)
{
    return "needs " + str(fingersNeeded(c)) + " fingers";
}

// Comma before every item except the last, which gets " and ": three items give "a, b and c"; an
// empty list gives an empty string.
std::string listText(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string ruleReason(Rule rule, const Combination& c, const SearchSettings& settings)
{
    // The row stores the reason function, so adding a rule means adding its row and its reason
    // function, not editing this function.
    const RuleRow& row = ruleRow(rule);
    return row.reason(row, c, settings);
}

} // namespace tavrin
