#include "referencesearch.h"

#include "search/notegrid.h"
#include "search/rules.h"

namespace tavrin::test {

SearchResult referenceSearch(const SearchSettings& settings, const MutingPatterns& patterns)
{
    const RuleSet rules(settings, patterns);
    const NoteGrid grid(settings);
    SearchResult result;
    for (int start = 0; start + settings.windowSpan <= FretCount; ++start) {
        std::array<std::array<int, 6>, 7> candidates{};
        std::array<int, 7> count{};
        for (int s = 1; s <= StringCount; ++s) {
            candidates[static_cast<std::size_t>(s)][0] = Muted;
            for (int f = start; f <= start + settings.windowSpan; ++f)
                if (grid.at(f, s) != Muted)
                    candidates[static_cast<std::size_t>(s)]
                              [static_cast<std::size_t>(++count[static_cast<std::size_t>(s)])] = f;
        }
        std::array<int, 7> choice{};
        while (choice[6] <= count[6]) {
            Voicing voicing;
            for (int s = 1; s <= StringCount; ++s)
                voicing.set(s, candidates[static_cast<std::size_t>(s)][static_cast<std::size_t>(
                                   choice[static_cast<std::size_t>(s)])]);
            if (passesRules(Combination::of(voicing, grid, start, settings.windowSpan), rules)) {
                result.rows.push_back(voicing);
                result.texts.emplace_back(voicing);
                if (result.foundCount() > MaxVoicings)
                    return SearchResult{{}, {}, true};
            }
            ++choice[1];
            for (std::size_t s = 1; s <= 5; ++s) {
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
