// Chord names moved to another key: the root and the slash bass spelled in
// the key, the rest of the name as written.

#include "symbol/keyspelling.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

SongKey key(const char* name)
{
    const std::optional<SongKey> read = keyOfName(name, NoteNames::Automatic);
    EXPECT_TRUE(read) << name;
    return read.value_or(SongKey{});
}

TEST(KeySpelling, KeysMoveToTheSpellingWithFewestSigns)
{
    const struct {
        const char* key;
        int semitones;
        const char* moved;
    } cases[] = {
        {"Db", 6, "G"},   {"Db", 5, "F#"},  {"C", 1, "Db"},   {"C", 3, "Eb"},  {"Bbm", 5, "D#m"},
        {"Am", 6, "D#m"}, {"Am", 4, "C#m"}, {"Em", 4, "G#m"}, {"C#", 0, "C#"}, {"F#m", -11, "Gm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " moved " + std::to_string(c.semitones));
        EXPECT_EQ(keyName(movedKey(key(c.key), c.semitones)), c.moved);
    }
}

TEST(KeySpelling, NotesTakeTheKeysLettersAndTheUsualBorrowedOnes)
{
    const struct {
        const char* key;
        int pitch;
        const char* spelled;
    } cases[] = {
        {"F#", 5, "E#"},                  // the scale's own seventh
        {"Gb", 11, "Cb"},                 // the scale's own fourth
        {"G", 3, "Eb"},                   // a flat third borrowed from the minor
        {"G", 10, "Bb"},                  // a flat seventh
        {"C", 6, "F#"},                   // a sharp fourth
        {"Am", 8, "G#"},                  // the minor key's leading tone
        {"Cm", 11, "B"},  {"F#", 0, "C"}, // a sharp fourth that would be B#
        {"Db", 11, "B"},                  // a flat seventh that would be Cb
        {"E", 3, "D#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.pitch));
        EXPECT_EQ(noteInKey(c.pitch, key(c.key)), c.spelled);
    }
}

TEST(KeySpelling, NamesKeepAllButTheirRootAndBass)
{
    const struct {
        const char* name;
        int semitones;
        const char* key; // the key moved to
        NoteNames names;
        std::optional<std::string> renamed;
    } cases[] = {
        {"Db", 6, "G", NoteNames::English, "G"},
        {"Gb/Bb", 2, "Eb", NoteNames::English, "Ab/C"},
        {"Bbm7(b5)", 1, "F#", NoteNames::English, "Bm7(b5)"},
        {"Ab7sus4", 2, "Eb", NoteNames::English, "Bb7sus4"},
        {"G♭maj7", 2, "Eb", NoteNames::English, "A♭maj7"},
        {"E7", 1, "Bbm", NoteNames::English, "F7"},
        {"G#dim7", 2, "Bm", NoteNames::English, "A#dim7"},
        {"H7", 1, "F", NoteNames::German, "C7"},
        {"B", 2, "F", NoteNames::German, "C"},
        {"Fmaj7/A", 5, "Bb", NoteNames::German, "Bmaj7/D"},
        {"E/H", -1, "Eb", NoteNames::German, "Eb/B"},
        {"Es", -2, "Db", NoteNames::German, "Des"},
        {"Cism", 1, "Bm", NoteNames::German, "Dm"},
        {"Xylophone", 1, "C", NoteNames::English, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const NoteStyle style = noteStyleOf(std::span(&name, 1), c.names);
        EXPECT_EQ(transposedName(c.name, c.semitones, key(c.key), style), c.renamed);
    }
}

} // namespace
} // namespace tavrin
