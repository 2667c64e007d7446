#pragma once

// The value types the front ends show come with this header.
#include "data/tables.h"
#include "search/melodystring.h"
#include "search/search.h"
#include "search/settings.h"
#include "search/spelling.h"
#include "session/choices.h"
#include "session/foundlist.h"
#include "session/guitarchoice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// A search as it was made: the settings (with the instrument) it read and
// the chord its tones make. What it found is drawn, exported and played for
// this instrument, whatever the menus have chosen since.
struct MadeSearch {
    SearchSettings settings;
    ChordSpelling chord;
    std::string title; // chordTitle(chord)
};

// A found voicing on the board, with the instrument and chord it was found for.
struct ShownVoicing {
    Voicing voicing;
    Instrument instrument;
    ChordSpelling chord;
};

// What the window does once a setting a search reads has changed.
enum class SettingsReaction {
    Nothing,   // no search to make stale yet, or already stale
    SearchNow, // live results: answer the new settings
    ShowStale, // the found list no longer answers the settings
};

// The state behind the window, without widgets: the guitar the menus chose,
// the last search with what it was made for, the voicing the board shows and
// whether the found list still answers the settings.
class Session {
public:
    // The remembered guitar, as resolveGuitar() finds it in the tunings.
    Session(const Tables& tables, const RememberedGuitar& remembered);

    // The guitar chosen in the menus, with its unison choice and hand: the
    // window's one copy of it.
    const GuitarChoice& guitar() const { return m_guitar; }
    // Its tuning, capo and open strings.
    const Instrument& instrument() const { return m_guitar.instrument; }
    // Where that tuning is in the tables' tunings.
    std::size_t tuningIndex() const { return m_tuningIndex; }

    // A tuning choice keeps the capo; a capo choice keeps the tuning. Either
    // is a change of what a search reads. A tuning choice allows unisons
    // when the tuning is re-entrant, and forbids them otherwise.
    SettingsReaction chooseTuning(std::size_t index, bool liveResults);
    SettingsReaction chooseCapo(int capo, bool liveResults);
    // Whether, with doubling on, two strings may sound one pitch: the
    // tuning's default until the player chooses.
    bool allowUnisons() const { return allowsUnisons(m_guitar); }
    SettingsReaction chooseUnisons(bool allow, bool liveResults);
    // The hand only changes how voicings are drawn, never what is found.
    void chooseHand(bool leftHanded) { m_guitar.leftHanded = leftHanded; }
    // Whether the guitar's string count has a standard set of muting
    // patterns; without one, every search takes any pattern.
    bool hasStandardMuting() const;
    // Any other setting changed, from the controls or a menu.
    SettingsReaction settingsChanged(bool liveResults);
    bool isStale() const { return m_stale; }

    // `settings` with the menus' guitar, its unison choice and, when its
    // string count has no standard set, any muting pattern.
    SearchSettings withInstrument(SearchSettings settings) const;
    // What the settings' tones make, against `chosen`, the chord picked in
    // the list if any.
    ChordSpelling chordOf(const SearchSettings& settings, std::optional<std::size_t> chosen) const;

    // Searches the controls' choices on the menus' guitar and remembers what
    // for; the found list is fresh again. The voicings found go to the
    // caller, in the order asked.
    SearchResult search(const Choices& controls, FoundOrder order);
    // The last search, for titles, exports and the voicing shown.
    const std::optional<MadeSearch>& lastSearch() const { return m_lastSearch; }
    // What the found voicings are drawn, exported and played for: the last
    // search's guitar. Only after a search.
    const Instrument& foundInstrument() const { return m_lastSearch->settings.instrument; }

    // A voicing of the last search goes on the board.
    void showFound(const Voicing& voicing);
    // The board's voicing, or none: the empty board shows the menus' capo.
    const std::optional<ShownVoicing>& shown() const { return m_shown; }
    // The guitar the board is drawn for.
    const Instrument& boardInstrument() const
    {
        return m_shown ? m_shown->instrument : m_guitar.instrument;
    }

private:
    SettingsReaction changed(bool liveResults);

    const Tables& m_tables;
    std::size_t m_tuningIndex = 0;
    GuitarChoice m_guitar;
    std::optional<MadeSearch> m_lastSearch;
    std::optional<ShownVoicing> m_shown;
    bool m_stale = false;
};

} // namespace tavrin
