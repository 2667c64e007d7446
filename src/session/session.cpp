/*
 * Holds the window's guitar choice and its last search, and turns each menu change into a reaction
 * the window acts on. Every choose method edits m_guitar and then goes through changed(), which
 * decides between searching at once, marking the found list stale, or doing nothing. search()
 * clears staleness and stores the settings it read, instrument included, so showFound() and
 * foundInstrument() need a search to have been made first.
 */
#include "session/session.h"

#include "search/chordtitle.h"

#include <utility>

namespace tavrin {

Session::Session(const Tables& tables, const RememberedGuitar& remembered) : m_tables(tables)
{
    ResolvedGuitar resolved = resolveGuitar(remembered, tables.tunings);
    m_guitar = std::move(resolved.guitar);
    m_tuningIndex = resolved.tuningIndex;
}

SettingsReaction Session::chooseTuning(std::size_t index, bool liveResults)
{
    m_tuningIndex = index;
    // The tuning is taken from the tables by `index`, so the index must be within the tunings; it
    // is kept beside the guitar for tuningIndex().
    m_guitar = withTuning(std::move(m_guitar), m_tables.tunings[index]);
    return changed(liveResults);
}

SettingsReaction Session::chooseUnisons(bool allow, bool liveResults)
{
    m_guitar.unisons = allow;
    return changed(liveResults);
}

bool Session::hasStandardMuting() const
{
    return tavrin::hasStandardMuting(m_tables, m_guitar.instrument.stringCount());
}

SettingsReaction Session::chooseCapo(int capo, bool liveResults)
{
    m_guitar.instrument.capo = capo;
    return changed(liveResults);
}

SettingsReaction Session::settingsChanged(bool liveResults) { return changed(liveResults); }

// Once stale, the list stays so until the next search, even if the settings
// are changed back.
SettingsReaction Session::changed(bool liveResults)
{
    // Live results answer every change with a new search, so the list never goes stale.
    if (liveResults)
        return SettingsReaction::SearchNow;
    // With no search there is no list to mark, and a list already stale was reported once.
    if (!m_lastSearch || m_stale)
        return SettingsReaction::Nothing;
    m_stale = true;
    return SettingsReaction::ShowStale;
}

SearchSettings Session::withInstrument(SearchSettings settings) const
{
    // std::get expects settingsOnGuitar to return its SearchSettings alternative; any other
    // alternative throws std::bad_variant_access.
    return std::get<SearchSettings>(settingsOnGuitar(std::move(settings), m_guitar, m_tables));
}

ChordSpelling Session::chordOf(const SearchSettings& settings,
                               std::optional<std::size_t> chosen) const
{
    return searchChord(settings.key, settings.toneSelected, m_tables.chords, chosen);
}

SearchResult Session::search(const Choices& controls, FoundOrder order)
{
    m_stale = false;
    const SearchSettings settings = withInstrument(controls.settings);
    FoundList found = findVoicings(settings, controls.chord, m_tables, order);
    m_lastSearch = MadeSearch{settings, std::move(found.chord), std::move(found.title)};
    return std::move(found.result);
}

void Session::showFound(const Voicing& voicing)
{
    // m_lastSearch is read without a check, so this is only for a search already made; the board
    // keeps that search's instrument and chord whatever the menus choose later.
    m_shown = ShownVoicing{voicing, foundInstrument(), m_lastSearch->chord};
}

} // namespace tavrin
