// The search on instruments of every string count, re-entrant tunings (a
// ukulele's G4 over C4) and unisons among them: the fast search against the
// plain rule-by-rule form, and chords players know, by hand.
#include "search/explain.h"
#include "search/funnel.h"
#include "search/search.h"

#include "referencesearch.h"
#include "searchcases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tavrin {
namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Strings falling a third to a fifth apart from string 1, as most
// instruments are tuned; one in two with a string raised an octave or more
// above the one before it (re-entrant), and now and then a unison.
Instrument randomTuning(std::mt19937& rng, int strings)
{
    Instrument instrument;
    instrument.name = "random";
    instrument.openNotes.assign(idx(strings), 0);
    instrument.openNames.assign(idx(strings), "C");
    int note = 55 + static_cast<int>(rng() % 20);
    for (int& open : instrument.openNotes) {
        open = note;
        note -= rng() % 6 == 0 ? 0 : 3 + static_cast<int>(rng() % 5);
    }
    if (rng() % 2 == 0) {
        const auto raised = 1 + rng() % idx(strings - 1);
        instrument.openNotes[raised] =
            instrument.openNotes[raised - 1] + 1 + static_cast<int>(rng() % 12);
    }
    instrument.capo = rng() % 3 == 0 ? static_cast<int>(rng() % 5) : 0;
    instrument.neckFrets =
        MinNeckFrets + static_cast<int>(rng() % (MaxNeckFrets - MinNeckFrets + 1));
    return instrument;
}

// A few patterns of `strings` characters, some sound masks of every size.
MutingPatterns randomPatterns(std::mt19937& rng, int strings)
{
    MutingPatterns patterns;
    for (int i = 0; i < 12; ++i) {
        std::string pattern;
        for (int s = 0; s < strings; ++s)
            pattern += rng() % 3 == 0 ? '.' : 'o';
        patterns.push_back(pattern);
    }
    return patterns;
}

TEST(OtherTunings, SearchAgreesWithThePlainFormOnRandomTunings)
{
    std::mt19937 rng(25);
    constexpr std::array Counts{4, 5, 7, 8};
    int reEntrantFinds = 0;
    int unisonFinds = 0;
    for (int i = 0; i < 240; ++i) {
        const int strings = Counts[idx(i) % Counts.size()];
        // Seven and eight strings of many tones are too many combinations for the plain form.
        SearchSettings settings = test::randomSettings(rng, strings <= 5 && i % 2 == 1);
        settings.instrument = randomTuning(rng, strings);
        settings.allowUnisons = rng() % 2 == 0;
        settings.openAnywhere = rng() % 4 == 0;
        const MutingPatterns patterns = randomPatterns(rng, strings);
        const SearchResult fast = runSearch(settings, patterns);
        const SearchResult plain = test::referenceSearch(settings, patterns);
        SCOPED_TRACE("case " + std::to_string(i));
        ASSERT_EQ(fast.stoppedAtLimit, plain.stoppedAtLimit);
        ASSERT_EQ(test::lines(fast), test::lines(plain));
        ASSERT_EQ(fast.rows, plain.rows);
        if (settings.instrument.isReEntrant())
            reEntrantFinds += fast.foundCount();
        if (settings.allowUnisons && !settings.doublingOff)
            unisonFinds += fast.foundCount();
    }
    EXPECT_GT(reEntrantFinds, 1000) << "the re-entrant cases find voicings";
    EXPECT_GT(unisonFinds, 1000) << "the cases with unisons allowed find voicings";
}

struct HandCase {
    const char* name;
    std::vector<int> openNotes; // string 1 first
    int key;
    std::vector<int> tones;
    const char* shape; // as the found list writes it
    bool listed;
    void (*change)(SearchSettings&) = nullptr;
};

const std::vector<int> Ukulele{69, 64, 60, 67};        // G4 C4 E4 A4
const std::vector<int> Dadgad{62, 57, 55, 50, 45, 38}; // D2 A2 D3 G3 A3 D4

void unisonsOff(SearchSettings& s) { s.allowUnisons = false; }

const HandCase HandCases[] = {
    // A major: A4 on strings 4 and 1, a unison.
    {"ukulele A with unisons", Ukulele, 9, {0, 4, 7}, "2 1 0 0 ", true},
    {"ukulele A without unisons", Ukulele, 9, {0, 4, 7}, "2 1 0 0 ", false, unisonsOff},
    {"ukulele A, melody on string 4 sounding the top pitch",
     Ukulele,
     9,
     {0, 4, 7},
     "2 1 0 0 ",
     true,
     [](SearchSettings& s) { s.melodyString = 4; }},
    {"ukulele A, melody on string 1 sounding it too",
     Ukulele,
     9,
     {0, 4, 7},
     "2 1 0 0 ",
     true,
     [](SearchSettings& s) { s.melodyString = 1; }},
    {"ukulele A, melody string 2 sounds no top pitch",
     Ukulele,
     9,
     {0, 4, 7},
     "2 1 0 0 ",
     false,
     [](SearchSettings& s) { s.melodyString = 2; }},
    // G major: G4 twice, the bass is string 3's D4, the melody string 1's B4.
    {"ukulele G, bass the fifth on string 3",
     Ukulele,
     7,
     {0, 4, 7},
     "0 2 3 2 ",
     true,
     [](SearchSettings& s) { s.bassTone = 7; }},
    {"ukulele G, bass the root is not the lowest pitch",
     Ukulele,
     7,
     {0, 4, 7},
     "0 2 3 2 ",
     false,
     [](SearchSettings& s) { s.bassTone = 0; }},
    {"ukulele G, melody the third",
     Ukulele,
     7,
     {0, 4, 7},
     "0 2 3 2 ",
     true,
     [](SearchSettings& s) { s.melodyTone = 4; }},
    {"ukulele G, melody the root on string 4 is not the top",
     Ukulele,
     7,
     {0, 4, 7},
     "0 2 3 2 ",
     false,
     [](SearchSettings& s) { s.melodyTone = 0; }},
    // Am(add9): string 4's B4 is the top pitch, string 1 only the second.
    {"ukulele Am(add9), melody on string 4",
     Ukulele,
     9,
     {0, 2, 3, 7},
     "4 0 0 0 ",
     true,
     [](SearchSettings& s) { s.melodyString = 4; }},
    {"ukulele Am(add9), string 1 is not the melody",
     Ukulele,
     9,
     {0, 2, 3, 7},
     "4 0 0 0 ",
     false,
     [](SearchSettings& s) { s.melodyString = 1; }},
    // AmMaj7: G#4 on string 4 lies a semitone under string 1's A4.
    {"ukulele AmMaj7, minor 2nd on top by pitch",
     Ukulele,
     9,
     {0, 3, 7, 11},
     "1 0 0 0 ",
     false,
     [](SearchSettings& s) { s.noMinorSecondOnTop = true; }},
    {"ukulele AmMaj7 without the filter", Ukulele, 9, {0, 3, 7, 11}, "1 0 0 0 ", true},
    // Bmaj7: string 4's B4 is the top, string 1's A#4 a semitone under it.
    {"ukulele Bmaj7, minor 2nd under a top on string 4",
     Ukulele,
     11,
     {0, 4, 7, 11},
     "4 3 2 1 ",
     false,
     [](SearchSettings& s) { s.noMinorSecondOnTop = true; }},
    {"ukulele Bmaj7 without the filter", Ukulele, 11, {0, 4, 7, 11}, "4 3 2 1 ", true},
    // Cmaj7: the root C4 on string 3 sounds below string 4's B4.
    {"ukulele Cmaj7, root below the major 7th by pitch",
     Ukulele,
     0,
     {0, 4, 11},
     "4 0 0 x ",
     true,
     [](SearchSettings& s) { s.noRootAboveMajorSeventh = true; }},
    // The DADGAD drone sounds A3 on strings 3 and 2.
    {"DADGAD drone with unisons", Dadgad, 2, {0, 7}, "0 0 0 2 0 0 ", true},
    {"DADGAD drone without unisons", Dadgad, 2, {0, 7}, "0 0 0 2 0 0 ", false, unisonsOff},
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.name; }

class HandMadeVoicing : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandMadeVoicing, IsListedWhenTheRulesSaySo)
{
    const HandCase& c = GetParam();
    SearchSettings settings = test::openSettings({});
    for (const int tone : c.tones)
        settings.toneSelected.set(idx(tone));
    settings.toneEssential = settings.toneSelected;
    settings.key = c.key;
    settings.windowSpan = WideSpan;
    settings.allowUnisons = true;
    settings.instrument.openNotes = c.openNotes;
    settings.instrument.openNames.assign(c.openNotes.size(), "C");
    if (c.change)
        c.change(settings);
    const std::vector<std::string> found = test::lines(runSearch(settings, {}));
    const std::vector<std::string> plain = test::lines(test::referenceSearch(settings, {}));
    EXPECT_EQ(found, plain);
    EXPECT_EQ(std::find(found.begin(), found.end(), c.shape) != found.end(), c.listed);
    // The explanation and the funnel read the same rules.
    Voicing shape(static_cast<int>(c.openNotes.size()));
    ASSERT_TRUE(parseVoicing(c.shape, shape));
    EXPECT_EQ(checkShape(shape, settings, {}).passes(), c.listed);
    EXPECT_EQ(countFunnel(settings, {}).pass, static_cast<std::int64_t>(found.size()));
}

std::string caseName(const ::testing::TestParamInfo<HandCase>& info)
{
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Chords, HandMadeVoicing, ::testing::ValuesIn(HandCases), caseName);

} // namespace
} // namespace tavrin
