/*
 * Tests nameShape, which names a fret shape with chords from the shipped table, best name first.
 * Shapes are parsed from text with parseShape and compared by name text. A property test runs the
 * search for random chords and checks that each sampled voicing is named by its own chord in its
 * own key.
 */
#include "search/naming.h"

#include "search/search.h"
#include "search/shape.h"
#include "search/spelling.h"
#include "searchcases.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

// ShapeName::chord is compared below against indices into this same table.
const ChordTable& chords() { return tests::shippedTables().chords; }

std::vector<std::string> namesOf(std::string_view shapeText, const Instrument& instrument)
{
    // A failed parse is reported together with the parser's error text.
    const ShapeParse parsed = parseShape(shapeText, instrument);
    EXPECT_TRUE(parsed.shape) << parsed.error;
    std::vector<std::string> names;
    for (const ShapeName& name : nameShape(*parsed.shape, chords(), instrument))
        names.push_back(name.text);
    return names;
}

// Only the capo differs from a default Instrument.
Instrument capo(int fret)
{
    Instrument instrument;
    instrument.capo = fret;
    return instrument;
}

// Standard tuning with string 5 tuned below string 6: A1 under E2.
Instrument lowFifthString()
{
    Instrument instrument;
    // Index 4 is string 5, because openNotes starts at string 1.
    instrument.openNotes[4] = 33;
    return instrument;
}

TEST(NameShape, NamesBestFirst)
{
    const struct {
        const char* name;
        const char* shape;
        Instrument instrument;
        std::vector<std::string> firstNames;
    } cases[] = {
        {"open C", "x32010", StandardTuning, {"Cmaj"}},
        {"open Am", "x02210", StandardTuning, {"Am"}},
        {"root in the bass before fewer missing tones",
         "x 3 2 2 1 0",
         StandardTuning,
         {"C6", "Am/C"}},
        {"the capo moves the name", "x02220", capo(2), {"Bmaj"}},
        {"dim7 lists the bass's name first, then keys up from it",
         "x x 1 2 1 2",
         StandardTuning,
         {"Ebdim7", "F#dim7/Eb", "Adim7/Eb", "Cdim7/Eb"}},
        {"an added 9th", "x 3 2 0 3 x", StandardTuning, {"Cadd9"}},
        {"the bass is the lowest pitch, not string 6",
         "0 0 x x 0 x",
         lowFifthString(),
         {"Asus2", "Esus4/A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> names = namesOf(c.shape, c.instrument);
        // Stops the case before the slice below if fewer names came back than expected.
        ASSERT_GE(names.size(), c.firstNames.size());
        // Only the leading names are compared; any names after the expected prefix are not
        // checked.
        EXPECT_EQ(std::vector(names.begin(), names.begin() + std::ssize(c.firstNames)),
                  c.firstNames);
    }
}

TEST(NameShape, NamesNothingWhenNoChordFitsOrNothingSounds)
{
    // All six strings are muted, so nothing sounds and nothing can be named.
    EXPECT_TRUE(namesOf("xxxxxx", StandardTuning).empty());
    // C, Db and D together are in no chord of the table.
    EXPECT_TRUE(namesOf("x 3 4 0 x x", StandardTuning).empty());
}

// Whatever else the settings say, a voicing found for a chord's own tones
// sounds only those tones and every essential one: the chord names it.
TEST(NameShape, NamesEveryVoicingFoundForAChordByThatChord)
{
    std::mt19937 rng(15);
    int checked = 0;
    for (int i = 0; i < 60; ++i) {
        SearchSettings settings = i % 3 == 0 ? test::randomSettingsAnyGuitar(rng, false)
                                             : test::randomSettings(rng, false);
        const std::size_t chord = rng() % chords().size();
        for (std::size_t t = 0; t < SkeletonLength; ++t) {
            // The chord's skeleton sets both the tones the search may use and the tones it must
            // sound. Each found voicing therefore holds only that chord's tones and all its
            // essential ones.
            settings.toneSelected[t] = skeletonSelects(chords().skeletons[chord][t]);
            settings.toneEssential[t] = skeletonMakesEssential(chords().skeletons[chord][t]);
        }
        // Melody and bass tone are freed so the random settings add no tone constraint of their
        // own.
        settings.melodyTone = settings.bassTone = AnyTone;
        const SearchResult result = runSearch(settings, test::testPatterns());
        SCOPED_TRACE(std::string(chordKeyName(settings.key)) + chords().names[chord]);
        // Rows are sampled with a step of 1 + row % 7, which visits rows 0, 1, 3, 7, 8, 10, 14, 15
        // and so on.
        for (std::size_t row = 0; row < result.rows.size(); row += 1 + row % 7) {
            const std::vector<ShapeName> names =
                nameShape(result.rows[row], chords(), settings.instrument);
            EXPECT_TRUE(std::ranges::any_of(names, [&](const ShapeName& n) {
                return n.chord == chord && n.key == settings.key;
            })) << result.texts[row].view();
            ++checked;
        }
    }
    // Guards against the property passing on near-empty results: many voicings must actually have
    // been checked.
    EXPECT_GT(checked, 1000);
}

} // namespace
} // namespace tavrin
