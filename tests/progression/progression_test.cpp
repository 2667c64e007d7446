/*
 * Tests parseProgression and prepareProgression. parseProgression splits text into entries, each a
 * chord symbol with an optional pinned shape, plus an error string. prepareProgression turns those
 * entries, the search settings and the shipped tables into one ProgressionChord per entry, holding
 * its settings, voicings and pin. When a chord goes wrong it sets problem, problemChord and
 * message. candidates() then gives each chord's voicings, with a pinned chord reduced to its one
 * voicing.
 */
#include "progression/progression.h"

#include "search/search.h"
#include "shared/searchsettings.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const auto& tables = tests::shippedTables;

// The parse error is only EXPECTed, so preparing still goes ahead with whatever entries were read.
Progression prepare(std::string_view text, const SearchSettings& settings = {})
{
    const ProgressionParse parsed = parseProgression(text);
    EXPECT_EQ(parsed.error, "");
    return prepareProgression(parsed.entries, settings, tables().chords, tables().muting);
}

TEST(ParseProgression, ReadsSymbolsBarLinesAndPins)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::pair<std::string, std::optional<std::string>>> entries;
    };
    // Double quotes keep spaces and a bar line inside a shape. " | " reads as no entries and no
    // error.
    const Case cases[] = {
        {"spaces", "Dm7 G7  Cmaj7", {{"Dm7", {}}, {"G7", {}}, {"Cmaj7", {}}}},
        {"bar lines", "| Dm7 | G7 |\tCmaj7 ||", {{"Dm7", {}}, {"G7", {}}, {"Cmaj7", {}}}},
        {"bar lines without spaces", "Dm7|G7", {{"Dm7", {}}, {"G7", {}}}},
        {"a pin", "Dm7=x5756x G7", {{"Dm7", "x5756x"}, {"G7", {}}}},
        {"a quoted pin with spaces",
         "Dm7=\"x 5 7 5 6 x\" G7",
         {{"Dm7", "x 5 7 5 6 x"}, {"G7", {}}}},
        {"a bar line inside quotes is part of the shape", "C=\"x|3\"", {{"C", "x|3"}}},
        {"nothing", " | ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressionParse parsed = parseProgression(c.text);
        EXPECT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(parsed.entries[i].symbol, c.entries[i].first);
            EXPECT_EQ(parsed.entries[i].shape, c.entries[i].second);
        }
    }
}

TEST(ParseProgression, AnUnclosedQuoteIsAnError)
{
    const ProgressionParse parsed = parseProgression("G7 Dm7=\"x 5 7");
    // The message quotes the whole entry, symbol included, so the player can find it in the text.
    EXPECT_EQ(parsed.error, "a quote is not closed in 'Dm7=\"x 5 7'");
}

// The melody tone 7 and bass tone 4 set here must not filter a chord's voicings. Only a slash in
// the symbol sets a bass.
TEST(PrepareProgression, CandidatesAreTheChordsVoicingsWithoutMelodyAndBassFilters)
{
    SearchSettings settings;
    settings.melodyTone = 7;
    settings.bassTone = 4;
    const Progression progression = prepare("Dm7 C/E", settings);
    ASSERT_EQ(progression.problem, Progression::Problem::None) << progression.message;
    ASSERT_EQ(progression.chords.size(), 2u);

    SearchSettings dm7;
    // Key 2 is D, counted in semitones from C. The other settings keep their defaults, so no
    // melody or bass filter applies.
    dm7.key = 2;
    dm7.toneSelected = progression.chords[0].chord.tones;
    dm7.toneEssential = progression.chords[0].chord.essential;
    EXPECT_EQ(progression.chords[0].voicings, runSearch(dm7, tables().muting).rows);

    const ProgressionChord& slash = progression.chords[1];
    EXPECT_EQ(slash.settings.melodyTone, AnyTone);
    // /E over C is tone 4, which happens to equal the bassTone set above. The check shows the
    // slash is what sets it.
    EXPECT_EQ(slash.settings.bassTone, 4) << "the slash sets the bass";
    EXPECT_EQ(slash.voicings, runSearch(slash.settings, tables().muting).rows);
    EXPECT_FALSE(slash.voicings.empty());
}

// The written bass is what the player asked for: the filters pass over it,
// and over nothing else.
TEST(PrepareProgression, TheFiltersPassOverTheWrittenBassAlone)
{
    // Doubling is switched on so the pinned shapes, which double tones, can be found among the
    // voicings.
    SearchSettings doubling;
    doubling.doublingOff = false;
    const struct {
        const char* text;
        SearchSettings settings;
        std::string message; // empty: every chord has voicings
    } cases[] = {
        {"G G/F# Em C", {}, ""},
        {"C/B D/C# Am/G# F/E Cmaj7/B", {}, ""},
        {"G/F#=\"2 x 0 0 0 3\"", doubling, ""},
        {"G/F#=\"2 x 4 4 3 3\"", doubling,
         "chord 1 'G/F#': '2 x 4 4 3 3': No root above major 7th: Root on string 1 is above "
         "maj 7 on string 4"},
        {"Cmaj7=\"7 x 5 5 5 x\"", doubling,
         "chord 1 'Cmaj7': '7 x 5 5 5 x': No root above major 7th: Root on string 3 is above "
         "maj 7 on string 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Progression progression = prepare(c.text, c.settings);
        EXPECT_EQ(progression.message, c.message);
        for (const ProgressionChord& chord : progression.chords) {
            EXPECT_FALSE(chord.voicings.empty()) << chord.symbol;
            // The filter stays switched on for every chord, so passing over the written bass does
            // not depend on switching it off.
            EXPECT_TRUE(chord.settings.noRootAboveMajorSeventh) << chord.symbol;
        }
    }
}

TEST(PrepareProgression, APinLeavesOneCandidate)
{
    const Progression progression = prepare("Dm7 G7=\"3 x 3 4 3 x\" C");
    ASSERT_EQ(progression.problem, Progression::Problem::None) << progression.message;
    const ProgressionChord& g7 = progression.chords[1];
    ASSERT_TRUE(g7.pin);
    // VoicingText ends each field with a space, hence the trailing one.
    EXPECT_EQ(VoicingText(g7.voicings[*g7.pin]).str(), "3 x 3 4 3 x ");
    const Candidates candidates = progression.candidates();
    // Only the pinned chord is narrowed; the unpinned chord before it keeps all its voicings.
    EXPECT_EQ(candidates[1], std::vector<Voicing>{g7.voicings[*g7.pin]});
    EXPECT_EQ(candidates[0], progression.chords[0].voicings);
}

SearchSettings melodyOnString(int string)
{
    SearchSettings settings;
    settings.melodyString = string;
    return settings;
}

// Drop C with open strings in every window and nothing filtered: D7alt passes
// the limit.
SearchSettings dropCUnfiltered()
{
    SearchSettings s = tests::everyShapeSettings();
    s.openAnywhere = true;
    // Drop C, string 1 first: D4 A3 F3 C3 G2 C2.
    s.instrument.openNotes = {62, 57, 53, 48, 43, 36};
    return s;
}

TEST(PrepareProgression, NamesTheChordThatGoesWrong)
{
    struct Case {
        const char* name;
        const char* text;
        SearchSettings settings;
        Progression::Problem problem;
        std::size_t chord;
        const char* message;
    };
    // problemChord counts from 0 while messages count from 1, so G7X at index 1 is "chord 2". A
    // NoVoicing message lists the settings that narrowed the chord.
    const Case cases[] = {
        {"an unreadable symbol",
         "Dm7 G7X C",
         {},
         Progression::Problem::UnreadableSymbol,
         1,
         "chord 2 'G7X': cannot read 'X'"},
        {"an unreadable shape",
         "Dm7 G7=x3x43 C",
         {},
         Progression::Problem::UnreadableShape,
         1,
         "chord 2 'G7': 'x3x43' has 1 field; a shape is six, strings 6 to 1, each x or a fret, "
         "like 'x 3 2 0 1 0' or 'x32010'"},
        {"a shape that is not a voicing of the chord",
         "C=x02210",
         {},
         Progression::Problem::PinNotFound,
         0,
         "chord 1 'C': 'x02210': tone 6/13 is not selected"},
        {"a chord that no setting could help",
         "C C13(b9,#9,#11)",
         {},
         Progression::Problem::NoVoicing,
         1,
         "no voicing for C13(b9,#9,#11) (chord 2); narrowed by its essential tones"},
        {"a chord one setting rules out", "Cm7 C9(#11)", melodyOnString(3),
         Progression::Problem::NoVoicing, 1,
         "no voicing for C9(#11) (chord 2); narrowed by the melody string"},
        {"a chord three settings rule out", "CmMaj9(b13)", melodyOnString(2),
         Progression::Problem::NoVoicing, 0,
         "no voicing for CmMaj9(b13) (chord 1); narrowed by the melody string, a span of four "
         "frets, no root above major 7th"},
        {"a chord with too many voicings", "C D7alt G", dropCUnfiltered(),
         Progression::Problem::TooMany, 1, "Please narrow your search: D7alt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Progression progression = prepare(c.text, c.settings);
        EXPECT_EQ(progression.problem, c.problem);
        EXPECT_EQ(progression.problemChord, c.chord);
        EXPECT_EQ(progression.message, c.message);
    }
}

} // namespace
} // namespace tavrin
