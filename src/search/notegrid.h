#pragma once

#include "search/settings.h"

#include <array>

namespace tavrin {

// For every fret 0..MaxNeckFrets (counted from the capo) and every string, the tone the
// settings' instrument sounds there when that tone is selected, else -1.
// Column 0 is unused so strings index directly.
class NoteGrid {
public:
    explicit NoteGrid(const SearchSettings& settings);

    int at(int fret, int string) const
    {
        return m_cells[static_cast<std::size_t>(fret)][static_cast<std::size_t>(string)];
    }

    // The MIDI note string `string` sounds at `fret`, selected or not.
    int pitch(int fret, int string) const
    {
        return m_pitchAtCapo[static_cast<std::size_t>(string)] + fret;
    }
    const Instrument& instrument() const { return m_instrument; }
    int stringCount() const { return m_instrument.stringCount(); }

private:
    Instrument m_instrument;
    std::array<std::array<signed char, MaxStringCount + 1>, MaxNeckFrets + 1> m_cells{};
    // Each string's note at the capo, kept beside the cells so that the
    // search reads it without going through the instrument.
    std::array<int, MaxStringCount + 1> m_pitchAtCapo{};
};

} // namespace tavrin
