#include "search/notegrid.h"

namespace tavrin {

int NoteGrid::toneAt(int key, int fret, int string)
{
    return StandardTuning.toneAt(key, string, fret);
}

NoteGrid::NoteGrid(const SearchSettings& settings)
{
    for (int s = 1; s <= StringCount; ++s) {
        for (int f = 0; f <= FretCount; ++f) {
            const int tone = toneAt(settings.key, f, s);
            m_cells[static_cast<std::size_t>(f)][static_cast<std::size_t>(s)] =
                static_cast<signed char>(
                    settings.toneSelected[static_cast<std::size_t>(tone)] ? tone : -1);
        }
    }
}

} // namespace tavrin
