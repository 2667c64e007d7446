/*
 * Tests NoteGrid, the table of each cell's tone in semitones above the key, holding -1 where that
 * tone is not selected. It also checks that the grid agrees with Instrument::toneAt in standard
 * tuning, DADGAD and with a capo.
 */
#include "search/notegrid.h"
#include "shared/instrumentof.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using tests::instrumentOf;

// Open notes as MIDI numbers from string 1 to string 6: D4 A3 G3 D3 A2 D2.
const Instrument Dadgad = instrumentOf({62, 57, 55, 50, 45, 38});

TEST(NoteGrid, ToneIsSemitonesAboveTheKey)
{
    struct Case {
        const char* name;
        Instrument instrument;
        int key, fret, string, tone;
    };
    // For example, DADGAD string 2 is A3 (57), and with key D (2) the tone is (57 - 2) mod 12 = 7,
    // the fifth.
    const Case cases[] = {
        {"C on string 5 fret 3 is the root of C", StandardTuning, 0, 3, 5, 0},
        {"G on string 6 fret 3 is the root of G", StandardTuning, 7, 3, 6, 0},
        {"open high E is the major third of C", StandardTuning, 0, 0, 1, 4},
        {"open B is the major seventh of C", StandardTuning, 0, 0, 2, 11},
        {"fret 22 of string 3 (F) is the 11 of C", StandardTuning, 0, 22, 3, 5},
        {"open low D of DADGAD is the root of D", Dadgad, 2, 0, 6, 0},
        {"open string 2 of DADGAD is A, the 5 of D", Dadgad, 2, 0, 2, 7},
        {"capo 2: open string 6 sounds F#, the 3rd of D", instrumentOf(StandardTuning.openNotes, 2),
         2, 0, 6, 4},
        {"capo 2: fret 1 of string 5 sounds C", instrumentOf(StandardTuning.openNotes, 2), 0, 1, 5,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchSettings settings;
        settings.instrument = c.instrument;
        settings.key = c.key;
        // Selecting all twelve tones fills every cell, so each cell must equal toneAt.
        settings.toneSelected.set();
        EXPECT_EQ(c.instrument.toneAt(c.key, c.string, c.fret), c.tone);
        EXPECT_EQ(NoteGrid(settings).at(c.fret, c.string), c.tone);
    }
}

TEST(NoteGrid, HoldsOnlySelectedTones)
{
    SearchSettings settings;
    settings.toneSelected.set(0);
    const NoteGrid grid(settings);
    for (int s = 1; s <= GuitarStringCount; ++s)
        for (int f = 0; f <= FretCount; ++f)
            EXPECT_EQ(grid.at(f, s), StandardTuning.toneAt(0, s, f) == 0 ? 0 : -1) << f << "/" << s;

    // Default settings select no tone, so every cell is expected to be -1.
    const NoteGrid empty{SearchSettings{}};
    for (int s = 1; s <= GuitarStringCount; ++s)
        for (int f = 0; f <= FretCount; ++f)
            EXPECT_EQ(empty.at(f, s), -1);
}

TEST(NoteGrid, KeyUpOneShiftsEveryToneDownOne)
{
    for (const Instrument& instrument : {StandardTuning, Dadgad, instrumentOf(Dadgad.openNotes, 5)})
        for (int key = 0; key < 12; ++key)
            for (int s = 1; s <= GuitarStringCount; ++s)
                for (int f = 0; f <= FretCount; ++f)
                    EXPECT_EQ(instrument.toneAt((key + 1) % 12, s, f),
                              (instrument.toneAt(key, s, f) + 11) % 12);
}

TEST(NoteGrid, PitchCountsFretsFromTheCapo)
{
    SearchSettings settings;
    settings.instrument = instrumentOf(Dadgad.openNotes, 3);
    const NoteGrid grid(settings);
    // The pitch is the open note plus the capo plus the fret: 38 + 3 + 0 = 41, and for string 1,
    // 62 + 3 + 2 = 67.
    EXPECT_EQ(grid.pitch(0, 6), 41) << "D2 with capo 3 sounds F2";
    EXPECT_EQ(grid.pitch(2, 1), 67);
}

} // namespace
} // namespace tavrin
