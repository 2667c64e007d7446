/*
 * Tests note spelling. spelledNote names a pitch given a ChordSpelling of key, optional chord name
 * and chord tone set: the letter follows the chord's root, and a tone that can be read two ways
 * takes the interval the name gives it. The tests also check the fixed degree and chord key names
 * and the round trip between DotLabels values and their names. They check dotLabels too, which
 * labels each string of a voicing with nothing, a finger, a note or an interval, reading the
 * instrument's tuning and capo.
 */
#include "search/spelling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {
namespace {

// Notes spelled in the key alone, no chord's tones known.
ChordSpelling inKey(int key) { return {key, std::nullopt, {}}; }

// Sets bit t for each tone t, counted in semitones above the key.
std::bitset<ToneCountPerOctave> toneSet(const std::vector<int>& tones)
{
    std::bitset<ToneCountPerOctave> set;
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

// The chord's tones from the root up, spelled, one string.
std::string spelledChord(int key, const std::optional<std::string>& name,
                         const std::vector<int>& tones)
{
    const ChordSpelling chord{key, name, toneSet(tones)};
    std::string notes;
    for (const int tone : tones)
        notes += (notes.empty() ? "" : " ") + spelledNote(key + tone, chord);
    return notes;
}

TEST(Spelling, EveryKeySpellsEachChordFromItsRootsLetter)
{
    // Tones are semitones above the root.
    const std::pair<const char*, std::vector<int>> chords[] = {
        {"maj", {0, 4, 7}},     {"m", {0, 3, 7}},   {"7", {0, 4, 7, 10}},
        {"dim7", {0, 3, 6, 9}}, {"aug", {0, 4, 8}}, {"m7b5", {0, 3, 6, 10}},
    };
    // One row per key: maj, m, 7, dim7, aug, m7b5.
    const std::array<std::array<const char*, 6>, 12> expected{{
        {"C E G", "C Eb G", "C E G Bb", "C Eb Gb Bbb", "C E G#", "C Eb Gb Bb"},
        {"C# E# G#", "C# E G#", "C# E# G# B", "C# E G Bb", "C# E# G##", "C# E G B"},
        {"D F# A", "D F A", "D F# A C", "D F Ab Cb", "D F# A#", "D F Ab C"},
        {"Eb G Bb", "Eb Gb Bb", "Eb G Bb Db", "Eb Gb Bbb Dbb", "Eb G B", "Eb Gb Bbb Db"},
        {"E G# B", "E G B", "E G# B D", "E G Bb Db", "E G# B#", "E G Bb D"},
        {"F A C", "F Ab C", "F A C Eb", "F Ab Cb Ebb", "F A C#", "F Ab Cb Eb"},
        {"F# A# C#", "F# A C#", "F# A# C# E", "F# A C Eb", "F# A# C##", "F# A C E"},
        {"G B D", "G Bb D", "G B D F", "G Bb Db Fb", "G B D#", "G Bb Db F"},
        {"Ab C Eb", "G# B D#", "Ab C Eb Gb", "G# B D F", "Ab C E", "G# B D F#"},
        {"A C# E", "A C E", "A C# E G", "A C Eb Gb", "A C# E#", "A C Eb G"},
        {"Bb D F", "Bb Db F", "Bb D F Ab", "Bb Db Fb Abb", "Bb D F#", "Bb Db Fb Ab"},
        {"B D# F#", "B D F#", "B D# F# A", "B D F Ab", "B D# F##", "B D F A"},
    }};
    // Every key against every chord. Key 8 reads Ab for maj, 7 and aug but G# for m, dim7 and
    // m7b5, key 1 always reads C#, and C dim7 needs Bbb.
    for (int key = 0; key < 12; ++key) {
        for (std::size_t c = 0; c < std::size(chords); ++c) {
            const auto& [name, tones] = chords[c];
            // KeyNames puts the key's name in the trace.
            SCOPED_TRACE(std::string(KeyNames[static_cast<std::size_t>(key)]) + " " + name);
            EXPECT_EQ(spelledChord(key, name, tones), expected[static_cast<std::size_t>(key)][c]);
        }
    }
}

// #9 or b3, #11 or b5, b13 or #5, bb7 or 13: the chord's name says which.
TEST(Spelling, ATwoWayToneTakesTheIntervalTheChordsNameGivesIt)
{
    const struct {
        std::optional<std::string> name;
        std::vector<int> tones;
        const char* expected;
    } cases[] = {
        {"7#9", {0, 3, 4, 10}, "C D# E Bb"},
        {"m7", {0, 3, 7, 10}, "C Eb G Bb"},
        {"7#11", {0, 4, 6, 10}, "C E F# Bb"},
        {"7b5", {0, 4, 6, 10}, "C E Gb Bb"},
        {"7b13", {0, 4, 8, 10}, "C E Ab Bb"},
        {"7#5", {0, 4, 8, 10}, "C E G# Bb"},
        {"7#9b13", {0, 3, 4, 8}, "C D# E Ab"},
        {"dim7", {0, 3, 6, 9}, "C Eb Gb Bbb"},
        {"m6", {0, 3, 7, 9}, "C Eb G A"},
        {"9", {0, 2, 4, 10}, "C D E Bb"},
        {std::nullopt, {0, 3, 4, 6, 8, 9}, "C Eb E Gb G# A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("tones by hand"));
        // Key 0, so tone 3 reads D# under 7#9 and Eb under m7; with no name, tones 3, 6 and 8 read
        // Eb, Gb and G#.
        EXPECT_EQ(spelledChord(0, c.name, c.tones), c.expected);
    }
}

TEST(Spelling, DegreesAndChordKeys)
{
    std::string degrees;
    std::string keys;
    for (int i = 0; i < 12; ++i) {
        degrees += std::string(degreeName(i)) + " ";
        keys += std::string(chordKeyName(i)) + " ";
    }
    // degreeName gives one spelling per semitone, and chordKeyName uses flats for every key but
    // F#.
    EXPECT_EQ(degrees, "R b9 9 b3 3 11 b5 5 #5 13 b7 7 ");
    EXPECT_EQ(keys, "C Db D Eb E F F# G Ab A Bb B ");
}

TEST(Spelling, DotLabelNamesRoundTrip)
{
    for (const DotLabels labels :
         {DotLabels::None, DotLabels::Fingers, DotLabels::Notes, DotLabels::Intervals})
        EXPECT_EQ(parseDotLabels(dotLabelsName(labels)), labels);
    EXPECT_EQ(dotLabelsName(DotLabels::Intervals), "intervals");
    // Parsing is exact: the empty string, a different case, a singular, a trailing space and an
    // unknown word are all rejected.
    for (const char* bad : {"", "Notes", "note", "fingers ", "all"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseDotLabels(bad).has_value());
    }
}

TEST(Spelling, DotLabelsNameEachSoundingString)
{
    Instrument capo2;
    capo2.capo = 2;
    Instrument dropD;
    // Index 5 is string 6, which is set to 38; the other strings keep their defaults.
    dropD.openNotes[5] = 38;
    struct Case {
        const char* name;
        const char* voicing;
        const Instrument& instrument;
        ChordSpelling chord;
        DotLabels labels;
        std::array<const char*, GuitarStringCount> expected; // strings 1 to 6
    };
    // Voicings read string 6 first while the expected labels run string 1 first. The C#m mask
    // 0b10001001 sets tones 0, 3 and 7. Muted strings get empty labels, and so do open strings for
    // fingers.
    const Case cases[] = {
        {"none is blank",
         "x 3 2 0 1 0",
         StandardTuning,
         inKey(0),
         DotLabels::None,
         {"", "", "", "", "", ""}},
        {"fingers, open strings have none",
         "x 3 2 0 1 0",
         StandardTuning,
         inKey(0),
         DotLabels::Fingers,
         {"", "1", "", "2", "3", ""}},
        {"notes of C in C",
         "x 3 2 0 1 0",
         StandardTuning,
         inKey(0),
         DotLabels::Notes,
         {"E", "C", "G", "E", "C", ""}},
        {"intervals of C in C",
         "x 3 2 0 1 0",
         StandardTuning,
         inKey(0),
         DotLabels::Intervals,
         {"3", "R", "5", "3", "R", ""}},
        {"the capo moves the notes: D in D",
         "x 3 2 0 1 0",
         capo2,
         inKey(2),
         DotLabels::Notes,
         {"F#", "D", "A", "F#", "D", ""}},
        {"the capo moves the intervals too: D in D",
         "x 3 2 0 1 0",
         capo2,
         inKey(2),
         DotLabels::Intervals,
         {"3", "R", "5", "3", "R", ""}},
        {"C#m from the root's letter",
         "x x x 1 2 0",
         StandardTuning,
         {1, "m", {0b10001001}},
         DotLabels::Notes,
         {"E", "C#", "G#", "", "", ""}},
        {"Bb7 spelled with flats",
         "x 1 3 1 3 1",
         StandardTuning,
         inKey(10),
         DotLabels::Notes,
         {"F", "D", "Ab", "F", "Bb", ""}},
        {"Bb7 intervals",
         "x 1 3 1 3 1",
         StandardTuning,
         inKey(10),
         DotLabels::Intervals,
         {"5", "3", "b7", "5", "R", ""}},
        {"drop D tuning reads the instrument",
         "0 x 0 2 3 2",
         dropD,
         inKey(2),
         DotLabels::Intervals,
         {"3", "R", "5", "R", "", "R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Voicing v;
        ASSERT_TRUE(parseVoicing(c.voicing, v));
        // fingerVoicing supplies the finger numbers that Fingers labels show; the other label
        // kinds are given it too.
        const StringLabels labels = dotLabels(v, fingerVoicing(v), c.instrument, c.chord, c.labels);
        // labels[i] belongs to string i + 1.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(labels[i], c.expected[i]) << "string " << i + 1;
    }
}

} // namespace
} // namespace tavrin
