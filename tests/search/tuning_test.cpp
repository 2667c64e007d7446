// The search on other guitars: any tuning, a capo, and open strings in
// every window.
#include "search/search.h"

#include "referencesearch.h"
#include "searchcases.h"
#include "shared/instrumentof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace tavrin {
namespace {

using tests::instrumentOf;

using test::lines;
using test::openSettings;

// Enough for any search here to list everything.
constexpr int NoLimit = 1'000'000;

// Open notes index string - 1, so string 1 first.
const Instrument Dadgad = instrumentOf({62, 57, 55, 50, 45, 38});
// String 1 first, like Dadgad; the two tunings differ only on strings 2 and 5.
const Instrument OpenG = instrumentOf({62, 59, 55, 50, 43, 38});

int highestFret(const Voicing& voicing)
{
    // Takes the maximum over all six frets, muted ones included, and callers compare it with a
    // fret limit.
    return *std::max_element(voicing.frets().begin(), voicing.frets().end());
}

TEST(SearchTuning, AgreesWithTryingEveryCombinationOnAnyGuitar)
{
    // A fixed seed, and a trace naming the case, capo and openAnywhere, so a failure can be
    // reproduced.
    std::mt19937 rng(10);
    for (int i = 0; i < 300; ++i) {
        const SearchSettings settings = test::randomSettingsAnyGuitar(rng, i % 2 == 1);
        SCOPED_TRACE(testing::Message() << "case " << i << ", capo " << settings.instrument.capo
                                        << (settings.openAnywhere ? ", open anywhere" : ""));
        const SearchResult fast = runSearch(settings, test::testPatterns());
        const SearchResult reference = test::referenceSearch(settings, test::testPatterns());
        ASSERT_EQ(fast.stoppedAtLimit, reference.stoppedAtLimit);
        ASSERT_EQ(lines(fast), lines(reference));
        ASSERT_EQ(fast.rows, reference.rows);
    }
}

TEST(SearchTuning, RaisingTheTuningAndTheKeyTogetherChangesNothing)
{
    std::mt19937 rng(12);
    for (int i = 0; i < 60; ++i) {
        SearchSettings settings = test::randomSettingsAnyGuitar(rng, i % 2 == 1);
        // k runs from 1 to 11. Raising every open note and the key by the same amount keeps each
        // fret's tone relative to the key, so the listed lines must not change.
        const int k = 1 + static_cast<int>(rng() % 11);
        SCOPED_TRACE(testing::Message() << "case " << i << ", raised " << k);
        SearchSettings raised = settings;
        for (int& note : raised.instrument.openNotes)
            note += k;
        // The key wraps mod 12 while the open notes keep rising.
        raised.key = (settings.key + k) % 12;
        // NoLimit keeps both searches from stopping, so whole lists are compared.
        EXPECT_EQ(lines(runSearch(raised, test::testPatterns(), NoLimit)),
                  lines(runSearch(settings, test::testPatterns(), NoLimit)));
    }
}

TEST(SearchTuning, CapoIsTheTuningRaisedWithTheTopWindowsCut)
{
    std::mt19937 rng(13);
    for (int i = 0; i < 60; ++i) {
        SearchSettings capoed = test::randomSettingsAnyGuitar(rng, i % 2 == 1);
        // The capo is 1 to MaxCapo, so there is always one to remove.
        capoed.instrument.capo = 1 + static_cast<int>(rng() % MaxCapo);
        SCOPED_TRACE(testing::Message() << "case " << i << ", capo " << capoed.instrument.capo);
        SearchSettings raised = capoed;
        raised.instrument.capo = 0;
        // Without the capo but with every open string raised by its amount, each fret sounds the
        // same note as on the capoed guitar.
        for (int& note : raised.instrument.openNotes)
            note += capoed.instrument.capo;
        SearchResult expected = runSearch(raised, test::testPatterns(), NoLimit);
        // Drops lines whose voicing needs a fret above the capoed instrument's highest fret. The
        // mutable counter walks rows in step with texts, relying on erase_if testing each text
        // once, in order. Rows are left as they are, since only the texts are compared.
        std::erase_if(expected.texts, [&, row = std::size_t{0}](const VoicingText&) mutable {
            return highestFret(expected.rows[row++]) > capoed.instrument.highestFret();
        });
        EXPECT_EQ(lines(runSearch(capoed, test::testPatterns(), NoLimit)), lines(expected));
    }
}

TEST(SearchTuning, NoVoicingIsListedTwice)
{
    std::mt19937 rng(14);
    for (int i = 0; i < 100; ++i) {
        SearchSettings settings = test::randomSettingsAnyGuitar(rng, i % 2 == 1);
        // Open strings are allowed in every window, and each voicing must still appear only once.
        settings.openAnywhere = true;
        const std::vector<std::string> found = lines(runSearch(settings, test::testPatterns()));
        const std::set<std::string> distinct(found.begin(), found.end());
        EXPECT_EQ(distinct.size(), found.size()) << "case " << i;
    }
}

// A shape, the guitar and chord it is looked for under, and whether the search lists it with
// openAnywhere off and on.
struct ShapeCase {
    const char* name;
    Instrument instrument;
    int key;
    std::initializer_list<int> tones;
    const char* shape;
    bool withoutOpenAnywhere; // listed with the option off
    bool withOpenAnywhere;
};

// Lets gtest print the case's name in messages instead of its bytes.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreListedWhereAPlayerExpectsThem)
{
    const ShapeCase& c = GetParam();
    SearchSettings settings = openSettings(c.tones);
    settings.key = c.key;
    settings.instrument = c.instrument;
    for (const bool openAnywhere : {false, true}) {
        SCOPED_TRACE(openAnywhere ? "open strings in every window" : "open strings at the nut");
        settings.openAnywhere = openAnywhere;
        // No muting patterns are given, since openSettings leaves the standard set off.
        const std::vector<std::string> found = lines(runSearch(settings, {}));
        // Shapes carry the trailing space of a listed line, so the match is exact.
        const bool listed = std::find(found.begin(), found.end(), c.shape) != found.end();
        EXPECT_EQ(listed, openAnywhere ? c.withOpenAnywhere : c.withoutOpenAnywhere);
    }
}

// Pitch classes of the keys used below, with C as 0.
constexpr int C = 0, D = 2, E = 4, G = 7, A = 9;

// The last two columns are whether the shape is listed with openAnywhere off and on. The unison
// shape is listed in neither case, and the capo case writes its key, B, as 11.
const ShapeCase shapeCases[] = {
    {"DADGAD open strings are Dsus4", Dadgad, D, {0, 5, 7}, "0 0 0 0 0 0 ", true, true},
    {"DADGAD G major at the fifth fret", Dadgad, G, {0, 4, 7}, "5 5 5 4 5 5 ", true, true},
    {"DADGAD D7 without third", Dadgad, D, {0, 7, 10}, "x 0 0 2 3 0 ", true, true},
    {"open G strings are G major", OpenG, G, {0, 4, 7}, "0 0 0 0 0 0 ", true, true},
    {"open G barre at 5 is C", OpenG, C, {0, 4, 7}, "5 5 5 5 5 5 ", true, true},
    {"open G barre at 7 is D", OpenG, D, {0, 4, 7}, "7 7 7 7 7 7 ", true, true},
    {"open G G7", OpenG, G, {0, 4, 7, 10}, "x 0 0 0 0 3 ", true, true},
    {"standard C6/9 with two open strings up the neck",
     StandardTuning,
     C,
     {0, 2, 4, 7, 9},
     "x 3 0 0 5 5 ",
     false,
     true},
    {"standard E with the open low E under frets 4 to 7",
     StandardTuning,
     E,
     {0, 4, 7},
     "0 7 6 4 5 x ",
     false,
     true},
    {"standard A with open A and E around frets 6 and 7",
     StandardTuning,
     A,
     {0, 4, 7},
     "x 0 7 6 x 0 ",
     false,
     true},
    {"DADGAD G with the open D string in the window of fret 5",
     Dadgad,
     G,
     {0, 4, 7},
     "5 x 0 4 5 5 ",
     false,
     true},
    {"two strings at E4 are a unison, never listed",
     StandardTuning,
     E,
     {0, 4, 7},
     "0 7 6 4 5 0 ",
     false,
     false},
    {"capo 2: A shape sounds B",
     instrumentOf(StandardTuning.openNotes, 2),
     11,
     {0, 4, 7},
     "x 0 2 2 2 0 ",
     true,
     true},
};

// Runs AreListedWhereAPlayerExpectsThem once for each entry of shapeCases.
INSTANTIATE_TEST_SUITE_P(OtherGuitars, Shapes, testing::ValuesIn(shapeCases));

TEST(SearchTuning, OpenStringsInEveryWindowAddOnlyVoicingsWithOpenStrings)
{
    SearchSettings settings = openSettings({0, 4, 7, 10});
    settings.toneEssential.reset(7);
    const std::vector<std::string> before = lines(runSearch(settings, {}));
    settings.openAnywhere = true;
    const SearchResult after = runSearch(settings, {});
    const std::set<std::string> old(before.begin(), before.end());
    int added = 0;
    for (std::size_t i = 0; i < after.rows.size(); ++i) {
        // Skips voicings that were already listed without the option.
        if (old.count(after.texts[i].str()))
            continue;
        ++added;
        const auto frets = after.rows[i].frets();
        // Each added voicing has an open string and reaches above fret 3.
        EXPECT_TRUE(std::count(frets.begin(), frets.end(), 0) > 0 && highestFret(after.rows[i]) > 3)
            << after.texts[i].str();
    }
    EXPECT_GT(added, 0);
    // The sizes add up only if every voicing listed before is still listed.
    EXPECT_EQ(static_cast<int>(before.size()) + added, after.foundCount())
        << "every voicing listed before is still listed";
}

} // namespace
} // namespace tavrin
