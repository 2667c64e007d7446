#include "session/session.h"

#include "search/chordtitle.h"
#include "search/ease.h"
#include "search/rules.h"

#include <utility>

namespace tavrin {

Session::Session(const Tables& tables, std::string_view tuningName, int capo)
    : m_tables(tables), m_tuningIndex(tables.tunings.find(tuningName).value_or(0)),
      m_instrument(tables.tunings[m_tuningIndex]), m_allowUnisons(unisonsByDefault(m_instrument))
{
    m_instrument.capo = capo;
}

SettingsReaction Session::chooseTuning(std::size_t index, bool liveResults)
{
    const int capo = m_instrument.capo;
    m_tuningIndex = index;
    m_instrument = m_tables.tunings[index];
    m_instrument.capo = capo;
    m_allowUnisons = unisonsByDefault(m_instrument);
    return changed(liveResults);
}

SettingsReaction Session::chooseUnisons(bool allow, bool liveResults)
{
    m_allowUnisons = allow;
    return changed(liveResults);
}

bool Session::hasStandardMuting() const
{
    return tavrin::hasStandardMuting(m_tables, m_instrument.stringCount());
}

SettingsReaction Session::chooseCapo(int capo, bool liveResults)
{
    m_instrument.capo = capo;
    return changed(liveResults);
}

SettingsReaction Session::settingsChanged(bool liveResults) { return changed(liveResults); }

// Once stale, the list stays so until the next search, even if the settings
// are changed back.
SettingsReaction Session::changed(bool liveResults)
{
    if (liveResults)
        return SettingsReaction::SearchNow;
    if (!m_lastSearch || m_stale)
        return SettingsReaction::Nothing;
    m_stale = true;
    return SettingsReaction::ShowStale;
}

SearchSettings Session::withInstrument(SearchSettings settings) const
{
    settings.instrument = m_instrument;
    settings.allowUnisons = m_allowUnisons;
    settings.standardMuting = settings.standardMuting && hasStandardMuting();
    return settings;
}

ChordSpelling Session::chordOf(const SearchSettings& settings,
                               std::optional<std::size_t> chosen) const
{
    return searchChord(settings.key, settings.toneSelected, m_tables.chords, chosen);
}

SearchResult Session::search(const SearchSettings& controls, std::optional<std::size_t> chosen,
                             bool easiestFirst)
{
    m_stale = false;
    const SearchSettings settings = withInstrument(controls);
    SearchResult result = runSearch(settings, m_tables.muting);
    ChordSpelling chord = chordOf(settings, chosen);
    std::string title = chordTitle(chord);
    m_lastSearch = MadeSearch{settings, std::move(chord), std::move(title)};
    if (easiestFirst && !result.stoppedAtLimit)
        sortByEase(result, settings.instrument);
    return result;
}

void Session::showFound(const Voicing& voicing)
{
    m_shown = ShownVoicing{voicing, foundInstrument(), m_lastSearch->chord};
}

} // namespace tavrin
