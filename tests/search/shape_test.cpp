/*
 * Tests parseShape on the default instrument, with a capo set where it matters. It accepts
 * space-separated voicing lines, with or without a trailing space, and a compact form of one
 * character per string. It rejects bad input with a message naming the field, the field count or
 * the highest fret. Messages are matched as substrings of ShapeParse::error, and a failed parse
 * leaves shape empty.
 */
#include "search/shape.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Instrument withCapo(int capo)
{
    // Default instrument with only the capo changed, so the highest fret allowed drops with it.
    Instrument instrument;
    instrument.capo = capo;
    return instrument;
}

TEST(ParseShape, ReadsVoicingLinesAndTheCompactForm)
{
    const struct {
        const char* text;
        int capo;
        const char* line; // the voicing line it reads as
    } cases[] = {
        {"x 3 2 0 1 0", 0, "x 3 2 0 1 0 "},
        {"x 3 2 0 1 0 ", 0, "x 3 2 0 1 0 "},
        {"x32010", 0, "x 3 2 0 1 0 "},
        {"xxxxxx", 0, "x x x x x x "},
        {"10 12 12 11 10 10", 0, "10 12 12 11 10 10 "},
        {"22 x x x x 0", 0, "22 x x x x 0 "},
        {"x x 10 x x x", 12, "x x 10 x x x "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // With capo 12, fret 10 on string 4 is still accepted.
        const ShapeParse parsed = parseShape(c.text, withCapo(c.capo));
        ASSERT_TRUE(parsed.shape) << parsed.error;
        EXPECT_EQ(VoicingText(*parsed.shape).view(), c.line);
    }
}

TEST(ParseShape, NamesTheFieldThatIsWrong)
{
    const struct {
        const char* text;
        int capo;
        const char* error;
    } cases[] = {
        {"x 3 23x 0 1 0", 0, "field 3: '23x' is not a fret or x"},
        {"x32o10", 0, "field 4: 'o' is not a fret or x"},
        {"x 3 2 0 1 -1", 0, "field 6: '-1' is not a fret or x"},
        {"x  3 2 0 1 0", 0, "'x  3 2 0 1 0' has 7 fields"},
        {"x 3 2 0 1", 0, "'x 3 2 0 1' has 5 fields"},
        {"x3201", 0, "'x3201' has 1 field;"},
        {"", 0, "'' has 1 field;"},
        {"x 3 2 0 1 0  ", 0, "has 7 fields"},
        {"x 23 2 0 1 0", 0, "field 2: '23' is above the highest fret, 22"},
        {"x 11 2 0 1 0", 12, "field 2: '11' is above the highest fret, 10"},
        {"x 3 2\t0 1 0", 0, "'x 3 2\t0 1 0' has 5 fields"},
        {"x 3 2 \x01 1 0", 0, "field 4: '\\x01' is not a fret or x"},
        {"x 3 2 -0 1 0", 0, "field 4: '-0' is not a fret or x"},
        {"x 3 2 0 1 +1", 0, "field 6: '+1' is not a fret or x"},
        {"x32\xC3\xA9"
         "0",
         0, "field 4: '\xC3\xA9' is not a fret or x"},
        {"x3\xC3\xA9"
         "00",
         0, "field 3: '\xC3\xA9' is not a fret or x"},
    };
    // A capo of 12 lowers the highest fret from 22 to 10. A tab is not a separator, and the
    // compact form splits on characters, keeping the two-byte UTF-8 sequence as one field, so
    // "x32\xC3\xA90" still has six fields.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ShapeParse parsed = parseShape(c.text, withCapo(c.capo));
        EXPECT_FALSE(parsed.shape);
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

TEST(ParseShape, CutsAVeryLongTextInItsMessage)
{
    // A run of 5000 digits is one field; the message must stay under 1000 bytes however long the
    // text is.
    const std::string text(5000, '7');
    const ShapeParse parsed = parseShape(text, StandardTuning);
    EXPECT_FALSE(parsed.shape);
    EXPECT_LT(parsed.error.size(), 1000u);
}

} // namespace
} // namespace tavrin
