#pragma once

#include "search/settings.h"

#include <array>

namespace tavrin {

// For every fret 0..22 and string 1..6, the tone the string sounds there when
// that tone is selected, else -1. Column 0 is unused so strings index directly.
class NoteGrid {
public:
    explicit NoteGrid(const SearchSettings& settings);

    int at(int fret, int string) const
    {
        return m_cells[static_cast<std::size_t>(fret)][static_cast<std::size_t>(string)];
    }

    // The tone string `string` sounds at `fret` in `key`, selected or not.
    static int toneAt(int key, int fret, int string);

private:
    std::array<std::array<signed char, StringCount + 1>, FretCount + 1> m_cells{};
};

} // namespace tavrin
