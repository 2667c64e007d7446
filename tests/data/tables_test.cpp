/*
 * Exercises the readers of the data tables. splitLines cuts text into lines, parseChordTable reads
 * alternating name and 12-character skeleton lines, and parseMutingPatterns reads pattern lines.
 * loadTables reads both files from a directory and reports the first bad entry or an unreadable
 * file. Fixture directories under TAVRIN_FIXTURES hold good, CRLF and broken copies, and the
 * shipped data in TAVRIN_DATA_DIR is checked too.
 */
#include "data/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

const std::filesystem::path Fixtures = std::filesystem::path(TAVRIN_FIXTURES) / "data";

TEST(SplitLines, EndsLinesAtLineFeedAndDropsTheCarriageReturnBeforeIt)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string_view> lines;
    };
    // Only a CR directly before LF is dropped; a CR anywhere else, even at the very end of the
    // text, stays in the line.
    const Case cases[] = {
        {"empty file", "", {}},
        {"last line without terminator", "a\nb", {"a", "b"}},
        {"final line feed adds no line", "a\nb\n", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"blank line kept", "a\n\nb\n", {"a", "", "b"}},
        {"lone CR is part of the line", "a\rb\n", {"a\rb"}},
        {"CR at the very end without LF stays", "a\r", {"a\r"}},
        {"spaces are not trimmed", " a \n", {" a "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.text), c.lines);
    }
}

TEST(ChordTable, ReadsNamesAndSkeletonsInFileOrder)
{
    const ChordTableResult result = parseChordTable("maj\nO---O--O----\nm7b5\nO--O--O---O-\n");
    ASSERT_TRUE(result.table) << result.error;
    EXPECT_EQ(result.table->names, (std::vector<std::string>{"maj", "m7b5"}));
    EXPECT_EQ(std::string(result.table->skeletons[1].data(), 12), "O--O--O---O-");
    EXPECT_EQ(result.table->find("m7b5"), 1u);
    EXPECT_EQ(result.table->find("M7B5"), std::nullopt) << "names compare case-sensitively";
}

TEST(ChordTable, LowerAndUpperCaseOMeanOptionalAndEssential)
{
    // Upper-case O selects a tone and makes it essential, lower-case o only selects it, and every
    // other character does neither: positions 0 and 7 come out essential, while 4 and 11 are
    // merely selected.
    const std::string skeleton = "O---o--O-x.o";
    std::string selected, essential;
    for (const char c : skeleton) {
        selected += skeletonSelects(c) ? '1' : '0';
        essential += skeletonMakesEssential(c) ? '1' : '0';
    }
    EXPECT_EQ(selected, "100010010001");
    EXPECT_EQ(essential, "100000010000");
}

TEST(ChordTable, WrongSkeletonNamesTheChord)
{
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // The error quotes the chord's name as read, trailing space included. A name on the last line
    // with no skeleton after it counts as a wrong skeleton.
    const Case cases[] = {
        {"trailing space makes 13 characters", "maj\nO---O--O----\nm7 \nO--O---o--O- \n",
         "Wrong chord skeleton at m7 "},
        {"short skeleton", "sus2\nO-O----O---\n", "Wrong chord skeleton at sus2"},
        {"name without skeleton at the end", "maj\nO---O--O----\nsus4\n",
         "Wrong chord skeleton at sus4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChordTableResult result = parseChordTable(c.text);
        EXPECT_FALSE(result.table);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(ChordTable, HasNoFixedCapacity)
{
    std::string text;
    // A thousand entries, to show the table grows instead of stopping at some limit.
    for (int i = 0; i < 1000; ++i)
        text += "chord " + std::to_string(i) + "\nO---O--O----\n";
    const ChordTableResult result = parseChordTable(text);
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->size(), 1000u);
    EXPECT_EQ(result.table->names.back(), "chord 999");
}

TEST(ChordTable, EmptyFileIsAnEmptyTable)
{
    const ChordTableResult result = parseChordTable("");
    ASSERT_TRUE(result.table);
    EXPECT_EQ(result.table->size(), 0u);
}

TEST(MutingPatterns, WrongLengthNamesTheLine)
{
    const MutingResult result = parseMutingPatterns("oooooo\nooooo\n");
    EXPECT_FALSE(result.patterns);
    EXPECT_EQ(result.error, "Wrong muting pattern: ooooo");
}

TEST(MutingPatterns, OtherCharactersLoadButNeverMatch)
{
    // Characters other than o pass loading. isAllowedPattern looks for an exact match, so only a
    // pattern listed in the table is allowed.
    const MutingResult result = parseMutingPatterns("xxoooo\n--oooo\n..oooo\n");
    ASSERT_TRUE(result.patterns);
    EXPECT_EQ(result.patterns->size(), 3u);
    EXPECT_TRUE(isAllowedPattern(*result.patterns, "..oooo"));
    EXPECT_FALSE(isAllowedPattern(*result.patterns, "oooooo"));
    EXPECT_FALSE(isAllowedPattern({}, "oooooo")) << "an empty table allows nothing";
}

TEST(LoadTables, ReadsBothFilesOfADirectory)
{
    // The crlf fixture must load to the same tables as the LF one.
    for (const char* dir : {"good", "crlf"}) {
        SCOPED_TRACE(dir);
        const LoadResult result = loadTables(Fixtures / dir);
        ASSERT_TRUE(result.tables) << result.error;
        EXPECT_EQ(result.tables->chords.names, (std::vector<std::string>{"maj", "m"}));
        EXPECT_EQ(result.tables->muting, (MutingPatterns{"oooooo", "..oooo"}));
    }
}

TEST(LoadTables, ReportsTheFirstBadEntry)
{
    struct Case {
        const char* dir;
        std::string error;
    };
    const Case cases[] = {
        {"trailing-space", "Wrong chord skeleton at m7 "},
        {"no-skeleton", "Wrong chord skeleton at sus4"},
        {"bad-muting", "Wrong muting pattern: ooooo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const LoadResult result = loadTables(Fixtures / c.dir);
        EXPECT_FALSE(result.tables);
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(LoadTables, MissingFileNamesItsFullPathAndTheReason)
{
    const LoadResult result = loadTables(Fixtures / "no-such-dir");
    EXPECT_FALSE(result.tables);
    // The expected path is made absolute, so the check holds however TAVRIN_FIXTURES is given.
    const std::string path =
        std::filesystem::absolute(Fixtures / "no-such-dir" / "chords.txt").string();
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
}

TEST(LoadTables, ShippedTablesStartWithTheMajorTriad)
{
    const LoadResult result = loadTables(TAVRIN_DATA_DIR);
    ASSERT_TRUE(result.tables) << result.error;
    // At least 40 chords, and the first row is the major triad's skeleton; the all-open pattern
    // must be allowed.
    ASSERT_GE(result.tables->chords.size(), 40u);
    EXPECT_EQ(std::string(result.tables->chords.skeletons[0].data(), 12), "O---O--O----");
    EXPECT_TRUE(isAllowedPattern(result.tables->muting, "oooooo"));
}

} // namespace
} // namespace tavrin
