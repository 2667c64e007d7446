/*
 * Tests the reading of tunings. parseNote turns a pitch name into a MIDI number, and
 * parseTuningNotes turns a line of four to eight notes into an Instrument. parseTunings reads
 * tunings.txt text of name lines, note lines and optional instrument lines into a TuningStore.
 * loadTables adds that store after the built-in standard tuning and merges muting.txt with any
 * muting-N.txt, so the TuningsFile fixture builds a throwaway data directory for each test. Errors
 * are checked word for word, including the file, line and escaped text they quote.
 */
#include "data/tunings.h"

#include "data/tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrin {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Expected numbers follow 12 × (octave + 1) + semitones above C: A4 is 12·5 + 9 = 69, and B#3
// crosses into the next octave as 60, the same as C4. Lower-case letters, H, double accidentals,
// octave 8, negative octaves and trailing spaces are refused.
TEST(ParseNote, ReadsScientificPitchNotation)
{
    struct Case {
        const char* text;
        std::optional<int> midi;
    };
    const Case cases[] = {
        {"E2", 40},
        {"C1", 24},
        {"C6", 84},
        {"A4", 69},
        {"Eb4", 63},
        {"F#3", 54},
        {"B#3", 60},
        {"Cb4", 59},
        {"C0", 12},
        {"B7", 107},
        {"", std::nullopt},
        {"e2", std::nullopt},
        {"H2", std::nullopt},
        {"E", std::nullopt},
        {"E8", std::nullopt},
        {"E#", std::nullopt},
        {"Ebb2", std::nullopt},
        {"Ex2", std::nullopt},
        {"E-1", std::nullopt},
        {"E2 ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseNote(c.text), c.midi);
    }
}

TEST(ParseTuningNotes, ReadsSixNotesFromString6)
{
    std::string error;
    // openNotes run from string 1, the last note written, so D4 (62) comes first and D2 (38) last.
    // The names keep only the letter and accidental.
    const std::optional<Instrument> dadgad = parseTuningNotes("D2 A2 D3 G3 A3 D4", error);
    ASSERT_TRUE(dadgad) << error;
    EXPECT_EQ(dadgad->openNotes, (std::vector<int>{62, 57, 55, 50, 45, 38}));
    EXPECT_EQ(dadgad->openName(1), "D");
    EXPECT_EQ(dadgad->openName(3), "G");
    EXPECT_EQ(dadgad->capo, 0);

    const std::optional<Instrument> halfDown = parseTuningNotes("Eb2 Ab2 Db3 Gb3 Bb3 Eb4", error);
    ASSERT_TRUE(halfDown) << error;
    EXPECT_EQ(halfDown->openNames, (std::vector<std::string>{"Eb", "Bb", "Gb", "Db", "Ab", "Eb"}));

    // Strings need not rise in pitch, and any note from B0 (23) to C6 (84) is allowed: B#0 is 24,
    // so it passes, and openNote(3) returns it.
    const std::optional<Instrument> falling = parseTuningNotes("C6 C1 F#3 B#0 Cb4 E2", error);
    ASSERT_TRUE(falling) << "strings need not rise: " << error;
    EXPECT_EQ(falling->openNote(6), 84);
    EXPECT_EQ(falling->openNote(3), 24);
}

// As many strings as notes, the first note the highest-numbered string: a
// ukulele's G4 is string 4, a five-string bass's B0 string 5.
TEST(ParseTuningNotes, ReadsFourToEightNotes)
{
    struct Case {
        const char* text;
        std::vector<int> notesFromString1;
    };
    // Each case lists notes from string 1, the reverse of the text: G4 C4 E4 A4 gives A4's 69
    // first and G4's 67 last.
    const Case cases[] = {
        {"G4 C4 E4 A4", {69, 64, 60, 67}},
        {"B0 E1 A1 D2 G2", {43, 38, 33, 28, 23}},
        {"B1 E2 A2 D3 G3 B3 E4", {64, 59, 55, 50, 45, 40, 35}},
        {"F#1 B1 E2 A2 D3 G3 B3 E4", {64, 59, 55, 50, 45, 40, 35, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<Instrument> tuning = parseTuningNotes(c.text, error);
        ASSERT_TRUE(tuning) << error;
        EXPECT_EQ(tuning->openNotes, c.notesFromString1);
        EXPECT_EQ(tuning->openNames.size(), c.notesFromString1.size());
    }
    std::string error;
    EXPECT_EQ(parseTuningNotes("G4 C4 E4 A4", error)->openName(4), "G");
}

TEST(ParseTuningNotes, NamesWhatIsWrong)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // A wrong count, a doubled or trailing space and an empty line all give the count message
    // quoting the whole line. A tab is not a separator, so the two notes around it are quoted as
    // one bad note.
    const std::string notSix =
        " is not 4 to 8 notes separated by single spaces, the highest-numbered string first";
    const std::string notANote =
        " is not a note (a capital letter A to G, an optional # or b, and an octave 0 to 7)";
    // Bb0 is 22 and C#6 is 85, each one step past the ends of B0 to C6.
    const std::string outside = " lies outside B0 to C6, where an open string can be tuned";
    const Case cases[] = {
        {"three notes", "D2 A2 D3", "\"D2 A2 D3\"" + notSix},
        {"nine notes", "B0 E1 A1 D2 G2 B2 E3 A3 D4", "\"B0 E1 A1 D2 G2 B2 E3 A3 D4\"" + notSix},
        {"two spaces", "D2 A2  D3 G3 A3 D4", "\"D2 A2  D3 G3 A3 D4\"" + notSix},
        {"trailing space", "D2 A2 D3 G3 A3 D4 ", "\"D2 A2 D3 G3 A3 D4 \"" + notSix},
        {"tab between notes", "D2\tA2 D3 G3 A3 D4", "\"D2\tA2\"" + notANote},
        {"empty", "", "\"\"" + notSix},
        {"lower-case letter", "D2 A2 d3 G3 A3 D4", "\"d3\"" + notANote},
        {"no octave", "D2 A2 D G3 A3 D4", "\"D\"" + notANote},
        {"below B0", "Bb0 A2 D3 G3 A3 D4", "\"Bb0\"" + outside},
        {"above C6", "D2 A2 D3 G3 A3 C#6", "\"C#6\"" + outside},
        {"control bytes escaped", "D2 A2 D3 G3 A3 D\x1b", "\"D\\x1B\"" + notANote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(parseTuningNotes(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ParseTunings, ReadsPairsOfLines)
{
    // The second text uses CR LF and has no final line ending; both texts must give the same two
    // tunings. parseTunings alone adds no standard tuning, so the store holds just these two.
    for (const char* text : {"Drop D\nD2 A2 D3 G3 B3 E4\nDADGAD\nD2 A2 D3 G3 A3 D4\n",
                             "Drop D\r\nD2 A2 D3 G3 B3 E4\r\nDADGAD\r\nD2 A2 D3 G3 A3 D4"}) {
        const TuningsResult result = parseTunings(text);
        ASSERT_TRUE(result.tunings) << result.error;
        ASSERT_EQ(result.tunings->size(), 2u);
        EXPECT_EQ(result.tunings->name(0), "Drop D");
        EXPECT_EQ((*result.tunings)[0].openNote(6), 38);
        EXPECT_EQ(result.tunings->name(1), "DADGAD");
    }
    // An empty file is an empty store, not an error.
    const TuningsResult empty = parseTunings("");
    ASSERT_TRUE(empty.tunings);
    EXPECT_TRUE(empty.tunings->empty());
}

TEST(ParseTunings, WrongEntryNamesTheLineAndTheTuning)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"bad note on the fourth line", "Drop D\nD2 A2 D3 G3 B3 E4\nDADGAD\nD2 A2 D3 G3 A3 H4\n",
         "tunings.txt line 4: Wrong tuning at DADGAD: \"H4\" is not a note (a capital letter A to "
         "G, an optional # or b, and an octave 0 to 7)"},
        {"name without notes at the end", "Drop D\nD2 A2 D3 G3 B3 E4\nOpen G\n",
         "tunings.txt line 3: Wrong tuning at Open G: no line of notes follows"},
        {"a blank line shifts the pairs", "Drop D\nD2 A2 D3 G3 B3 E4\n\nDADGAD\n",
         "tunings.txt line 3: Wrong tuning at : the name is empty"},
        {"empty name", "Drop D\nD2 A2 D3 G3 B3 E4\n\nD2 A2 D3 G3 A3 D4\n",
         "tunings.txt line 3: Wrong tuning at : the name is empty"},
        {"a second Standard", "Drop D\nD2 A2 D3 G3 B3 E4\nStandard\nD2 A2 D3 G3 A3 D4\n",
         "tunings.txt line 3: Wrong tuning at Standard: the name Standard is taken by standard "
         "tuning, which is built in"},
        {"byte-order mark, then a wrong entry", "\xEF\xBB\xBFStandard\nD2 A2 D3 G3 B3 E4\n",
         "tunings.txt line 1: Wrong tuning at Standard: the name Standard is taken by standard "
         "tuning, which is built in"},
        {"lone CR in a line of notes", "Drop D\nD2 A2 D3\rG3 B3 E4\n",
         "tunings.txt line 2: Wrong tuning at Drop D: \"D3\\rG3\" is not a note (a capital letter "
         "A "
         "to G, an optional # or b, and an octave 0 to 7)\ntunings.txt line 2 holds a carriage "
         "return (CR) that does not end the line: lines must end with LF or CR LF"},
        {"lone CR in a later name", "Drop D\nD2 A2 D3 G3 B3 E4\nOpen\rG\nD2 G2 D3 G3 B3 X4\n",
         "tunings.txt line 4: Wrong tuning at Open\\rG: \"X4\" is not a note (a capital letter A "
         "to G, an optional # or b, and an octave 0 to 7)\ntunings.txt line 3 holds a carriage "
         "return (CR) that does not end the line: lines must end with LF or CR LF"},
        {"lone CR", "Drop D\rD2 A2 D3 G3 B3 E4\rDADGAD\n",
         "tunings.txt line 1: Wrong tuning at Drop D\\rD2 A2 D3 G3 B3 E4\\rDADGAD: no line of "
         "notes follows\ntunings.txt line 1 holds a carriage return (CR) that does not end the "
         "line: lines must end with LF or CR LF"},
        {"NUL byte", "Drop D\nD2 A2\0 D3 G3 B3 E4\n"s,
         "tunings.txt line 2 holds a NUL byte: the data files must be plain text (UTF-8 or "
         "Latin-1), not UTF-16 or binary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TuningsResult result = parseTunings(c.text);
        EXPECT_FALSE(result.tunings);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(FindTuning, TakesTheFirstExactName)
{
    // The store starts with standard tuning, and two tunings share the name Drop D. find returns
    // the first, index 1, whose string 6 is D2 (38) rather than C2 (36). Names match exactly: a
    // different letter case or a prefix is not found.
    TuningStore tunings{StandardTuning};
    std::string error;
    for (const char* notes : {"D2 A2 D3 G3 B3 E4", "C2 A2 D3 G3 B3 E4"}) {
        Instrument tuning = *parseTuningNotes(notes, error);
        tuning.name = "Drop D";
        tunings.push_back(tuning);
    }
    EXPECT_EQ(tunings.find("Drop D"), 1u);
    EXPECT_EQ(tunings[1].openNote(6), 38);
    EXPECT_EQ(tunings.find("Standard"), 0u);
    EXPECT_EQ(tunings.find("drop D"), std::nullopt);
    EXPECT_EQ(tunings.find("Drop"), std::nullopt);
}

// Each open string is kept as its name and octave; what comes back must be
// the tuning that went in, notes whose octave differs from C's (Cb, B#) and
// the ends of the range included.
TEST(TuningStore, GivesBackTheTuningsAsParsed)
{
    // The entries cover the lowest and highest notes, notes such as Cb2 and B#2 whose octave
    // number differs from the octave they sound in, an empty name and a name with raw bytes. Each
    // must come back unchanged.
    const std::vector<std::pair<std::string, std::string>> entries{
        {"Lowest", "B0 B#0 C1 C1 C1 C1"},
        {"Ukulele", "G4 C4 E4 A4"},
        {"Eight", "F#1 B1 E2 A2 D3 G3 B3 E4"},
        {"Highest", "C6 C6 C6 C6 C6 C6"},
        {"Across octaves", "Cb2 B#2 Cb6 B#5 Fb3 E#4"},
        {"Sharps", "A#1 C#2 D#3 F#4 G#5 B5"},
        {"Flats", "Ab1 Bb2 Db3 Eb4 Gb5 Ab5"},
        {"", "D2 A2 D3 G3 A3 D4"},
        {"Caf\xC3\xA9 \x07", "E2 A2 D3 G3 B3 E4"}};
    TuningStore store;
    std::vector<Instrument> expected;
    for (const auto& [name, notes] : entries) {
        std::string error;
        Instrument tuning = *parseTuningNotes(notes, error);
        tuning.name = name;
        // Only the ukulele gets an instrument line, so the store must keep each tuning's
        // instrument data, not only its notes and names.
        if (name == "Ukulele") {
            ASSERT_TRUE(parseInstrumentLine("instrument ukulele 380 18", tuning, error)) << error;
        }
        store.push_back(tuning);
        expected.push_back(tuning);
    }
    ASSERT_EQ(store.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(entries[i].second);
        EXPECT_EQ(store.name(i), expected[i].name);
        EXPECT_EQ(store[i], expected[i]);
    }
    // truncate keeps the first tunings; comparing with a store built from the same two shows
    // nothing else remains.
    store.truncate(2);
    EXPECT_EQ(store, (TuningStore{expected[0], expected[1]}));
    // The ukulele's instrument goes with it.
    store.truncate(1);
    // Pushing into the slot the ukulele left must give back the eight-string tuning with none of
    // the ukulele's kind, scale or frets.
    store.push_back(expected[2]);
    EXPECT_EQ(store[1], expected[2]);
}

TEST(ParseTunings, InstrumentLineFollowsTheNotes)
{
    // Each instrument line belongs to the tuning just above it; the last line has no final line
    // ending.
    const TuningsResult result = parseTunings("Ukulele\nG4 C4 E4 A4\ninstrument ukulele 380 18\n"
                                              "Drop D\nD2 A2 D3 G3 B3 E4\n"
                                              "Bass\nE1 A1 D2 G2\ninstrument bass 864 24");
    ASSERT_TRUE(result.tunings) << result.error;
    ASSERT_EQ(result.tunings->size(), 3u);
    const Instrument ukulele = (*result.tunings)[0];
    EXPECT_EQ(ukulele.kind, InstrumentKind::Ukulele);
    EXPECT_EQ(ukulele.scaleLengthMm, 380);
    EXPECT_EQ(ukulele.neckFrets, 18);
    EXPECT_EQ(ukulele.highestFret(), 18);
    const Instrument dropD = (*result.tunings)[1];
    EXPECT_EQ(dropD.name, "Drop D");
    EXPECT_EQ(dropD.kind, InstrumentKind::Guitar) << "without the line, a guitar's";
    EXPECT_EQ(dropD.neckFrets, FretCount);
    EXPECT_EQ((*result.tunings)[2].kind, InstrumentKind::Bass);
    EXPECT_EQ((*result.tunings)[2].neckFrets, 24);
}

// Only "instrument" alone or followed by a space starts an instrument line.
TEST(ParseTunings, ANameThatMerelyStartsWithInstrumentIsATuning)
{
    const TuningsResult result = parseTunings("Open G\nD2 G2 D3 G3 B3 D4\n"
                                              "instrumental G\nD2 G2 D3 G3 B3 D4\n"
                                              "instruments\nE2 A2 D3 G3 B3 E4\n");
    ASSERT_TRUE(result.tunings) << result.error;
    ASSERT_EQ(result.tunings->size(), 3u);
    EXPECT_EQ((*result.tunings)[0].name, "Open G");
    EXPECT_EQ((*result.tunings)[0].kind, InstrumentKind::Guitar);
    EXPECT_EQ((*result.tunings)[1].name, "instrumental G");
    EXPECT_EQ((*result.tunings)[2].name, "instruments");
}

TEST(ParseTunings, WrongInstrumentLineNamesTheLineAndWhatIsWrong)
{
    struct Case {
        const char* line;
        std::string problem;
    };
    const std::string form = "the instrument line is \"instrument KIND SCALE-MM FRETS\", KIND "
                             "guitar, ukulele, mandolin or bass";
    const Case cases[] = {
        {"instrument banjo 660 22", "\"banjo\" is not a kind of instrument: " + form},
        {"instrument Ukulele 380 18", "\"Ukulele\" is not a kind of instrument: " + form},
        {"instrument ukulele 380", "\"instrument ukulele 380\": " + form},
        {"instrument ukulele 380 18 x", "\"instrument ukulele 380 18 x\": " + form},
        {"instrument", "\"instrument\": " + form},
        {"instrument ukulele 38.5 18",
         "\"38.5\" is not a scale length, a whole number of millimetres from 200 to 1000"},
        {"instrument ukulele 1200 18",
         "\"1200\" is not a scale length, a whole number of millimetres from 200 to 1000"},
        {"instrument ukulele 380 25", "\"25\" is not a number of frets from 12 to 24"},
        {"instrument ukulele 380 -1", "\"-1\" is not a number of frets from 12 to 24"},
        {"instrument  ukulele 380 18", "\"instrument  ukulele 380 18\": " + form},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const TuningsResult result =
            parseTunings("Drop D\nD2 A2 D3 G3 B3 E4\nUkulele\nG4 C4 E4 A4\n" + std::string(c.line));
        EXPECT_FALSE(result.tunings);
        EXPECT_EQ(result.error, "tunings.txt line 5: Wrong tuning at Ukulele: " + c.problem);
    }
}

// The store keeps four to eight strings; another count is refused by name
// rather than cut or padded.
TEST(TuningStore, RefusesATuningOfAnotherStringCount)
{
    // Three and nine notes lie just outside four to eight. push_back must throw
    // std::invalid_argument naming the tuning and its count, and leave the store as it was.
    TuningStore store{StandardTuning};
    for (const std::vector<int>& notes :
         {std::vector<int>{43, 38, 33}, std::vector<int>{64, 59, 55, 50, 45, 40, 35, 30, 25}}) {
        Instrument other;
        other.name = "Other";
        other.openNotes = notes;
        other.openNames.assign(notes.size(), "E");
        SCOPED_TRACE(notes.size());
        try {
            store.push_back(other);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("'Other' has " + std::to_string(notes.size())),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(store, TuningStore{StandardTuning});
    }
}

// A data directory of good tables, and tunings.txt with `tunings` unless null.
class TuningsFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The directory is named after the running test, so each test of the fixture gets its own,
        // and any leftover from an earlier run is removed first. Only chords.txt and muting.txt
        // are written, so each test chooses whether tunings.txt exists.
        m_dir = fs::temp_directory_path() /
                ("tavrin-tunings-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        write("chords.txt", "maj\nO---O--O----\n");
        write("muting.txt", "oooooo\n");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void write(const char* name, std::string_view text)
    {
        // Binary mode writes the text byte for byte, so CR and LF reach the file as the tests give
        // them.
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    fs::path m_dir;
};

TEST_F(TuningsFile, MissingFileLeavesStandardTuningAlone)
{
    const LoadResult result = loadTables(m_dir);
    ASSERT_TRUE(result.tables) << result.error;
    // With no tunings.txt, loading succeeds and the store holds only the built-in standard tuning.
    EXPECT_EQ(result.tables->tunings, TuningStore{StandardTuning});
}

// The patterns of other string counts come from muting-N.txt beside
// muting.txt; a count without its file has no standard set.
TEST_F(TuningsFile, MutingFilesOfOtherStringCountsAreReadBesideMutingTxt)
{
    write("muting-4.txt", "oooo\n.ooo\n");
    write("muting-7.txt", "ooooooo\n");
    const LoadResult result = loadTables(m_dir);
    ASSERT_TRUE(result.tables) << result.error;
    const Tables& tables = *result.tables;
    // All patterns land in one list: muting.txt's first, then muting-4.txt's, then muting-7.txt's.
    // hasStandardMuting tells which counts had a file, here 4, 7 and the guitar's count but not 5
    // or 8.
    EXPECT_EQ(tables.muting, (MutingPatterns{"oooooo", "oooo", ".ooo", "ooooooo"}));
    for (const auto& [count, has] :
         {std::pair{4, true}, {5, false}, {GuitarStringCount, true}, {7, true}, {8, false}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(hasStandardMuting(tables, count), has);
    }
}

// Eight strings, the most there are, have a standard set of their own too.
TEST_F(TuningsFile, Muting8TxtGivesEightStringsTheirStandardSet)
{
    write("muting-8.txt", "oooooooo\n..oooooo\n");
    const LoadResult result = loadTables(m_dir);
    ASSERT_TRUE(result.tables) << result.error;
    EXPECT_EQ(result.tables->muting, (MutingPatterns{"oooooo", "oooooooo", "..oooooo"}));
    EXPECT_TRUE(hasStandardMuting(*result.tables, 8));
    EXPECT_FALSE(hasStandardMuting(*result.tables, 7));
}

TEST_F(TuningsFile, WrongMutingPatternOfAnotherCountNamesItsFileAndLine)
{
    struct Case {
        const char* file;
        const char* text;
        std::string error;
    };
    // Unlike muting.txt, these files' messages give the file, the line and the length each line
    // must have. An empty line is quoted as empty, and a lone CR adds the same note as in
    // tunings.txt.
    const Case cases[] = {
        {"muting-4.txt", "oooo\noooooo\n",
         "muting-4.txt line 2: Wrong muting pattern: oooooo (4 characters a line)"},
        {"muting-8.txt", "oooooooo\n\n",
         "muting-8.txt line 2: Wrong muting pattern:  (8 characters a line)"},
        {"muting-5.txt", "ooo\roo\n",
         "muting-5.txt line 1: Wrong muting pattern: ooo\\roo (5 characters a line)\nmuting-5.txt "
         "line 1 holds a carriage return (CR) that does not end the line: lines must end with LF "
         "or CR LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write(c.file, c.text);
        const LoadResult result = loadTables(m_dir);
        EXPECT_FALSE(result.tables);
        EXPECT_EQ(result.error, c.error);
        // Each case removes its file, so the next case fails only on its own file.
        fs::remove(m_dir / c.file);
    }
}

TEST_F(TuningsFile, AddsItsTuningsAfterStandard)
{
    // Tunings keep their file order after Standard at index 0.
    write("tunings.txt", "DADGAD\nD2 A2 D3 G3 A3 D4\nDrop D\nD2 A2 D3 G3 B3 E4\n");
    const LoadResult result = loadTables(m_dir);
    ASSERT_TRUE(result.tables) << result.error;
    const TuningStore& tunings = result.tables->tunings;
    ASSERT_EQ(tunings.size(), 3u);
    EXPECT_EQ(tunings[0], StandardTuning);
    EXPECT_EQ(tunings.name(1), "DADGAD");
    EXPECT_EQ(tunings.name(2), "Drop D");
}

// A link left behind when its file moved is a mistake worth a message, not
// the same as having no tunings at all.
TEST_F(TuningsFile, DanglingSymbolicLinkIsAnError)
{
    // The link's target is relative and never created, so the link dangles; the message quotes the
    // target as written.
    fs::create_symlink("moved-away.txt", m_dir / "tunings.txt");
    const LoadResult result = loadTables(m_dir);
    EXPECT_FALSE(result.tables);
    EXPECT_EQ(result.error, "Cannot read data file " + (m_dir / "tunings.txt").string() +
                                ": it is a symbolic link to moved-away.txt, which does not exist");
}

TEST_F(TuningsFile, BadFileLoadsNothing)
{
    write("tunings.txt", "DADGAD\nD2 A2 D3\n");
    const LoadResult result = loadTables(m_dir);
    EXPECT_FALSE(result.tables);
    EXPECT_EQ(result.error,
              "tunings.txt line 2: Wrong tuning at DADGAD: \"D2 A2 D3\" is not 4 to 8 notes "
              "separated by single spaces, the highest-numbered string first");
}

TEST_F(TuningsFile, DirectoryInItsPlaceIsAnError)
{
    // A directory named tunings.txt exists but cannot be read as a file; only the start of the
    // message is fixed.
    fs::create_directory(m_dir / "tunings.txt");
    const LoadResult result = loadTables(m_dir);
    EXPECT_FALSE(result.tables);
    EXPECT_NE(result.error.find("Cannot read data file " + (m_dir / "tunings.txt").string()),
              std::string::npos)
        << result.error;
}

TEST(ShippedTunings, HoldTheCommonTuningsWithTheirNotes)
{
    // The case list must match the shipped store entry for entry, Standard first. Fields a case
    // leaves out take the guitar defaults of 648 mm and FretCount frets.
    const LoadResult result = loadTables(TAVRIN_DATA_DIR);
    ASSERT_TRUE(result.tables) << result.error;
    struct Case {
        const char* name;
        std::vector<int> notes; // the highest-numbered string first
        InstrumentKind kind = InstrumentKind::Guitar;
        double scaleLengthMm = 648;
        int neckFrets = FretCount;
    };
    using enum InstrumentKind;
    const Case cases[] = {
        {"Standard", {40, 45, 50, 55, 59, 64}},
        {"Drop D", {38, 45, 50, 55, 59, 64}},
        {"DADGAD", {38, 45, 50, 55, 57, 62}},
        {"Open D", {38, 45, 50, 54, 57, 62}},
        {"Open G", {38, 43, 50, 55, 59, 62}},
        {"Open E", {40, 47, 52, 56, 59, 64}},
        {"Open C", {36, 43, 48, 55, 60, 64}},
        {"Half step down", {39, 44, 49, 54, 58, 63}},
        {"Whole step down", {38, 43, 48, 53, 57, 62}},
        {"Drop C", {36, 43, 48, 53, 57, 62}},
        {"7-string", {35, 40, 45, 50, 55, 59, 64}, Guitar, 648, 24},
        {"Ukulele", {67, 60, 64, 69}, Ukulele, 380, 18},
        {"Ukulele low G", {55, 60, 64, 69}, Ukulele, 380, 18},
        {"Baritone ukulele", {50, 55, 59, 64}, Ukulele, 510, 19},
        {"Mandolin", {55, 62, 69, 76}, Mandolin, 350, 20},
        {"Bass", {28, 33, 38, 43}, Bass, 864, 20},
        {"Bass 5-string", {23, 28, 33, 38, 43}, Bass, 864, 24},
    };
    const TuningStore& tunings = result.tables->tunings;
    ASSERT_EQ(tunings.size(), std::size(cases));
    for (std::size_t i = 0; i < tunings.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Instrument tuning = tunings[i];
        EXPECT_EQ(tuning.name, c.name);
        // openNotes run from string 1, so they are reversed to compare with notes listed
        // highest-numbered string first.
        EXPECT_EQ(std::vector<int>(tuning.openNotes.rbegin(), tuning.openNotes.rend()), c.notes);
        EXPECT_EQ(tuning.capo, 0);
        EXPECT_EQ(tuning.kind, c.kind);
        EXPECT_EQ(tuning.scaleLengthMm, c.scaleLengthMm);
        EXPECT_EQ(tuning.neckFrets, c.neckFrets);
        // Every shipped tuning except the five-string bass must find standard muting patterns.
        EXPECT_EQ(hasStandardMuting(*result.tables, tuning.stringCount()), c.notes.size() != 5)
            << "muting.txt, muting-4.txt and muting-7.txt are shipped";
    }
}

} // namespace
} // namespace tavrin
