// Symbols whose spelling is not a name of the table, so the matcher's own
// rules decide: the tones a word adds, the first of several chords with the
// same tones, and whether a bass lies outside the chord.

#include "symbol/symbolchord.h"

#include "data/tables.h"
#include "shared/toneset.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace tavrin {
namespace {

using tests::toneSet;

struct SpellingCase {
    const char* symbol;
    const char* chord; // "-": none of the table
    ToneSet tones;
    ToneSet essential;
    int bassTone;
    bool bassOutsideChord;
};

TEST(SymbolSpelling, ReadsAsTheFirstChordOfTheTableWithItsTones)
{
    const ChordTable chords = loadTables(TAVRIN_DATA_DIR).tables->chords;
    const SpellingCase cases[] = {
        // alt: b9 #9 b5 #5 with the b7 and no fifth, over the major third.
        {"Calt", "7alt", toneSet({0, 1, 3, 4, 6, 8, 10}), toneSet({4, 10}), AnyTone, false},
        // 9sus4 and 11 share their tones; 9sus4 comes first in chords.txt.
        {"C9sus", "9sus4", toneSet({0, 2, 5, 7, 10}), toneSet({0, 2, 5, 10}), AnyTone, false},
        {"C7sus4(9)", "9sus4", toneSet({0, 2, 5, 7, 10}), toneSet({0, 2, 5, 10}), AnyTone, false},
        // The fifth is a tone of C7 though not an essential one.
        {"C7/G", "7", toneSet({0, 4, 7, 10}), toneSet({0, 4, 10}), 7, false},
        {"C7/D", "7", toneSet({0, 2, 4, 7, 10}), toneSet({0, 2, 4, 10}), 2, true},
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        const SymbolParse parsed = parseSymbol(c.symbol);
        ASSERT_TRUE(parsed.symbol) << parsed.error.message;
        const SymbolChord result = matchSymbol(*parsed.symbol, chords);
        EXPECT_EQ(result.chord ? chords.names[*result.chord] : "-", c.chord);
        EXPECT_EQ(result.tones, c.tones);
        EXPECT_EQ(result.essential, c.essential);
        EXPECT_EQ(result.bassTone, c.bassTone);
        EXPECT_EQ(result.bassOutsideChord, c.bassOutsideChord);
    }
}

} // namespace
} // namespace tavrin
