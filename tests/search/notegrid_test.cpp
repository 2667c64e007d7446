#include "search/notegrid.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(NoteGrid, ToneIsSemitonesAboveTheKey)
{
    struct Case {
        const char* name;
        int key, fret, string, tone;
    };
    const Case cases[] = {
        {"C on string 5 fret 3 is the root of C", 0, 3, 5, 0},
        {"G on string 6 fret 3 is the root of G", 7, 3, 6, 0},
        {"open high E is the major third of C", 0, 0, 1, 4},
        {"open B is the major seventh of C", 0, 0, 2, 11},
        {"fret 22 of string 3 (F) is the 11 of C", 0, 22, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteGrid::toneAt(c.key, c.fret, c.string), c.tone);
    }
}

TEST(NoteGrid, HoldsOnlySelectedTones)
{
    SearchSettings settings;
    settings.toneSelected.set(0);
    const NoteGrid grid(settings);
    for (int s = 1; s <= StringCount; ++s)
        for (int f = 0; f <= FretCount; ++f)
            EXPECT_EQ(grid.at(f, s), NoteGrid::toneAt(0, f, s) == 0 ? 0 : -1) << f << "/" << s;

    const NoteGrid empty{SearchSettings{}};
    for (int s = 1; s <= StringCount; ++s)
        for (int f = 0; f <= FretCount; ++f)
            EXPECT_EQ(empty.at(f, s), -1);
}

TEST(NoteGrid, KeyUpOneShiftsEveryToneDownOne)
{
    for (int key = 0; key < 12; ++key)
        for (int s = 1; s <= StringCount; ++s)
            for (int f = 0; f <= FretCount; ++f) {
                EXPECT_EQ(NoteGrid::toneAt((key + 1) % 12, f, s),
                          (NoteGrid::toneAt(key, f, s) + 11) % 12);
                EXPECT_EQ(NoteGrid::toneAt(key, f, 1), NoteGrid::toneAt(key, f, 6));
            }
}

} // namespace
} // namespace tavrin
