// Symbols as musicians write them: each row is the musician's reading.

#include "symbol/symbolchord.h"

#include "data/tables.h"
#include "shared/shippedtables.h"
#include "shared/toneset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::toneSet;

// Expected parse of one symbol: root is a pitch class with C as 0, tones are semitones above the
// root, and bass is an absolute pitch class. For example, "A2/C#" expects bass 1, not 4, unlike
// SymbolChord.bassTone, which is relative to the root.
struct Reading {
    const char* symbol;
    int root;
    std::vector<int> tones;
    // A case that omits bass expects no slash bass, because the parsed optional bass is compared
    // through value_or(-1).
    int bass = -1; // -1: none
};

// Checks only what the parser reads from the text; the chord table plays no part here.
void expectReading(const Reading& c, NoteNames names)
{
    SCOPED_TRACE(c.symbol);
    const SymbolParse parsed = parseSymbol(c.symbol, names);
    ASSERT_TRUE(parsed.symbol) << parsed.error.message;
    EXPECT_EQ(parsed.symbol->root, c.root);
    EXPECT_EQ(parsed.symbol->tones, toneSet(c.tones));
    EXPECT_EQ(parsed.symbol->bass.value_or(-1), c.bass);
}

// Signs and appended extensions: +5/-5 alter the fifth, +N/-N after a number
// alter N and keep the third, "(9)" adds one tone, and a major seventh is
// never joined by a minor one.
TEST(SymbolReading, SignsAndExtensionsReadAsMusiciansMeanThem)
{
    // "A7+9" expects {0, 3, 4, 7, 10}: after the 7, +9 adds the sharp ninth (15 semitones, which
    // folds to 3) and keeps the major third 4. "Gmaj7+9" expects the same tones with 11 in place
    // of 10. "C7  " shows that trailing spaces are ignored.
    const Reading cases[] = {
        {"C7+5", 0, {0, 4, 8, 10}},
        {"A7+9", 9, {0, 3, 4, 7, 10}},
        {"E7+9", 4, {0, 3, 4, 7, 10}},
        {"Cmaj7(9)", 0, {0, 2, 4, 7, 11}},
        {"Cmaj79", 0, {0, 2, 4, 7, 11}},
        {"Gmaj7+9", 7, {0, 3, 4, 7, 11}},
        {"G^+9", 7, {0, 3, 4, 7, 11}},
        {"GΔ+9", 7, {0, 3, 4, 7, 11}},
        {"Cø-9", 0, {0, 1, 3, 6, 10}},
        {"Cm7-5", 0, {0, 3, 6, 10}},
        {"C7-5", 0, {0, 4, 6, 10}},
        {"C7-9", 0, {0, 1, 4, 7, 10}},
        {"C+5", 0, {0, 4, 8}},
        {"Cmaj7+5", 0, {0, 4, 8, 11}},
        {"Cm+5", 0, {0, 3, 8}},
        {"Cm9(maj7)", 0, {0, 2, 3, 7, 11}},
        {"Cm(maj7)9", 0, {0, 2, 3, 7, 11}},
        {"C9maj7", 0, {0, 2, 4, 7, 11}},
        {"C13maj7", 0, {0, 2, 4, 7, 9, 11}},
        {"C+", 0, {0, 4, 8}},
        {"C+7", 0, {0, 4, 8, 10}},
        {"C+9", 0, {0, 2, 4, 8, 10}},
        {"C-7", 0, {0, 3, 7, 10}},
        {"C-9", 0, {0, 2, 3, 7, 10}},
        {"C7+11", 0, {0, 4, 6, 7, 10}},
        {"C7-13", 0, {0, 4, 7, 8, 10}},
        {"C7(-9)", 0, {0, 1, 4, 7, 10}},
        {"C(9)", 0, {0, 2, 4, 7}},
        {"C7(11)", 0, {0, 4, 5, 7, 10}},
        {"C7(13)", 0, {0, 4, 7, 9, 10}},
        {"C7  ", 0, {0, 4, 7, 10}},
    };
    // Every row is read with English note names.
    for (const Reading& c : cases)
        expectReading(c, NoteNames::English);
}

TEST(SymbolReading, SongbookSpellingsAndLeadSheetGlyphsAreRead)
{
    // "2" reads as an added ninth over the major triad, "0" after a root reads like "o" and "°" as
    // diminished, and "h" reads like "ø" as half-diminished; a slash bass is an absolute pitch
    // class, as in "A2/C#" with bass 1.
    const Reading cases[] = {
        {"G2", 7, {0, 2, 4, 7}},    {"A2", 9, {0, 2, 4, 7}},      {"D2", 2, {0, 2, 4, 7}},
        {"Bb2", 10, {0, 2, 4, 7}},  {"C2/E", 0, {0, 2, 4, 7}, 4}, {"A2/C#", 9, {0, 2, 4, 7}, 1},
        {"Bm2", 11, {0, 2, 3, 7}},  {"CΔ", 0, {0, 4, 7, 11}},     {"CΔ7", 0, {0, 4, 7, 11}},
        {"C^", 0, {0, 4, 7, 11}},   {"C^7", 0, {0, 4, 7, 11}},    {"CΔ9", 0, {0, 2, 4, 7, 11}},
        {"C–", 0, {0, 3, 7}},       {"C–7", 0, {0, 3, 7, 10}},    {"Cø", 0, {0, 3, 6, 10}},
        {"Cø7", 0, {0, 3, 6, 10}},  {"Ch", 0, {0, 3, 6, 10}},     {"Ch7", 0, {0, 3, 6, 10}},
        {"Co", 0, {0, 3, 6}},       {"C°", 0, {0, 3, 6}},         {"C0", 0, {0, 3, 6}},
        {"Co7", 0, {0, 3, 6, 9}},   {"C°7", 0, {0, 3, 6, 9}},     {"C07", 0, {0, 3, 6, 9}},
        {"Cmi", 0, {0, 3, 7}},      {"Cmi7", 0, {0, 3, 7, 10}},   {"Cmin", 0, {0, 3, 7}},
        {"CMa7", 0, {0, 4, 7, 11}}, {"CM7", 0, {0, 4, 7, 11}},    {"Cmaj", 0, {0, 4, 7}},
    };
    for (const Reading& c : cases)
        expectReading(c, NoteNames::English);
}

// Same shipped table as the other symbol tests, looked up only when a test needs matching.
const ChordTable& chordTable() { return tests::shippedTables().chords; }

// A "2" chord's third may be left out, whatever the table's add9 says.
TEST(SymbolReading, TwoChordsLeaveTheMajorThirdOptional)
{
    // The essentials keep the root and the ninth (plus the minor third for Bm2), while the fifth
    // and the major third stay optional.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"A2", {0, 2}}, {"Bm2", {0, 2, 3}}, {"C2/E", {0, 2}}};
    for (const auto& [symbol, essential] : cases) {
        SCOPED_TRACE(symbol);
        const SymbolParse parsed = parseSymbol(symbol);
        ASSERT_TRUE(parsed.symbol);
        EXPECT_EQ(matchSymbol(*parsed.symbol, chordTable()).essential, toneSet(essential));
    }
}

// Position is the byte offset where the refused word starts.
struct Refusal {
    std::string symbol;
    std::size_t position;
    std::string message;
};

TEST(SymbolReading, RepeatedOrContradictoryWordsAreRefusedWhereTheyStand)
{
    // "Cmaj7maj7" fails at 5 because "C" is byte 0 and the first "maj7" fills bytes 1 to 4.
    // "Cø7b5" fails at 4 because "ø" takes two UTF-8 bytes. The long case quotes only the first
    // 100 characters, followed by "…".
    const Refusal cases[] = {
        {"C77", 2, "cannot read '7': it repeats '7'"},
        {"Cmm", 2, "cannot read 'm': it repeats 'm'"},
        {"C9999", 2, "cannot read '999': it repeats '9'"},
        {"C66", 2, "cannot read '6': it repeats '6'"},
        {"Cm7m7", 3, "cannot read 'm7': it repeats 'm'"},
        {"Cmaj7maj7", 5, "cannot read 'maj7': it repeats 'maj7'"},
        {"Cdimdim", 4, "cannot read 'dim': it repeats 'dim'"},
        {"Cdimaug", 4, "cannot read 'aug': it contradicts 'dim'"},
        {"C5m", 2, "cannot read 'm': it contradicts '5'"},
        {"Cb13b13", 4, "cannot read 'b13': it contradicts '13'"},
        {"C7#9+9", 4, "cannot read '+9': it repeats '#9'"},
        {"Cdim77", 5, "cannot read '7': it contradicts 'dim7'"},
        {"Cø7b5", 4, "cannot read 'b5': it contradicts 'ø7'"},
        {"C+-", 2, "cannot read '-'"},
        {"C7-", 2, "cannot read '-'"},
        {"C75", 2, "cannot read '5'"},
        {"C7(,)", 3, "cannot read ',)'"},
        {"C7()", 3, "cannot read ')'"},
        {"C7(b9,)", 6, "cannot read ')'"},
        {"C7(b9,,#11)", 6, "cannot read ',#11)'"},
        {"C" + std::string(10000, '7'), 2,
         "cannot read '" + std::string(100, '7') + "…': it repeats '7'"},
        {"   ", 0, "the chord symbol is empty"},
    };
    for (const Refusal& c : cases) {
        // Cuts the trace to 20 characters so that the 10001-character case stays readable.
        SCOPED_TRACE(c.symbol.substr(0, 20));
        const SymbolParse parsed = parseSymbol(c.symbol);
        ASSERT_FALSE(parsed.symbol);
        EXPECT_EQ(parsed.error.position, c.position);
        EXPECT_EQ(parsed.error.message, c.message);
    }
}

// One reading under a given note-name mode, with the root spelled the way the parser reports it in
// rootName.
struct NamedReading {
    Reading reading;
    NoteNames names;
    const char* rootName;
};

TEST(SymbolReading, GermanNoteNamesReadInTheirMode)
{
    // In German mode "B" is pitch class 10 and "H" is 11, while rootName always uses English
    // spelling. Automatic mode reads "H7" and "B7" both as 11. "Ch7" stays half-diminished,
    // because an "h" after a root is a chord quality. The suffixes "is" and "es" read in both
    // modes, so "Ces" gives 11.
    const NamedReading cases[] = {
        {{"H7", 11, {0, 4, 7, 10}}, NoteNames::German, "B"},
        {{"B", 10, {0, 4, 7}}, NoteNames::German, "Bb"},
        {{"Bb", 10, {0, 4, 7}}, NoteNames::German, "Bb"},
        {{"B♭m", 10, {0, 3, 7}}, NoteNames::German, "Bb"},
        {{"Hmi", 11, {0, 3, 7}}, NoteNames::German, "B"},
        {{"C/H", 0, {0, 4, 7}, 11}, NoteNames::German, "C"},
        {{"G/B", 7, {0, 4, 7}, 10}, NoteNames::German, "G"},
        {{"H7", 11, {0, 4, 7, 10}}, NoteNames::Automatic, "B"},
        {{"G/H", 7, {0, 4, 7}, 11}, NoteNames::Automatic, "G"},
        {{"B7", 11, {0, 4, 7, 10}}, NoteNames::Automatic, "B"},
        {{"Ch7", 0, {0, 3, 6, 10}}, NoteNames::Automatic, "C"},
        {{"B", 11, {0, 4, 7}}, NoteNames::English, "B"},
        {{"Cis", 1, {0, 4, 7}}, NoteNames::English, "C#"},
        {{"Dis7", 3, {0, 4, 7, 10}}, NoteNames::English, "D#"},
        {{"Fism", 6, {0, 3, 7}}, NoteNames::German, "F#"},
        {{"Gis", 8, {0, 4, 7}}, NoteNames::English, "G#"},
        {{"Ais", 10, {0, 4, 7}}, NoteNames::English, "A#"},
        {{"Des", 1, {0, 4, 7}}, NoteNames::English, "Db"},
        {{"Es7", 3, {0, 4, 7, 10}}, NoteNames::English, "Eb"},
        {{"As", 8, {0, 4, 7}}, NoteNames::German, "Ab"},
        {{"Ges", 6, {0, 4, 7}}, NoteNames::English, "Gb"},
        {{"Ces", 11, {0, 4, 7}}, NoteNames::English, "Cb"},
        {{"Asus4", 9, {0, 5, 7}}, NoteNames::German, "A"},
        {{"Esus2", 4, {0, 2, 7}}, NoteNames::English, "E"},
        {{"C/Fis", 0, {0, 4, 7}, 6}, NoteNames::English, "C"},
    };
    for (const NamedReading& c : cases) {
        expectReading(c.reading, c.names);
        const SymbolParse parsed = parseSymbol(c.reading.symbol, c.names);
        ASSERT_TRUE(parsed.symbol);
        EXPECT_EQ(parsed.symbol->rootName, c.rootName) << c.reading.symbol;
    }
    // English mode has no note H, so the symbol is refused.
    EXPECT_FALSE(parseSymbol("H7", NoteNames::English).symbol);
}

// noteNamesFor decides for a whole list of symbols: Automatic becomes German when any symbol
// writes H as a root or as a slash bass, while the quality "h" in "Ch7" does not count. Explicit
// English or German passes through unchanged.
TEST(SymbolReading, AutomaticNamesAreGermanWhenASymbolWritesH)
{
    const std::vector<std::string> withH{"C", "B", "H7"};
    const std::vector<std::string> withoutH{"C", "Ch7", "B"};
    const std::vector<std::string> withHBass{"C", "G/H"};
    EXPECT_EQ(noteNamesFor(NoteNames::Automatic, withH), NoteNames::German);
    EXPECT_EQ(noteNamesFor(NoteNames::Automatic, withoutH), NoteNames::English);
    EXPECT_EQ(noteNamesFor(NoteNames::Automatic, withHBass), NoteNames::German);
    EXPECT_EQ(noteNamesFor(NoteNames::English, withH), NoteNames::English);
    EXPECT_EQ(noteNamesFor(NoteNames::German, withoutH), NoteNames::German);
}

TEST(SymbolReading, AsciiGlyphsReadAsTheSameChord)
{
    // asciiSymbol replaces the lead-sheet glyphs Δ, ^ and the dash "–" with ASCII spellings; each
    // pair must also parse to the same tones.
    const std::pair<const char*, const char*> cases[] = {
        {"CΔ", "Cmaj7"}, {"C^9", "Cmaj9"}, {"C–7", "C-7"}, {"CΔ13", "Cmaj13"}};
    for (const auto& [symbol, ascii] : cases) {
        SCOPED_TRACE(symbol);
        EXPECT_EQ(asciiSymbol(symbol), ascii);
        const SymbolParse original = parseSymbol(symbol);
        const SymbolParse rewritten = parseSymbol(ascii);
        ASSERT_TRUE(original.symbol && rewritten.symbol);
        EXPECT_EQ(original.symbol->tones, rewritten.symbol->tones);
    }
}

} // namespace
} // namespace tavrin
