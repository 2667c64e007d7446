#include "search/spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

// The twelve pitch classes from C, as spelled in `key`, one string.
std::string spelledScale(int key)
{
    std::string names;
    for (int pc = 0; pc < 12; ++pc)
        names += std::string(noteName(pc, key)) + (pc < 11 ? " " : "");
    return names;
}

TEST(Spelling, NotesFollowTheKey)
{
    const std::string flats = "C Db D Eb E F Gb G Ab A Bb B";
    const std::string sharps = "C C# D D# E F F# G G# A A# B";
    const std::string cNatural = "C Db D Eb E F F# G Ab A Bb B";
    const std::string expected[12] = {
        cNatural, flats,  sharps, flats,  sharps, flats, // C Db D Eb E F
        sharps,   sharps, flats,  sharps, flats,  sharps // F# G Ab A Bb B
    };
    for (int key = 0; key < 12; ++key) {
        SCOPED_TRACE(KeyNames[static_cast<std::size_t>(key)]);
        EXPECT_EQ(spelledScale(key), expected[key]);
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
    EXPECT_EQ(degrees, "R b9 9 b3 3 11 b5 5 #5 13 b7 7 ");
    EXPECT_EQ(keys, "C Db D Eb E F F# G Ab A Bb B ");
}

TEST(Spelling, DotLabelNamesRoundTrip)
{
    for (const DotLabels labels :
         {DotLabels::None, DotLabels::Fingers, DotLabels::Notes, DotLabels::Intervals})
        EXPECT_EQ(parseDotLabels(dotLabelsName(labels)), labels);
    EXPECT_EQ(dotLabelsName(DotLabels::Intervals), "intervals");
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
    dropD.openNotes[5] = 38;
    struct Case {
        const char* name;
        const char* voicing;
        const Instrument& instrument;
        int key;
        DotLabels labels;
        std::array<const char*, StringCount> expected; // strings 1 to 6
    };
    const Case cases[] = {
        {"none is blank",
         "x 3 2 0 1 0",
         StandardTuning,
         0,
         DotLabels::None,
         {"", "", "", "", "", ""}},
        {"fingers, open strings have none",
         "x 3 2 0 1 0",
         StandardTuning,
         0,
         DotLabels::Fingers,
         {"", "1", "", "2", "3", ""}},
        {"notes of C in C",
         "x 3 2 0 1 0",
         StandardTuning,
         0,
         DotLabels::Notes,
         {"E", "C", "G", "E", "C", ""}},
        {"intervals of C in C",
         "x 3 2 0 1 0",
         StandardTuning,
         0,
         DotLabels::Intervals,
         {"3", "R", "5", "3", "R", ""}},
        {"the capo moves the notes: D in D",
         "x 3 2 0 1 0",
         capo2,
         2,
         DotLabels::Notes,
         {"F#", "D", "A", "F#", "D", ""}},
        {"Bb7 spelled with flats",
         "x 1 3 1 3 1",
         StandardTuning,
         10,
         DotLabels::Notes,
         {"F", "D", "Ab", "F", "Bb", ""}},
        {"Bb7 intervals",
         "x 1 3 1 3 1",
         StandardTuning,
         10,
         DotLabels::Intervals,
         {"5", "3", "b7", "5", "R", ""}},
        {"drop D tuning reads the instrument",
         "0 x 0 2 3 2",
         dropD,
         2,
         DotLabels::Intervals,
         {"3", "R", "5", "R", "", "R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Voicing v;
        ASSERT_TRUE(parseVoicing(c.voicing, v));
        const std::array<std::string, StringCount> labels =
            dotLabels(v, fingerVoicing(v), c.instrument, c.key, c.labels);
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i], c.expected[i]) << "string " << i + 1;
    }
}

} // namespace
} // namespace tavrin
