/*
 * Explains why settings find no voicing by searching again with restrictions switched off. Each of
 * the eight restrictions that is on is switched off alone in a fresh copy of the settings, and the
 * names of those that let a voicing through are the answer. When none does alone, every
 * restriction that is on is switched off together in one copy and tried once. The message falls
 * back to the chord's essential tones when even that finds nothing.
 */
#include "progression/narrowing.h"

#include "search/search.h"

#include <array>
#include <vector>

namespace tavrin {

namespace {

// The name is the words the message shows; isOn tests the setting and switchOff sets it to the
// value that lets more voicings through.
struct Restriction {
    const char* name;
    bool (*isOn)(const SearchSettings&);
    void (*switchOff)(SearchSettings&);
};

// Names appear in the message in this order.
const std::array<Restriction, 8> Restrictions{{
    {"the melody string", [](const SearchSettings& s) { return s.melodyString != AnyString; },
     [](SearchSettings& s) { s.melodyString = AnyString; }},
    {"a span of four frets", [](const SearchSettings& s) { return s.windowSpan == NormalSpan; },
     [](SearchSettings& s) { s.windowSpan = WideSpan; }},
    {"doubling off", [](const SearchSettings& s) { return s.doublingOff; },
     [](SearchSettings& s) { s.doublingOff = false; }},
    {"standard muting", [](const SearchSettings& s) { return s.standardMuting; },
     [](SearchSettings& s) { s.standardMuting = false; }},
    {"no minor 2nd on top", [](const SearchSettings& s) { return s.noMinorSecondOnTop; },
     [](SearchSettings& s) { s.noMinorSecondOnTop = false; }},
    {"no root above major 7th", [](const SearchSettings& s) { return s.noRootAboveMajorSeventh; },
     [](SearchSettings& s) { s.noRootAboveMajorSeventh = false; }},
    {"no major 3rd above #9", [](const SearchSettings& s) { return s.noMajorThirdAboveSharpNinth; },
     [](SearchSettings& s) { s.noMajorThirdAboveSharpNinth = false; }},
    {"no 7th above 13th", [](const SearchSettings& s) { return s.noSeventhAboveThirteenth; },
     [](SearchSettings& s) { s.noSeventhAboveThirteenth = false; }},
}};

bool findsAny(const SearchSettings& settings, const MutingPatterns& patterns)
{
    // Stopping at the limit of 1 counts as finding a voicing, as does any row found.
    const SearchResult result = runSearch(settings, patterns, 1);
    return result.stoppedAtLimit || result.foundCount() > 0;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    // The first name gets no separator, so {"a", "b"} gives "a, b".
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

std::string narrowingSettings(const SearchSettings& settings, const MutingPatterns& patterns)
{
    std::vector<std::string> alone;
    std::vector<std::string> on;
    // Collects every switch-off so far, so after the loop it has all restrictions that were on
    // switched off at once.
    SearchSettings none = settings;
    for (const Restriction& restriction : Restrictions) {
        if (!restriction.isOn(settings))
            continue;
        on.emplace_back(restriction.name);
        // Starts from the given settings each time, so only this one restriction is off.
        SearchSettings relaxed = settings;
        restriction.switchOff(relaxed);
        if (findsAny(relaxed, patterns))
            alone.emplace_back(restriction.name);
        restriction.switchOff(none);
    }
    if (!alone.empty())
        return joined(alone);
    // With nothing switched on, `none` equals the settings, so no search is run.
    if (!on.empty() && findsAny(none, patterns))
        return joined(on);
    return "its essential tones";
}

} // namespace tavrin
