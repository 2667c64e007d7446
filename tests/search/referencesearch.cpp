/*
 * A plain reference search. For each window it lists every string's choices, steps through them as
 * an odometer with string 1 changing fastest, and keeps each voicing that passesRules accepts.
 */
#include "referencesearch.h"

#include "search/notegrid.h"
#include "search/rules.h"

namespace tavrin::test {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// A mute, the open string, five frets of a wide window.
using Choices = std::array<int, WideSpan + 3>;

// String `s`'s choices in the window at `start`, the mute first; returns how
// many frets follow the mute.
int choicesOf(int s, int start, const SearchSettings& settings, const NoteGrid& grid,
              Choices& choices)
{
    int count = 0;
    // Slot 0 is always the mute and the open or fretted choices follow from slot 1, so the
    // returned count is the last valid slot.
    choices[0] = Muted;
    if (settings.openAnywhere && start > 0 && grid.at(0, s) != Muted)
        choices[idx(++count)] = 0;
    for (int f = start; f <= start + settings.windowSpan; ++f)
        if (grid.at(f, s) != Muted)
            choices[idx(++count)] = f;
    return count;
}

} // namespace

SearchResult referenceSearch(const SearchSettings& settings, const MutingPatterns& patterns,
                             int limit)
{
    const RuleSet rules(settings, patterns);
    const NoteGrid grid(settings);
    SearchResult result;
    const int highest = settings.instrument.highestFret();
    for (int start = 0; start + settings.windowSpan <= highest; ++start) {
        const int strings = settings.instrument.stringCount();
        // Indexed by string number, so slot 0 of each array is unused.
        std::array<Choices, MaxStringCount + 1> candidates{};
        std::array<int, MaxStringCount + 1> count{};
        for (int s = 1; s <= strings; ++s)
            count[idx(s)] = choicesOf(s, start, settings, grid, candidates[idx(s)]);
        std::array<int, MaxStringCount + 1> choice{};
        // The window is finished once the highest string's index runs past its last choice.
        while (choice[idx(strings)] <= count[idx(strings)]) {
            Voicing voicing(strings);
            for (int s = 1; s <= strings; ++s)
                voicing.set(s, candidates[idx(s)][idx(choice[idx(s)])]);
            if (passesRules(Combination::of(voicing, grid, start, settings.windowSpan), rules)) {
                result.rows.push_back(voicing);
                result.texts.emplace_back(voicing);
                // Going over the limit drops every row found so far and returns an empty result
                // marked as stopped at the limit.
                if (result.foundCount() > limit)
                    return SearchResult{{}, {}, true};
            }
            ++choice[1];
            // Carries from string 1 upward. The top string is never reset here, so its overflow
            // ends the while loop.
            for (std::size_t s = 1; s < idx(strings); ++s) {
                if (choice[s] > count[s]) {
                    choice[s] = 0;
                    ++choice[s + 1];
                }
            }
        }
    }
    return result;
}

} // namespace tavrin::test
