/*
 * Serves searches for one song at several capos from one capo-free search per setting. The first
 * request for a key and instrument without a capo runs that search and keeps it in m_made. Later
 * requests find it by equality and keep only the rows the actual neck can reach. A kept search
 * that stopped at its limit is not reused; the real settings are searched afresh.
 */
#include "song/sharedsearches.h"

#include <algorithm>

namespace tavrin {

namespace {

bool fitsNeck(const Voicing& voicing, int highestFret)
{
    return std::ranges::all_of(voicing.frets(),
                               [highestFret](std::int8_t fret) { return fret <= highestFret; });
}

} // namespace

SearchResult SharedSearches::search(const SearchSettings& settings, const MutingPatterns& patterns)
{
    SearchSettings atNut = settings;
    // The key is moved down by the capo and wrapped into 0..11, so a negative difference still
    // lands in range: key 2 with capo 3 gives (-1 % 12 + 12) % 12 = 11.
    atNut.key = ((settings.key - settings.instrument.capo) % 12 + 12) % 12;
    atNut.instrument.capo = 0;
    auto made = std::ranges::find_if(m_made, [&atNut](const auto& m) { return m.first == atNut; });
    if (made == m_made.end()) {
        m_made.emplace_back(atNut, runSearch(atNut, patterns));
        made = std::prev(m_made.end());
    }
    // A longer neck may find more than the limit where the capo's would not.
    if (made->second.stoppedAtLimit)
        return runSearch(settings, patterns);
    SearchResult cut;
    const int highest = settings.instrument.highestFret();
    // rows and texts are index-parallel, so each kept row takes its text at the same index.
    for (std::size_t r = 0; r < made->second.rows.size(); ++r)
        if (fitsNeck(made->second.rows[r], highest)) {
            cut.rows.push_back(made->second.rows[r]);
            cut.texts.push_back(made->second.texts[r]);
        }
    return cut;
}

} // namespace tavrin
