/*
 * Runs a search, optionally reorders its result by ease on the searched instrument, then derives
 * the spelling of the searched tones and that chord's title.
 */
#include "session/foundlist.h"

#include "search/chordtitle.h"
#include "search/ease.h"

#include <utility>

namespace tavrin {

FoundList findVoicings(const SearchSettings& settings, std::optional<std::size_t> chosen,
                       const Tables& tables, FoundOrder order)
{
    FoundList found{runSearch(settings, tables.muting), {}, {}};
    // Search order leaves the result as runSearch returned it.
    if (order == FoundOrder::EasiestFirst)
        sortByEase(found.result, settings.instrument);
    found.chord = searchChord(settings.key, settings.toneSelected, tables.chords, chosen);
    found.title = chordTitle(found.chord);
    return found;
}

} // namespace tavrin
