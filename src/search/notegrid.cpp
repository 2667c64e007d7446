/*
 * Precomputes, once per settings, each string's pitch at fret 0 and, for every fret, the tone
 * above the key when the settings select it or -1 otherwise, so the search reads plain arrays.
 */
#include "search/notegrid.h"

namespace tavrin {

NoteGrid::NoteGrid(const SearchSettings& settings) : m_instrument(settings.instrument)
{
    for (int s = 1; s <= m_instrument.stringCount(); ++s) {
        m_pitchAtCapo[static_cast<std::size_t>(s)] = m_instrument.noteAt(s, 0);
        for (int f = 0; f <= MaxNeckFrets; ++f) {
            const int tone = m_instrument.toneAt(settings.key, s, f);
            m_cells[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)] =
                static_cast<signed char>(
                    settings.toneSelected[static_cast<std::size_t>(tone)] ? tone : -1);
        }
    }
}

} // namespace tavrin
