/*
 * Checks readSong, which turns song text into its distinct chords, listed in order of first
 * appearance with the line of that appearance, and into changes, the indices of those chords as
 * sung, a chord repeated right after itself counted once. Besides chords it reads the title, the
 * capo, each transpose and the defines that pin chords to shapes for the given instrument, and it
 * records warnings, the line ending and the offset where new defines belong. Text it refuses gives
 * no song but an error naming the file and line; a define it cannot read is skipped with a
 * warning.
 */
#include "song/songreader.h"

#include "search/shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

// Distinct chord names in the order the reader listed them.
std::vector<std::string> namesOf(const Song& song)
{
    std::vector<std::string> names;
    for (const SongChord& chord : song.chords)
        names.push_back(chord.name);
    return names;
}

// The chords as sung, a repeat once.
std::vector<std::string> changesOf(const Song& song)
{
    // Maps each change index back to its chord's name.
    std::vector<std::string> changes;
    for (const std::size_t chord : song.changes)
        changes.push_back(song.chords[chord].name);
    return changes;
}

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> changes;
};

TEST(SongReader, TakesTheChordsInTheOrderSung)
{
    // Bar marks, annotations starting with *, N.C., comment lines, directives and tab sections
    // yield no chord; a backslash at a line end joins a bracket's two halves into one name, and
    // spaces at a name's edges are trimmed while one inside it is kept.
    const ReadCase cases[] = {
        {"one chord a line", "[Am]one\n[C]two\n", {"Am", "C"}},
        {"several in a line", "[Am]one [C]two [G]three", {"Am", "C", "G"}},
        {"a repeat is one change", "[Am]one [Am]two\n[Am]three [C]four", {"Am", "C"}},
        {"a repeat across an annotation", "[Am]a [*rit.] [Am]b [C]c", {"Am", "C"}},
        {"a chord again later is a change", "[Am]a [C]b [Am]c", {"Am", "C", "Am"}},
        {"annotations, no chord and bar marks skipped",
         "[*Intro] [|] [Am] [||:] [C] [:||] [N.C.] [G] [||]",
         {"Am", "C", "G"}},
        {"spaces inside the brackets", "[ Am ]a [C ]b", {"Am", "C"}},
        {"comment lines are not lyrics", "# [Dm] not sung\n[Am]a\n  # [F] nor this\n", {"Am"}},
        {"a byte-order mark", "\xEF\xBB\xBF[Am]a [C]b", {"Am", "C"}},
        {"CR LF line ends", "{title: T}\r\n[Am]a\r\n[C]b\r\n", {"Am", "C"}},
        {"a backslash joins a bracket split over lines", "[Am]a [C\\\nmaj7]b", {"Am", "Cmaj7"}},
        {"directives hold no chords", "{comment: play [Dm] softly}\n[Am]a", {"Am"}},
        {"brackets in a tab are not chords",
         "[Am]a\n{start_of_tab}\ne|--[0]--|\n{end_of_tab}\n[C]b",
         {"Am", "C"}},
        {"short names of a tab", "{sot}\n[x]\n{eot}\n[C]b", {"C"}},
        {"a grid's bar written in a bracket",
         "[| A / / D |]\n[Am]a [|: G . . . :|] [C]b",
         {"Am", "C"}},
        {"a name with a space is a chord, found unknown later",
         "[Am]a [C7(b9 #11)]b",
         {"Am", "C7(b9 #11)"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name given here begins every message.
        const SongRead read = readSong(c.text, "song.cho", StandardTuning);
        ASSERT_TRUE(read.song) << read.error;
        EXPECT_EQ(changesOf(*read.song), c.changes);
    }
}

TEST(SongReader, ListsEachNameOnceInOrderOfFirstAppearanceWithItsLine)
{
    const SongRead read =
        readSong("{title: T}\n[G]a [D]b\n[Em]c [G]d\n[C]e [D]f", "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    EXPECT_EQ(namesOf(*read.song), (std::vector<std::string>{"G", "D", "Em", "C"}));
    std::vector<std::size_t> lines;
    for (const SongChord& chord : read.song->chords)
        lines.push_back(chord.line);
    EXPECT_EQ(lines, (std::vector<std::size_t>{2, 2, 3, 4}));
}

TEST(SongReader, ReadsTitleAndCapo)
{
    const SongRead read =
        readSong("{t: First}\n{title: Second}\n{capo: 3}\n[G]a\n", "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    // The first title wins, given here by its short form t.
    EXPECT_EQ(read.song->title, "First");
    EXPECT_EQ(read.song->capo, 3);
}

TEST(SongReader, PinsADefinedChordAndCountsItsFretsFromTheBaseFret)
{
    // Frets count from the base fret: with base-fret 2, fret f means f + 2 − 1, so x 1 3 3 2 1
    // pins x 2 4 4 3 2.
    const SongRead read = readSong("{define: Bm base-fret 2 frets x 1 3 3 2 1}\n"
                                   "{chord: G base-fret 1 frets 3 2 0 0 0 3}\n"
                                   "{define: F base-fret 1 frets 1 3 3 2 1 1}\n"
                                   "[Bm]a [G]b [D]c",
                                   "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    const std::vector<SongChord>& chords = read.song->chords;
    // F is defined but never sung, so it adds no chord.
    ASSERT_EQ(chords.size(), 3U);
    EXPECT_EQ(chords[0].pin, parseShape("x 2 4 4 3 2", StandardTuning).shape);
    EXPECT_EQ(chords[1].pin, parseShape("3 2 0 0 0 3", StandardTuning).shape);
    // D has no define and stays free to be chosen.
    EXPECT_FALSE(chords[2].pin);
}

TEST(SongReader, ALaterDefineOfANameReplacesAnEarlierOne)
{
    // The second define of G replaces the first, and the define of C placed after its chord still
    // pins it: base 3 turns x 1 3 3 3 1 into x 3 5 5 5 3.
    const SongRead read = readSong("{define: G base-fret 1 frets 3 2 0 0 0 3}\n"
                                   "{define: G base-fret 1 frets 3 2 0 0 3 3}\n[G]a\n"
                                   "{chord: C base-fret 1 frets x 3 2 0 1 0}\n[C]b\n"
                                   "{define: C base-fret 3 frets x 1 3 3 3 1}\n",
                                   "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    ASSERT_EQ(read.song->chords.size(), 2U);
    EXPECT_EQ(read.song->chords[0].pin, parseShape("3 2 0 0 3 3", StandardTuning).shape);
    EXPECT_EQ(read.song->chords[1].pin, parseShape("x 3 5 5 5 3", StandardTuning).shape);
}

TEST(SongReader, ReadsEachTransposeFromItsLineOn)
{
    const SongRead read = readSong("[G]a\n{transpose: 2}\n[G]b [C]c\n{transpose: -3}\n[C]d\n"
                                   "{transpose}\n[G]e\n",
                                   "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    std::vector<std::pair<std::string, int>> chords;
    for (const SongChord& chord : read.song->chords)
        chords.emplace_back(chord.name, chord.transpose);
    // A name under a different transpose is a different chord: G at 0 and G at 2 are two entries.
    EXPECT_EQ(chords,
              (std::vector<std::pair<std::string, int>>{{"G", 0}, {"G", 2}, {"C", 2}, {"C", -3}}));
    // A transpose with no value resets to 0, so the last G is chord 0 again.
    EXPECT_EQ(read.song->changes, (std::vector<std::size_t>{0, 1, 2, 3, 0}));
    // A word, a value past 24 and two numbers are each refused with the same message on the
    // directive's line.
    for (const std::string value : {"up", "25", "2 3"}) {
        SCOPED_TRACE(value);
        const SongRead bad = readSong("{transpose: " + value + "}\n[G]a", "s.cho", StandardTuning);
        EXPECT_EQ(bad.error, "s.cho line 1: transpose '" + value +
                                 "' is not a number of semitones from -24 to 24");
    }
}

// A capo at the twelfth fret is the last the neck allows.
TEST(SongReader, ReadsACapoUpToTheTwelfthFret)
{
    // The lowest, the first and the highest capo the reader accepts.
    for (const int capo : {0, 1, 12}) {
        SCOPED_TRACE(capo);
        const SongRead read =
            readSong("{capo: " + std::to_string(capo) + "}\n[G]a\n", "s.cho", StandardTuning);
        ASSERT_TRUE(read.song) << read.error;
        EXPECT_EQ(read.song->capo, capo);
    }
}

TEST(SongReader, PinsForTheInstrumentsStrings)
{
    Instrument ukulele;
    ukulele.openNotes = {69, 64, 60, 67};
    ukulele.openNames = {"A", "E", "C", "G"};
    const SongRead read = readSong("{define: C base-fret 1 frets 0 0 0 3}\n[C]a", "s.cho", ukulele);
    ASSERT_TRUE(read.song) << read.error;
    ASSERT_TRUE(read.song->chords[0].pin);
    // Four strings, as the ukulele has.
    EXPECT_EQ(read.song->chords[0].pin->stringCount(), 4);
    // at(1) reads 3, the last fret written, as the text lists the strings from the
    // highest-numbered down.
    EXPECT_EQ(read.song->chords[0].pin->at(1), 3);
}

// A define marked for another instrument is another instrument's business.
TEST(SongReader, ReadsTheDefinesMarkedForItsInstrumentAndIgnoresOthersSilently)
{
    Instrument ukulele;
    ukulele.openNotes = {69, 64, 60, 67};
    ukulele.openNames = {"A", "E", "C", "G"};
    ukulele.kind = InstrumentKind::Ukulele;
    const std::string text = "{define-ukulele: C base-fret 1 frets 0 0 0 3}\n"
                             "{define-mandolin: C base-fret 1 frets 0 2 3 0}\n"
                             "{chord-guitar: G base-fret 1 frets 3 2 0 0 0 3}\n"
                             "{define-bass: G base-fret 1 frets 3 x x x}\n"
                             "[C]a [G]b\n";
    // On the ukulele only define-ukulele applies; chord-guitar leaves G unpinned.
    const SongRead onUkulele = readSong(text, "s.cho", ukulele);
    ASSERT_TRUE(onUkulele.song) << onUkulele.error;
    EXPECT_EQ(onUkulele.song->chords[0].pin, parseShape("0 0 0 3", ukulele).shape);
    EXPECT_FALSE(onUkulele.song->chords[1].pin);
    EXPECT_EQ(onUkulele.song->warnings, std::vector<std::string>{});
    // On standard tuning the guitar-marked define applies and the ukulele's does not; the mandolin
    // and bass defines add no warning either way.
    const SongRead onGuitar = readSong(text, "s.cho", StandardTuning);
    ASSERT_TRUE(onGuitar.song) << onGuitar.error;
    EXPECT_FALSE(onGuitar.song->chords[0].pin);
    EXPECT_EQ(onGuitar.song->chords[1].pin, parseShape("3 2 0 0 0 3", StandardTuning).shape);
    EXPECT_EQ(onGuitar.song->warnings, std::vector<std::string>{});
}

TEST(SongReader, ReadsTextThatIsNotUtf8AsLatin1WithAWarning)
{
    // Bytes that are not valid UTF-8 make the whole text read as Latin-1.
    const SongRead read = readSong("{title: Caf\xE9}\n{define: F\xE9 1 1 3 3 2 1 1}\n"
                                   "[F\xE9]caf\xE9 [C\xB0]b\n",
                                   "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    EXPECT_TRUE(read.song->latin1);
    // Each high byte comes out as its two-byte UTF-8 form, in the title and in chord names alike.
    EXPECT_EQ(read.song->title, "Caf\xC3\xA9");
    EXPECT_EQ(namesOf(*read.song), (std::vector<std::string>{"F\xC3\xA9", "C\xC2\xB0"}));
    // The define still pins its chord, as both names are converted the same way.
    EXPECT_TRUE(read.song->chords[0].pin);
    EXPECT_EQ(read.song->warnings,
              std::vector<std::string>{"s.cho: not UTF-8; read as Latin-1 (ISO 8859-1)"});
    // Text already in UTF-8 keeps its bytes and gives no warning.
    const SongRead utf8 = readSong("{title: Caf\xC3\xA9}\n[C\xC2\xB0]b\n", "s.cho", StandardTuning);
    ASSERT_TRUE(utf8.song) << utf8.error;
    EXPECT_FALSE(utf8.song->latin1);
    EXPECT_EQ(utf8.song->warnings, std::vector<std::string>{});
}

struct PlaceCase {
    const char* name;
    std::string opening; // new defines go right after it
    std::string rest;
};

TEST(SongReader, PlacesNewDefinesAfterTheOpeningRun)
{
    // The opening run is the leading directives, comments, blank or space-only lines and a
    // byte-order mark; a section directive or lyrics end it, so lyrics first give offset 0.
    const PlaceCase cases[] = {
        {"lyrics first", "", "[Am]a\n{title: T}\n"},
        {"after directives and a comment", "{title: T}\n# c\n{capo: 2}\n", "[Am]a\n"},
        {"blank lines belong to the run", "{title: T}\n\n  \n", "[Am]a\n"},
        {"a section ends the run", "{title: T}\n", "{start_of_chorus}\n[Am]a\n"},
        {"after a byte-order mark", "\xEF\xBB\xBF", "[Am]a\n"},
        {"a joined directive", "{title: a \\\nlong one}\n", "[Am]a\n"},
        {"CR LF blank lines belong to the run", "{title: T}\r\n\r\n", "[Am]a\r\n"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SongRead read = readSong(c.opening + c.rest, "s.cho", StandardTuning);
        ASSERT_TRUE(read.song) << read.error;
        // defineOffset is the byte offset where the run ends, equal to the opening's length.
        EXPECT_EQ(read.song->defineOffset, c.opening.size());
    }
}

struct BadCase {
    const char* name;
    std::string text;
    std::string message;
};

TEST(SongReader, NamesTheFileAndLineOfWhatIsWrong)
{
    // Messages are compared as prefixes, so an error may add text after them; the NUL case builds
    // its string with an explicit length of 11, since a plain literal would end at the NUL.
    const BadCase cases[] = {
        {"no chords", "{title: T}\nla la\n", "s.cho line 2: the song has no chord in [ ]"},
        {"empty file", "", "s.cho line 1: the song has no chord in [ ]"},
        {"only annotations", "[*Intro] [N.C.] [|]", "s.cho line 1: the song has no chord in [ ]"},
        {"unterminated bracket", "[Am]a\n[C b\n",
         "s.cho line 2: the bracket of '[C b' is not closed"},
        {"unterminated brace", "[Am]a\n{title: T\n",
         "s.cho line 2: the brace of '{title: T' is not closed"},
        {"capo past the frets", "{capo: 99}\n[Am]",
         "s.cho line 1: capo '99' is not a fret from 0 to 12"},
        {"capo one past the frets", "{capo: 13}\n[Am]",
         "s.cho line 1: capo '13' is not a fret from 0 to 12"},
        {"capo not a number", "\n{capo: two}\n[Am]", "s.cho line 2: capo 'two' is not a fret"},
        {"a NUL byte", std::string("[Am]a\n[C]\0b", 11),
         "s.cho line 2 holds a NUL byte: a song is text"},
        {"too large", std::string(MaxSongBytes + 1, 'a'), "s.cho: a song is at most 1 MiB of text"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SongRead read = readSong(c.text, "s.cho", StandardTuning);
        EXPECT_FALSE(read.song);
        EXPECT_EQ(read.error.substr(0, c.message.size()), c.message) << read.error;
    }
}

// A define it cannot read is skipped, as other readers do, and its chord is
// then chosen like any other.
TEST(SongReader, SkipsADefineItCannotReadWithAWarningNamingTheLine)
{
    // Past the neck: base-fret 21 puts written fret 3 at 23, beyond 22 frets; with capo 5 only 17
    // frets remain above it, and base 16 puts fret 3 at 18.
    const BadCase cases[] = {
        {"define with too few strings", "[Am]\n{define: Am base-fret 1 frets x 0 2 2 1}",
         "s.cho line 2: define of 'Am': 5 frets for 6 strings"},
        {"define with too many strings", "{define: Am base-fret 1 frets x 0 2 2 1 0 0}\n[Am]",
         "s.cho line 1: define of 'Am': 7 frets for 6 strings"},
        {"define past the neck", "{define: Am base-fret 21 frets x 1 3 3 2 1}\n[Am]",
         "s.cho line 1: define of 'Am': fret 23 of string 4 is past the neck's 22 frets"},
        {"define past the neck above a capo",
         "{capo: 5}\n{define: Am base-fret 16 frets x 1 3 3 2 1}\n[Am]",
         "s.cho line 2: define of 'Am': fret 18 of string 4 is past the neck's 17 frets above the "
         "capo"},
        {"define fret not a number", "{define: Am base-fret 1 frets x 0 q 2 1 0}\n[Am]",
         "s.cho line 1: define of 'Am': 'q' is not a fret, 0 or x"},
        {"define base fret 0", "{define: Am base-fret 0 frets x 0 2 2 1 0}\n[Am]",
         "s.cho line 1: define of 'Am': base-fret needs one fret from 1 to 22"},
        {"define of a chord not sung", "{define: Dm base-fret 1 frets x x 0 2}\n[Am]",
         "s.cho line 1: define of 'Dm': 4 frets for 6 strings"},
        {"define misspelt", "{define: Am base-fret 1 frest x 0 2 2 1 0}\n[Am]",
         "s.cho line 1: define of 'Am': 'frest' is not base-fret, frets or fingers"},
        {"a word among the frets", "{define: Am base-fret 1 frets x 0 2 2 1 0 unknown 5}\n[Am]a",
         "s.cho line 1: define of 'Am': 'unknown' is not a fret, 0 or x"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SongRead read = readSong(c.text, "s.cho", StandardTuning);
        ASSERT_TRUE(read.song) << read.error;
        // The sung chord keeps no pin and is chosen like any other.
        EXPECT_FALSE(read.song->chords[0].pin);
        // Exactly one warning, starting with the case's message and ending with the skip notice.
        ASSERT_EQ(read.song->warnings.size(), 1U);
        EXPECT_EQ(read.song->warnings[0].substr(0, c.message.size()), c.message);
        EXPECT_TRUE(read.song->warnings[0].ends_with("; the define is skipped"))
            << read.song->warnings[0];
    }
}

TEST(SongReader, StopsAtTheDistinctChordLimitWithoutReadingOn)
{
    std::string text;
    // Ten thousand distinct names, each on its own line.
    for (int i = 0; i < 10000; ++i)
        text += "[C" + std::to_string(i) + "]la\n";
    const SongRead read = readSong(text, "s.cho", StandardTuning);
    EXPECT_FALSE(read.song);
    EXPECT_EQ(read.error, "s.cho line 25: more than 24 distinct chords: 'C24' is one more");
}

TEST(SongReader, ReadsEachLineEndingAndKeepsTheFirstLinesForAddedLines)
{
    const struct {
        const char* name;
        std::string text;
        std::string ending;
    } cases[] = {
        {"LF", "{capo: 2}\n[C]a\n{title: T}\n[G]b\n", "\n"},
        {"CR LF", "{capo: 2}\r\n[C]a\r\n{title: T}\r\n[G]b\r\n", "\r\n"},
        {"CR alone, as old Mac files end lines", "{capo: 2}\r[C]a\r{title: T}\r[G]b\r", "\r"},
        {"CR alone, no ending at the end", "{capo: 2}\r[C]a\r{title: T}\r[G]b", "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SongRead read = readSong(c.text, "s.cho", StandardTuning);
        ASSERT_TRUE(read.song) << read.error;
        EXPECT_EQ(read.song->capo, 2);
        EXPECT_EQ(read.song->title, "T");
        EXPECT_EQ(changesOf(*read.song), (std::vector<std::string>{"C", "G"}));
        EXPECT_EQ(read.song->chords[1].line, 4U);
        EXPECT_EQ(read.song->lineEnding, c.ending);
        // The opening run ends at the first bracket, after the capo line and its ending.
        EXPECT_EQ(read.song->defineOffset, c.text.find('['));
    }
    const SongRead nul = readSong(std::string("[C]a\r[G]\0b", 11), "s.cho", StandardTuning);
    EXPECT_EQ(nul.error.substr(0, 30), "s.cho line 2 holds a NUL byte:");
}

TEST(SongReader, RefusesWhatItCouldOnlyMisread)
{
    // Unlike skipped defines, these stop the read; here the messages are compared whole.
    const BadCase cases[] = {
        {"a second capo of another fret", "{capo: 2}\n[C]a\n{capo: 3}\n[G]b\n",
         "s.cho line 3: capo 3 after capo 2 on line 1: one capo holds for the whole song"},
        {"a closing bracket first", "]C[ a [G]b",
         "s.cho line 1: the bracket ']' of ']C[ a [G]b' "
         "closes no '['"},
        {"a bracket opened inside another", "[C a [G]b",
         "s.cho line 1: the bracket of '[C a ' is not closed"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SongRead read = readSong(c.text, "s.cho", StandardTuning);
        EXPECT_FALSE(read.song);
        EXPECT_EQ(read.error, c.message);
    }
}

TEST(SongReader, TakesTheSameCapoAgainAndWarnsOfDefinesThatPinNothingToPlay)
{
    // The same capo again is accepted; a define with no frets, or with every string muted, pins
    // nothing and warns, while the song is still read.
    const SongRead read = readSong("{capo: 2}\n{define: C}\n[C]a\n{capo: 2}\n"
                                   "{define: G base-fret 1 frets x x x x x x}\n[G]b\n",
                                   "s.cho", StandardTuning);
    ASSERT_TRUE(read.song) << read.error;
    EXPECT_EQ(read.song->capo, 2);
    EXPECT_EQ(read.song->warnings,
              (std::vector<std::string>{"s.cho line 2: define of 'C' gives no frets",
                                        "s.cho line 5: define of 'G' sounds no string"}));
}

} // namespace
} // namespace tavrin
