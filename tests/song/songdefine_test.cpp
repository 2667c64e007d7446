/*
 * Checks defineLine, which writes a chord's define line with its base fret, frets and, when asked,
 * fingers, and readDefine, which reads the text between the braces back into a name and a shape.
 * The cases cover how the writer picks the base fret, round trips over every voicing of a
 * four-tone search with and without a capo, the older forms and mute spellings readers accept, and
 * the instrument selector added to the directive name.
 */
#include "song/songdefine.h"

#include "data/tables.h"
#include "search/search.h"
#include "search/shape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace tavrin {
namespace {

// Parses a shape for the instrument; a shape that does not parse fails the calling test and yields
// an empty voicing.
Voicing shape(const char* text, const Instrument& instrument = StandardTuning)
{
    const ShapeParse parsed = parseShape(text, instrument);
    EXPECT_TRUE(parsed.shape) << parsed.error;
    return parsed.shape.value_or(Voicing{});
}

struct LineCase {
    const char* shape;
    const char* line;
};

// Each line is written for its shape, and read back as it.
TEST(SongDefine, CountsFromBaseFretOneUpToTheFifthFretElseFromTheLowestPressed)
{
    // Up to fret 5 the frets are written as they are; beyond it they count from the lowest pressed
    // fret: in 0 7 6 4 5 0 the lowest is 4, so fret f is written f − 4 + 1, giving 4 3 1 2, while
    // open strings stay 0.
    const LineCase cases[] = {
        {"x 3 2 0 1 0", "{define: X base-fret 1 frets x 3 2 0 1 0}"},
        {"x 3 5 5 5 3", "{define: X base-fret 1 frets x 3 5 5 5 3}"},
        {"x 4 6 6 6 4", "{define: X base-fret 4 frets x 1 3 3 3 1}"},
        {"0 7 6 4 5 0", "{define: X base-fret 4 frets 0 4 3 1 2 0}"},
        {"x 12 14 14 13 12", "{define: X base-fret 12 frets x 1 3 3 2 1}"},
        {"0 0 0 x x x", "{define: X base-fret 1 frets 0 0 0 x x x}"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(defineLine("X", shape(c.shape), false), c.line);
        // Skips the nine characters of '{define: ' and also drops the closing brace, leaving only
        // what sits between the braces.
        const std::string_view inside(c.line + 9, std::strlen(c.line) - 10);
        EXPECT_EQ(readDefine(inside, StandardTuning).shape, shape(c.shape));
    }
}

TEST(SongDefine, AddsTheFingersWhenAsked)
{
    EXPECT_EQ(defineLine("C", shape("x 3 2 0 1 0"), true),
              "{define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}");
    // In the barre shape both strings on fret 2 take finger 1.
    EXPECT_EQ(defineLine("Bm", shape("x 2 4 4 3 2"), true),
              "{define: Bm base-fret 1 frets x 2 4 4 3 2 fingers x 1 3 4 2 1}");
}

TEST(SongDefine, ReadsBackEveryVoicingItWrites)
{
    const Tables tables = *loadTables(TAVRIN_DATA_DIR).tables;
    for (const int capo : {0, 7}) {
        SCOPED_TRACE(capo);
        SearchSettings settings;
        // Bits 0, 4, 7 and 10 set, each of them both selected and essential.
        settings.toneSelected = settings.toneEssential = std::bitset<12>("010010010001");
        settings.standardMuting = false;
        settings.doublingOff = false;
        // A capo of 7 checks that the written frets are read back relative to the same capo.
        settings.instrument.capo = capo;
        const SearchResult found = runSearch(settings, tables.muting);
        // Many rows, so the round trip covers a wide range of shapes rather than a handful.
        ASSERT_GT(found.rows.size(), 100U);
        for (const Voicing& voicing : found.rows) {
            const std::string line = defineLine("C7", voicing, true);
            // The same nine-character prefix and closing brace are cut away as in the writing
            // test.
            const std::string_view inside(line.data() + 9, line.size() - 10);
            const DefineRead read = readDefine(inside, settings.instrument);
            ASSERT_EQ(read.shape, voicing) << line;
            ASSERT_EQ(read.name, "C7");
        }
    }
}

// Older readers' form, without keywords, gives the base fret first.
TEST(SongDefine, ReadsTheWaysAMuteIsWrittenTheOlderFormAndSkipsOtherKeywords)
{
    // Mutes written as X, N, -1 or -; unknown keywords such as keys and display skipped;
    // base-frets taken like base-fret; and a bare number right after the name read as the base
    // fret, so 'D 5 x 1 3 3 3 1' is x 5 7 7 7 5.
    const LineCase cases[] = {
        {"x x 0 2 3 2", "D base-fret 1 frets X N 0 2 3 2"},
        {"x x 0 2 3 2", "D base-fret 1 frets -1 - 0 2 3 2 fingers - - 0 1 3 2"},
        {"x x 0 2 3 2", "D frets x x 0 2 3 2 display D"},
        {"x 5 7 7 7 5", "D keys 0 4 7 base-fret 5 frets x 1 3 3 3 1"},
        {"x 5 7 7 7 5", "D base-frets 5 frets x 1 3 3 3 1"},
        {"x 5 7 7 7 5", "D 5 x 1 3 3 3 1"},
        {"3 2 0 0 0 3", "G 1 3 2 0 0 0 3"},
        {"x x 0 2 3 2", "D 1 - - 0 2 3 2"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const DefineRead read = readDefine(c.line, StandardTuning);
        EXPECT_TRUE(read.error.empty()) << read.error;
        EXPECT_EQ(read.shape, shape(c.shape));
    }
}

// Readers apply a define with a selector only on that instrument; every
// reader knows a six-string guitar's plain define.
TEST(SongDefine, MarksTheDefinesOfEachInstrumentButTheSixStringGuitar)
{
    const Tables tables = *loadTables(TAVRIN_DATA_DIR).tables;
    // Tuning names mapped to the selector each expects; an empty selector means the plain define.
    const std::map<std::string, std::string> selectors{{"Standard", ""},
                                                       {"DADGAD", ""},
                                                       {"7-string", "guitar7"},
                                                       {"Ukulele", "ukulele"},
                                                       {"Ukulele low G", "ukulele"},
                                                       {"Baritone ukulele", "baritone-ukulele"},
                                                       {"Mandolin", "mandolin"},
                                                       {"Bass", "bass"},
                                                       {"Bass 5-string", "bass"}};
    std::size_t seen = 0;
    for (std::size_t t = 0; t < tables.tunings.size(); ++t) {
        const Instrument instrument = tables.tunings[t];
        const auto expected = selectors.find(instrument.name);
        // Tunings outside the map are not checked.
        if (expected == selectors.end())
            continue;
        SCOPED_TRACE(instrument.name);
        ++seen;
        EXPECT_EQ(defineSelector(instrument), expected->second);
    }
    // Every name in the map must exist among the shipped tunings, so a renamed tuning cannot pass
    // by being skipped.
    EXPECT_EQ(seen, selectors.size());
    Instrument ukulele = tables.tunings[0];
    // Only the open notes change, giving four strings.
    ukulele.openNotes = {69, 64, 60, 67};
    EXPECT_EQ(defineLine("C", shape("0 0 0 3", ukulele), false, "ukulele"),
              "{define-ukulele: C base-fret 1 frets 0 0 0 3}");
}

TEST(SongDefine, GivesNoShapeWithoutFrets)
{
    // A define with copy and no frets gives a name but no shape, and no error.
    const DefineRead read = readDefine("Am copy Am7", StandardTuning);
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.name, "Am");
    EXPECT_FALSE(read.shape);
}

} // namespace
} // namespace tavrin
