/*
 * Checks the titles built from search results and settings. chordTitle names a tone set after the
 * table chord it matches, or lists its degrees from the key's root when no chord matches.
 * degreeTitle, sheetTitle and instrumentTitle turn degrees, search settings and the tuning with
 * its capo into text. Each case goes through searchChord with a key as pitch class, an optional
 * chosen table row and a tone bitset, against a five-chord table parsed from text.
 */
#include "search/chordtitle.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Tones are semitones above the key's root, from 0 to ToneCountPerOctave - 1; each listed tone
// sets its bit.
std::bitset<ToneCountPerOctave> tonesOf(std::initializer_list<int> tones)
{
    std::bitset<ToneCountPerOctave> set;
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

// 11 and 9sus4 have the same tones and differ only in what is essential.
ChordTable smallTable()
{
    // Position in a skeleton is the semitone; O marks an essential tone and o an optional one. For
    // example, add9 has 0, 2 and 4 essential and 7 optional.
    const ChordTableResult parsed = parseChordTable("maj\nO---O--O----\n"
                                                    "add9\nO-O-O--o----\n"
                                                    "m7\nO--O---o--O-\n"
                                                    "11\nO-o--O-o--O-\n"
                                                    "9sus4\nO-O--O-o--O-\n");
    EXPECT_TRUE(parsed.table) << parsed.error;
    // On a parse failure the test is already failed, and value_or gives an empty table instead of
    // throwing.
    return parsed.table.value_or(ChordTable{});
}

// Both front ends ask the same question; tavrin-find's --tones has no
// chosen chord, the window keeps the list's selection.
TEST(ChordTitle, ChordNameWheneverTheTonesAreExactlyAChords)
{
    // chosen is a table row (0 maj, 1 add9, 2 m7, 3 11, 4 9sus4). Key 8 is spelled Ab with a major
    // third but G# with a minor third.
    const struct {
        const char* name;
        int key;
        std::optional<std::size_t> chosen;
        std::bitset<ToneCountPerOctave> tones;
        const char* expected;
    } cases[] = {
        {"the chosen chord", 0, 0, tonesOf({0, 4, 7}), "Cmaj"},
        {"flat key", 3, 2, tonesOf({0, 3, 7, 10}), "Ebm7"},
        {"an optional tone counts as the chord's", 7, 1, tonesOf({0, 2, 4, 7}), "Gadd9"},
        {"tones ticked by hand to another chord", 0, 0, tonesOf({0, 3, 7, 10}), "Cm7"},
        {"tones given with no chord chosen", 0, std::nullopt, tonesOf({0, 3, 7, 10}), "Cm7"},
        {"the chosen one of two alike", 0, 4, tonesOf({0, 2, 5, 7, 10}), "C9sus4"},
        {"else the first of two alike", 0, 0, tonesOf({0, 2, 5, 7, 10}), "C11"},
        {"no chord has the tones", 0, 0, tonesOf({0, 4, 7, 10}), "C (R 3 5 b7)"},
        {"a tone of the chosen chord removed", 6, 0, tonesOf({0, 4}), "F# (R 3)"},
        {"every tone unticked", 1, 0, tonesOf({}), "C#"},
        {"C#/Db is C# for a major chord", 1, 0, tonesOf({0, 4, 7}), "C#maj"},
        {"G#/Ab is Ab for a major chord", 8, 0, tonesOf({0, 4, 7}), "Abmaj"},
        {"and G# for a minor one", 8, 2, tonesOf({0, 3, 7, 10}), "G#m7"},
        {"and for degrees with a minor third", 8, 0, tonesOf({0, 3, 6}), "G# (R b3 b5)"},
    };
    const ChordTable chords = smallTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chordTitle(searchChord(c.key, c.tones, chords, c.chosen)), c.expected);
    }
}

TEST(ChordTitle, DegreesRunFromTheRootUp)
{
    // Tones are relative to the key, so bit 0 is the root and 11 is shown as 7. The degrees appear
    // by ascending semitone (0, 1, 6, 8, 9, 11), not in the order given.
    EXPECT_EQ(degreeTitle({11, std::nullopt, tonesOf({11, 0, 1, 6, 8, 9})}), "B (R b9 b5 #5 13 7)");
}

TEST(ChordTitle, SheetTitleNamesTheSettings)
{
    // The defaults give the 4-fret window, no doubling, standard muting and no capo.
    SearchSettings settings;
    EXPECT_EQ(sheetTitle("Cmaj", settings), "Cmaj, max 4 frets, no doubling, standard muting");
    settings.windowSpan = WideSpan;
    settings.doublingOff = false;
    settings.standardMuting = false;
    settings.instrument.capo = 3;
    EXPECT_EQ(sheetTitle("Am", settings), "Am, max 5 frets, doubling, any muting, capo 3");
}

// The window's title and a sheet's title line name the guitar alike.
TEST(ChordTitle, InstrumentTitleNamesTuningThenCapo)
{
    Instrument dadgad;
    dadgad.name = "DADGAD";
    dadgad.openNotes = {62, 57, 55, 50, 45, 38};
    const struct {
        const char* name;
        const Instrument& instrument;
        int capo;
        const char* title;
    } cases[] = {
        {"standard", StandardTuning, 0, ""},
        {"standard with a capo", StandardTuning, 5, "capo 5"},
        {"another tuning", dadgad, 0, "DADGAD"},
        {"another tuning with a capo", dadgad, 2, "DADGAD, capo 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the case holds a const reference, including to StandardTuning.
        Instrument instrument = c.instrument;
        instrument.capo = c.capo;
        EXPECT_EQ(instrumentTitle(instrument), c.title);
        SearchSettings settings;
        settings.instrument = instrument;
        // An empty instrument title adds nothing to the sheet title; otherwise it follows after a
        // comma.
        EXPECT_EQ(sheetTitle("C", settings),
                  std::string("C, max 4 frets, no doubling, standard muting") +
                      (*c.title ? std::string(", ") + c.title : ""));
    }
}

} // namespace
} // namespace tavrin
