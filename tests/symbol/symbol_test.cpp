/*
 * Tests parseSymbol and asciiSymbol. parseSymbol reads a chord symbol into a root, a set of tones,
 * an optional bass, the optional tones and the quality text. asciiSymbol rewrites musical signs as
 * letters. Each table pairs a symbol with what reading it must give. Failed reads must report a
 * byte position and a message, and the ASCII form must read as the same chord.
 */
#include "shared/toneset.h"
#include "symbol/symbol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::toneSet;

struct ReadCase {
    const char* symbol;
    // Pitch class counted from C = 0. Cb reads as 11 and E# as 5.
    int root;
    // Intervals above the root, not absolute pitch classes: F#7 gives {0, 4, 7, 10}.
    std::vector<int> tones;
    // Unlike the tones, the bass is an absolute pitch class: Am7/G♯ has root 9 and bass 8.
    int bass; // -1: none
};

// Every spelling the reader knows, beyond the chord table's own names.
const ReadCase ReadCases[] = {
    {"C", 0, {0, 4, 7}, -1},
    {"Cmaj", 0, {0, 4, 7}, -1},
    {"CM", 0, {0, 4, 7}, -1},
    {"CΔ", 0, {0, 4, 7, 11}, -1},
    {"Cm", 0, {0, 3, 7}, -1},
    {"Cmin", 0, {0, 3, 7}, -1},
    {"Cmi", 0, {0, 3, 7}, -1},
    {"C-", 0, {0, 3, 7}, -1},
    {"Cdim", 0, {0, 3, 6}, -1},
    {"C°", 0, {0, 3, 6}, -1},
    {"Co", 0, {0, 3, 6}, -1},
    {"Co7", 0, {0, 3, 6, 9}, -1},
    {"C°7", 0, {0, 3, 6, 9}, -1},
    {"Cø", 0, {0, 3, 6, 10}, -1},
    {"Cø7", 0, {0, 3, 6, 10}, -1},
    {"C-7b5", 0, {0, 3, 6, 10}, -1},
    {"Caug", 0, {0, 4, 8}, -1},
    {"C+", 0, {0, 4, 8}, -1},
    {"C(#5)", 0, {0, 4, 8}, -1},
    {"C+7", 0, {0, 4, 8, 10}, -1},
    {"Csus", 0, {0, 5, 7}, -1},
    {"C5", 0, {0, 7}, -1},
    {"C#5", 1, {0, 7}, -1},
    {"C♯5", 1, {0, 7}, -1},
    {"Db5", 1, {0, 7}, -1},
    {"D♭", 1, {0, 4, 7}, -1},
    {"Gb7", 6, {0, 4, 7, 10}, -1},
    {"F#7", 6, {0, 4, 7, 10}, -1},
    {"Cb", 11, {0, 4, 7}, -1},
    {"E#", 5, {0, 4, 7}, -1},
    {"CM7", 0, {0, 4, 7, 11}, -1},
    {"CΔ7", 0, {0, 4, 7, 11}, -1},
    {"Cma7", 0, {0, 4, 7, 11}, -1},
    {"Cj7", 0, {0, 4, 7, 11}, -1},
    {"Cm(maj7)", 0, {0, 3, 7, 11}, -1},
    {"C-Δ7", 0, {0, 3, 7, 11}, -1},
    {"CmM7", 0, {0, 3, 7, 11}, -1},
    {"C69", 0, {0, 2, 4, 7, 9}, -1},
    {"Cadd2", 0, {0, 2, 4, 7}, -1},
    {"C(add9)", 0, {0, 2, 4, 7}, -1},
    {"C7(b9,#11)", 0, {0, 1, 4, 6, 7, 10}, -1},
    {"C7(b9, #11)", 0, {0, 1, 4, 6, 7, 10}, -1},
    {"C7(b9#11)", 0, {0, 1, 4, 6, 7, 10}, -1},
    {"C7♭9♯11", 0, {0, 1, 4, 6, 7, 10}, -1},
    {"C7#9b13", 0, {0, 3, 4, 8, 10}, -1},
    {"C7(b13,#9)", 0, {0, 3, 4, 8, 10}, -1},
    {"C13(#11)", 0, {0, 2, 4, 6, 7, 9, 10}, -1},
    {"Cm7(b5)", 0, {0, 3, 6, 10}, -1},
    {"Cm11", 0, {0, 2, 3, 5, 7, 10}, -1},
    {"Cm13", 0, {0, 2, 3, 5, 7, 9, 10}, -1},
    {"CΔ13", 0, {0, 2, 4, 7, 9, 11}, -1},
    {"F#m7b5/E", 6, {0, 3, 6, 10}, 4},
    {"C/E", 0, {0, 4, 7}, 4},
    {"C/D", 0, {0, 4, 7}, 2},
    {"C6/9/E", 0, {0, 2, 4, 7, 9}, 4},
    {"Am7/G♯", 9, {0, 3, 7, 10}, 8},
    {"Bb/Ab", 10, {0, 4, 7}, 8},
};

// C6/9/E shows that only the last slash starts the bass. CΔ alone gives a major seventh, where CM
// gives a triad. Cadd2 and C(add9) read alike because intervals fold into one octave.
TEST(SymbolRead, EverySpellingReadsAsItsTonesRootAndBass)
{
    for (const ReadCase& c : ReadCases) {
        SCOPED_TRACE(c.symbol);
        const SymbolParse parsed = parseSymbol(c.symbol);
        ASSERT_TRUE(parsed.symbol) << parsed.error.message;
        EXPECT_EQ(parsed.symbol->root, c.root);
        EXPECT_EQ(parsed.symbol->tones, toneSet(c.tones));
        // value_or(-1) maps a symbol without a bass onto the table's -1.
        EXPECT_EQ(parsed.symbol->bass.value_or(-1), c.bass);
    }
}

struct OptionalCase {
    const char* symbol;
    std::vector<int> optional;
};

TEST(SymbolRead, OnlyTheUnalteredFifthAndImpliedExtensionsAreOptional)
{
    // The fifth, 7, is optional except when it is the whole chord (C5) or is altered (C7b5). Tones
    // implied by an 11 or 13, like 2 in C11, are optional. Tones written out, like the 9 in
    // Cadd9(13), are not.
    const OptionalCase cases[] = {
        {"C", {7}},          {"C5", {}},      {"C7b5", {}},       {"C11", {2, 7}},
        {"Cm13", {2, 5, 7}}, {"C13", {2, 7}}, {"Cadd9(13)", {7}}, {"C9(13)", {7}},
    };
    for (const OptionalCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        const SymbolParse parsed = parseSymbol(c.symbol);
        ASSERT_TRUE(parsed.symbol) << parsed.error.message;
        EXPECT_EQ(parsed.symbol->optional, toneSet(c.optional));
    }
}

TEST(SymbolRead, QualityIsTheTextBetweenRootAndBass)
{
    // The root F♯ spans several bytes of UTF-8. The quality starts after all of them and stops
    // before "/E".
    const SymbolParse parsed = parseSymbol("F♯m7(b5)/E");
    ASSERT_TRUE(parsed.symbol);
    EXPECT_EQ(parsed.symbol->quality, "m7(b5)");
}

struct ErrorCase {
    std::string symbol;
    std::size_t position;
    std::string message;
};

TEST(SymbolRead, BadSymbolsSayWhatCouldNotBeRead)
{
    // Positions are byte offsets where reading stopped: 2 in C7X, just after "C7". Messages quote
    // the rest of the text. A control byte appears as \x01, a lone byte 0xFF as 'ÿ', and long text
    // is cut to 100 characters plus '…'.
    const ErrorCase cases[] = {
        {"", 0, "the chord symbol is empty"},
        {"C7X", 2, "cannot read 'X'"},
        {"H7", 0,
         "cannot read 'H7': a symbol starts with a root, A to G (H is B in German note names)"},
        {"c7", 0, "cannot read 'c7': a symbol starts with a root, A to G"},
        {"C/", 1, "'/' needs a bass note after it, A to G"},
        {"C//E", 2, "cannot read '/E': the bass is a note, A to G"},
        {"C/E7", 3, "cannot read '7' after the bass note"},
        {"C7(b9", 2, "cannot read '(b9': '(' is not closed"},
        {"C7)", 2, "cannot read ')'"},
        {"C7(b9(#11))", 5, "cannot read '(#11))'"},
        {"C7,b9", 2, "cannot read ',b9'"},
        {"C7(b9/E)", 5, "cannot read '/E)'"},
        {"C7\x01"
         "b9",
         2, "cannot read '\\x01b9'"},
        {"C\xff", 1, "cannot read 'ÿ'"},
        {"C" + std::string(9999, 'x'), 1, "cannot read '" + std::string(100, 'x') + "…'"},
    };
    for (const ErrorCase& c : cases) {
        // Only the first 20 characters go into the trace, since one case is 10000 bytes long.
        SCOPED_TRACE(c.symbol.substr(0, 20));
        const SymbolParse parsed = parseSymbol(c.symbol);
        ASSERT_FALSE(parsed.symbol);
        EXPECT_EQ(parsed.error.position, c.position);
        EXPECT_EQ(parsed.error.message, c.message);
    }
}

TEST(SymbolAscii, SignsAreWrittenAsLettersThatReadTheSame)
{
    // ♯ and ♭ become # and b, Δ becomes maj, ° becomes dim, and ø becomes m7b5, absorbing a
    // following 7.
    const std::pair<const char*, const char*> cases[] = {
        {"F♯m7♭5/E", "F#m7b5/E"}, {"CΔ7", "Cmaj7"},       {"C-Δ7", "C-maj7"},
        {"C°7", "Cdim7"},         {"Cø7/B♭", "Cm7b5/Bb"}, {"Cø", "Cm7b5"},
    };
    for (const auto& [symbol, ascii] : cases) {
        SCOPED_TRACE(symbol);
        EXPECT_EQ(asciiSymbol(symbol), ascii);
        const SymbolParse original = parseSymbol(symbol);
        const SymbolParse rewritten = parseSymbol(ascii);
        ASSERT_TRUE(original.symbol && rewritten.symbol);
        // The rewritten form must read as the same tones and bass as the original.
        EXPECT_EQ(original.symbol->tones, rewritten.symbol->tones);
        EXPECT_EQ(original.symbol->bass, rewritten.symbol->bass);
    }
}

} // namespace
} // namespace tavrin
