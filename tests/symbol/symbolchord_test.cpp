/*
 * Checks that chord symbols are parsed and matched against the shipped chord table. Every table
 * name reads back as that chord in every key. Hand-picked symbols either match a named chord or
 * fall back to their own tones and essentials. Names built for the table survive a round trip
 * through symbolForName and the parser over every tone in the bass. Applying a match to search
 * settings changes only the key, the tones and the bass. The helpers selected and matched turn a
 * skeleton into its tone set and a text into a match, so every check compares tone sets rather
 * than strings.
 */
#include "symbol/symbolchord.h"

#include "data/tables.h"
#include "search/spelling.h"
#include "shared/shippedtables.h"
#include "shared/toneset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::toneSet;

const ChordTable& chordTable() { return tests::shippedTables().chords; }

// Builds the tone set the matcher should report for a table chord: a position counts as a tone
// exactly when skeletonSelects accepts its skeleton mark.
ToneSet selected(const Skeleton& skeleton)
{
    ToneSet tones;
    for (std::size_t i = 0; i < SkeletonLength; ++i)
        tones[i] = skeletonSelects(skeleton[i]);
    return tones;
}

// A failed parse records a non-fatal failure carrying the parser's message and returns a default
// SymbolChord, so the caller's checks fail instead of dereferencing an empty symbol.
SymbolChord matched(std::string_view text)
{
    const SymbolParse parsed = parseSymbol(text);
    EXPECT_TRUE(parsed.symbol) << parsed.error.message;
    return parsed.symbol ? matchSymbol(*parsed.symbol, chordTable()) : SymbolChord{};
}

TEST(SymbolChord, EveryChordOfTheTableReadsAsItselfInEveryKey)
{
    const ChordTable& chords = chordTable();
    // Keeps the loops below from passing with nothing to check on an empty or truncated table.
    ASSERT_GT(chords.size(), 50U);
    for (std::size_t chord = 0; chord < chords.size(); ++chord) {
        for (int key = 0; key < 12; ++key) {
            // The text is the key's name directly followed by the table name, with no separator.
            const std::string text = std::string(chordKeyName(key)) + chords.names[chord];
            SCOPED_TRACE(text);
            const SymbolChord result = matched(text);
            EXPECT_EQ(result.key, key);
            EXPECT_EQ(result.tones, selected(chords.skeletons[chord]));
            ASSERT_TRUE(result.chord);
            // Names are compared rather than indices, so a chord that shares its name with an
            // earlier entry still passes.
            EXPECT_EQ(chords.names[*result.chord], chords.names[chord]);
            // The text has no slash, so no bass tone may be reported.
            EXPECT_EQ(result.bassTone, AnyTone);
        }
    }
}

// Tones, essentials and bassTone are semitones above the root; bassTone is AnyTone when the symbol
// has no slash.
struct MatchCase {
    const char* symbol;
    const char* chord; // "-": none of the table
    std::vector<int> tones;
    std::vector<int> essential;
    int bassTone;
};

TEST(SymbolChord, MatchesTheTableOrFallsBackToItsOwnEssentials)
{
    // A bass outside the chord joins the tones: in "C/D", tone 2 is added to the major triad. The
    // bass is relative to the root: for "F#m7b5/E", E (pitch class 4) minus F# (6) gives 4 - 6 +
    // 12 = 10.
    const MatchCase cases[] = {
        {"C", "maj", {0, 4, 7}, {0, 4, 7}, AnyTone},
        {"C11", "11", {0, 2, 5, 7, 10}, {0, 5, 10}, AnyTone},
        {"C9sus4", "9sus4", {0, 2, 5, 7, 10}, {0, 2, 5, 10}, AnyTone},
        {"Cø", "m7b5", {0, 3, 6, 10}, {0, 3, 6, 10}, AnyTone},
        {"Cm(maj7)", "mMaj7", {0, 3, 7, 11}, {0, 3, 11}, AnyTone},
        {"C13(#11)", "13#11", {0, 2, 4, 6, 7, 9, 10}, {0, 4, 6, 9, 10}, AnyTone},
        {"C7alt", "7alt", {0, 1, 3, 4, 6, 8, 10}, {4, 10}, AnyTone},
        {"Cadd9(13)", "6/9", {0, 2, 4, 7, 9}, {0, 2, 4, 9}, AnyTone},
        {"C5", "-", {0, 7}, {0, 7}, AnyTone},
        {"Cm7b9", "-", {0, 1, 3, 7, 10}, {0, 1, 3, 10}, AnyTone},
        {"C7(b9,#11)", "-", {0, 1, 4, 6, 7, 10}, {0, 1, 4, 6, 10}, AnyTone},
        {"Cm11(b5)", "-", {0, 2, 3, 5, 6, 10}, {0, 3, 5, 6, 10}, AnyTone},
        {"C/E", "maj", {0, 4, 7}, {0, 4, 7}, 4},
        {"C/G", "maj", {0, 4, 7}, {0, 4, 7}, 7},
        {"C/D", "maj", {0, 2, 4, 7}, {0, 2, 4, 7}, 2},
        {"F#m7b5/E", "m7b5", {0, 3, 6, 10}, {0, 3, 6, 10}, 10},
        {"Gbm7b5/Fb", "m7b5", {0, 3, 6, 10}, {0, 3, 6, 10}, 10},
        {"C5/E", "-", {0, 4, 7}, {0, 4, 7}, 4},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.symbol);
        const SymbolChord result = matched(c.symbol);
        // When no chord matched, "-" stands in for the name, so matches and fallbacks compare as
        // plain strings.
        EXPECT_EQ(result.chord ? chordTable().names[*result.chord] : "-", c.chord);
        EXPECT_EQ(result.tones, toneSet(c.tones));
        EXPECT_EQ(result.essential, toneSet(c.essential));
        EXPECT_EQ(result.bassTone, c.bassTone);
    }
}

// What --name prints after each name reads back as the chord, in every key
// and over every tone of the chord in the bass.
TEST(SymbolChord, NamesOfTheTableReadBackAsTheirTonesAndBass)
{
    const ChordTable& chords = chordTable();
    for (std::size_t chord = 0; chord < chords.size(); ++chord) {
        const ToneSet tones = selected(chords.skeletons[chord]);
        for (int key = 0; key < 12; ++key) {
            for (int bassTone = 0; bassTone < 12; ++bassTone) {
                // Only tones of the chord itself are tried in the bass.
                if (!tones[static_cast<std::size_t>(bassTone)])
                    continue;
                // Absolute pitch class of the bass, for example key 9 with bassTone 7 gives (9 +
                // 7) % 12 = 4.
                const int bass = (key + bassTone) % 12;
                std::string name = std::string(chordKeyName(key)) + chords.names[chord];
                if (bass != key)
                    name += "/" + std::string(chordKeyName(bass));
                SCOPED_TRACE(name);
                const auto symbol = symbolForName(name, key, chords.skeletons[chord], bass);
                ASSERT_TRUE(symbol);
                const SymbolChord back = matched(*symbol);
                EXPECT_EQ(back.key, key);
                EXPECT_EQ(back.tones, tones);
                // A bass equal to the root is written without a slash, so it must read back as no
                // bass.
                EXPECT_EQ(back.bassTone, bass == key ? AnyTone : bassTone);
            }
        }
    }
}

TEST(SymbolChord, NameThatDoesNotReadAsTheChordHasNoSymbol)
{
    // A skeleton of twelve marks, one per semitone above the root; the name must agree with its
    // key, its tones and its bass before a symbol is returned.
    const Skeleton majorSeventh{'O', '-', '-', '-', 'O', '-', '-', 'o', '-', '-', '-', 'O'};
    EXPECT_EQ(symbolForName("Cmaj7", 0, majorSeventh, 0), "Cmaj7");
    EXPECT_EQ(symbolForName("Cmaj7/E", 0, majorSeventh, 4), "Cmaj7/E");
    EXPECT_FALSE(symbolForName("Cmajor seventh", 0, majorSeventh, 0));
    EXPECT_FALSE(symbolForName("Cmaj", 0, majorSeventh, 0));
    EXPECT_FALSE(symbolForName("Dmaj7", 0, majorSeventh, 0));
    // The name's bass is E, but the requested bass is 7, so no symbol is returned.
    EXPECT_FALSE(symbolForName("Cmaj7/E", 0, majorSeventh, 7));
}

TEST(SymbolChord, ApplyingSetsKeyTonesAndBassOnly)
{
    SearchSettings settings;
    settings.melodyTone = 7;
    settings.doublingOff = false;
    // D/F# gives key 2 and bass 6 - 2 = 4 semitones above the root; melodyTone and doublingOff
    // must keep the values set above.
    applySymbolChord(matched("D/F#"), settings);
    EXPECT_EQ(settings.key, 2);
    EXPECT_EQ(settings.toneSelected, toneSet({0, 4, 7}));
    EXPECT_EQ(settings.toneEssential, toneSet({0, 4, 7}));
    EXPECT_EQ(settings.bassTone, 4);
    EXPECT_EQ(settings.melodyTone, 7);
    EXPECT_FALSE(settings.doublingOff);
}

} // namespace
} // namespace tavrin
