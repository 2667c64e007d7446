// Instruments with four, five, seven and eight strings, built in code: the
// search, fingering, board, chord box and sound take their strings from the
// instrument rather than assuming a guitar's six.
#include "board/chordbox.h"
#include "board/fretboard.h"
#include "search/fingering.h"
#include "search/rules.h"
#include "search/search.h"
#include "sound/pluckedstring.h"
#include "sound/synth.h"

#include "pitch.h"
#include "recordingsurface.h"
#include "referencesearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using Call = RecordingSurface::Call;
using Op = RecordingSurface::Op;

// One instrument under test: its name and, for each string, its open note as a MIDI number and the
// name shown for it. The two vectors are read in step, so they must be the same length.
struct InstrumentCase {
    const char* name;
    std::vector<int> openNotes; // string 1 first
    std::vector<std::string> openNames;
};

// No string is tuned above the one with the next smaller number.
const InstrumentCase Instruments[] = {
    {"bass_4", {43, 38, 33, 28}, {"G", "D", "A", "E"}},
    {"bass_5", {43, 38, 33, 28, 23}, {"G", "D", "A", "E", "B"}},
    {"guitar_7", {64, 59, 55, 50, 45, 40, 35}, {"E", "B", "G", "D", "A", "E", "B"}},
    {"guitar_8", {64, 59, 55, 50, 45, 40, 35, 30}, {"E", "B", "G", "D", "A", "E", "B", "F#"}},
};

// Lets gtest print a parameter by its name in test output rather than as raw bytes.
void PrintTo(const InstrumentCase& c, std::ostream* out) { *out << c.name; }

// The fixture is parameterized over Instruments. Each test builds its instrument, settings,
// patterns and shapes from the parameter, so none of them fixes the string count.
class OtherInstrument : public ::testing::TestWithParam<InstrumentCase> {
protected:
    // Only name, open notes and open names come from the case; every other Instrument field keeps
    // its default.
    Instrument instrument() const
    {
        Instrument result;
        result.name = GetParam().name;
        result.openNotes = GetParam().openNotes;
        result.openNames = GetParam().openNames;
        return result;
    }
    // The string count is the length of openNotes: 4 for bass_4, 8 for guitar_8.
    int strings() const { return static_cast<int>(GetParam().openNotes.size()); }

    // C major as pitch classes 0, 4 and 7, all of them also marked essential because the essential
    // set is copied from the selected set. The key is left at its default.
    SearchSettings cMajor() const
    {
        SearchSettings s;
        s.instrument = instrument();
        for (const std::size_t tone : {0u, 4u, 7u})
            s.toneSelected.set(tone);
        s.toneEssential = s.toneSelected;
        return s;
    }

    // Every string sounding, or all but the top one or two.
    MutingPatterns patterns() const
    {
        // For bass_4 this gives "oooo", "ooo." and "oo..". The n - 2 term needs at least two
        // strings; every case here has four or more.
        const auto n = static_cast<std::size_t>(strings());
        return {std::string(n, 'o'), std::string(n - 1, 'o') + ".", std::string(n - 2, 'o') + ".."};
    }

    // A shape with an open string, fretted strings and mutes: string s is
    // open, at fret 2 or muted as s runs 1, 2, 3, 1, 2, 3 ...
    Voicing mixedShape() const
    {
        // For bass_5 the frets run 0, 2, muted, 0, 2. Since every case has at least three strings,
        // each shape has at least one open string, one fretted string and one muted string.
        Voicing shape(strings());
        for (int s = 1; s <= strings(); ++s)
            shape.set(s, s % 3 == 1 ? 0 : (s % 3 == 2 ? 2 : Muted));
        return shape;
    }
};

// Counts runs of non-space characters, so "x 5 5 4 6 x " gives 6. Leading, trailing and repeated
// spaces add nothing, and empty text gives 0. The tests use it to check one field per string.
std::size_t fieldCount(std::string_view text)
{
    std::size_t fields = 0;
    bool inField = false;
    for (const char c : text) {
        fields += (c != ' ' && !inField) ? 1 : 0;
        inField = c != ' ';
    }
    return fields;
}

// Under four variations of the C major settings, the fast search and test::referenceSearch must
// list the same texts and rows in the same order.
TEST_P(OtherInstrument, SearchFindsWhatThePlainFormFinds)
{
    struct Settings {
        const char* name;
        std::function<void(SearchSettings&)> change;
    };
    // The last case also selects tone 10, making C7, and pins the melody to string 1 and the bass
    // to the root.
    const Settings cases[] = {
        {"doubling on, any muting, filters on",
         [](SearchSettings& s) {
             s.doublingOff = false;
             s.standardMuting = false;
         }},
        {"doubling on, the instrument's muting patterns",
         [](SearchSettings& s) { s.doublingOff = false; }},
        {"doubling off, any muting", [](SearchSettings& s) { s.standardMuting = false; }},
        {"C7, melody on string 1, bass root, wide, open strings in every window",
         [](SearchSettings& s) {
             s.toneSelected.set(10);
             s.doublingOff = false;
             s.standardMuting = false;
             s.melodyString = 1;
             s.bassTone = 0;
             s.windowSpan = WideSpan;
             s.openAnywhere = true;
         }},
    };
    for (const Settings& c : cases) {
        SCOPED_TRACE(c.name);
        SearchSettings settings = cMajor();
        c.change(settings);
        const SearchResult found = runSearch(settings, patterns());
        const SearchResult plain = test::referenceSearch(settings, patterns());
        // Requiring at least one voicing keeps two empty results from agreeing trivially.
        ASSERT_GT(found.foundCount(), 0);
        ASSERT_EQ(found.foundCount(), plain.foundCount());
        for (std::size_t i = 0; i < found.texts.size(); ++i) {
            ASSERT_EQ(found.texts[i].view(), plain.texts[i].view()) << "voicing " << i;
            ASSERT_EQ(found.rows[i], plain.rows[i]) << found.texts[i].view();
            ASSERT_EQ(fieldCount(found.texts[i].view()), static_cast<std::size_t>(strings()));
        }
    }
}

// For every C major voicing found with doubling on and any muting, the fingering must have one
// field per string and use no more than MaxFingers fingers.
TEST_P(OtherInstrument, FingeringHoldsEveryString)
{
    SearchSettings settings = cMajor();
    settings.doublingOff = false;
    settings.standardMuting = false;
    const SearchResult found = runSearch(settings, patterns());
    ASSERT_GT(found.foundCount(), 0);
    for (const Voicing& voicing : found.rows) {
        const Fingering fingering = fingerVoicing(voicing);
        SCOPED_TRACE(VoicingText(voicing).str() + "held " + fingeringText(fingering));
        EXPECT_EQ(fieldCount(fingeringText(fingering)), static_cast<std::size_t>(strings()));
        EXPECT_LE(fingering.fingerCount(), MaxFingers);
        // The loop runs up to MaxStringCount, past this instrument's strings. Those extra strings
        // count as muted, so the fingering must mark them MutedFinger too.
        for (int s = 1; s <= MaxStringCount; ++s) {
            const int fret = s <= strings() ? voicing.at(s) : Muted;
            const int finger = fingering.at(s);
            // The checks hold both ways: a string has MutedFinger exactly when it is muted, and
            // OpenFinger exactly when it is at fret 0.
            EXPECT_EQ(finger == MutedFinger, fret == Muted) << "string " << s;
            EXPECT_EQ(finger == OpenFinger, fret == 0) << "string " << s;
        }
    }
}

TEST_P(OtherInstrument, BoardDrawsEveryStringAndItsDot)
{
    const FretGeometry geometry = computeGeometry(BoardPictureWidth, BoardPictureHeight, strings());
    RecordingSurface surface;
    applyScale(surface, geometry);
    const Voicing shape = mixedShape();
    drawVoicing(surface, geometry, shape, {.stringCount = strings()});

    // One string gap above and below the neck, in the picture's proportions.
    const Call& scale = surface.calls().front();
    // The first recorded call must be applyScale's SetScale. Its args[3] is the height: strings()
    // + 2 string gaps, for example 6 gaps for bass_4. The ratio of args[3] to args[2] must match
    // the picture's proportions to within 1e-4.
    ASSERT_EQ(scale.op, Op::SetScale);
    EXPECT_FLOAT_EQ(scale.args[3], static_cast<float>(strings() + 2) * geometry.stringGap);
    EXPECT_NEAR(scale.args[3] / scale.args[2], BoardPictureHeight / BoardPictureWidth, 1e-4);

    // String lines are picked out by StringColor and dots by DotColor, with args[1] as the y. The
    // vectors are compared with ==, so the drawing order from string 1 up matters as well as the
    // values.
    std::vector<float> stringYs;
    for (const Call& call : surface.shapes())
        if (call.op == Op::Line && call.color == StringColor)
            stringYs.push_back(call.args[1]);
    std::vector<float> dotYs;
    for (const Call& call : surface.shapes())
        if (call.op == Op::Circle && call.color == DotColor)
            dotYs.push_back(call.args[1]);
    std::vector<float> expectedStrings;
    std::vector<float> expectedDots;
    for (int s = 1; s <= strings(); ++s) {
        expectedStrings.push_back(geometry.stringY(s));
        // Open strings get a dot as well as fretted ones, because fret 0 is not Muted.
        if (shape.at(s) != Muted)
            expectedDots.push_back(geometry.stringY(s));
    }
    EXPECT_EQ(stringYs, expectedStrings);
    EXPECT_EQ(dotYs, expectedDots);
}

// The chord box is checked for both hands: one column per string, equal left and right margins,
// and the last string on the side set by the hand.
TEST_P(OtherInstrument, ChordBoxHasAColumnPerStringWithEvenMargins)
{
    ChordBoxInput box;
    box.voicing = mixedShape();
    box.title = "C";
    for (const bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        box.leftHanded = leftHanded;
        const ChordBoxLayout layout = layoutChordBox(box);
        RecordingSurface surface;
        drawChordBoxAt(surface, box, layout, 0, 0);
        std::vector<float> columns;
        // A column is a vertical line (its x at both ends is the same) that starts at the grid
        // top. This excludes the horizontal fret lines.
        for (const Call& call : surface.shapes())
            if (call.op == Op::Line && call.args[0] == call.args[2] &&
                call.args[1] == layout.gridTop())
                columns.push_back(call.args[0]);
        std::sort(columns.begin(), columns.end());
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(strings()));
        // The box is drawn at origin 0, 0, so the first column's x is the left margin and width
        // minus the last column's x is the right margin.
        EXPECT_FLOAT_EQ(columns.front(), layout.width() - columns.back());
        // The highest-numbered string lands in the leftmost column when right-handed and in the
        // rightmost column when left-handed.
        const float outer = layout.stringX(strings());
        EXPECT_FLOAT_EQ(outer, leftHanded ? columns.back() : columns.front());
    }
}

TEST_P(OtherInstrument, StrumSoundsEveryStringFromTheLowest)
{
    const Instrument tuned = instrument();
    Voicing open(strings());
    for (int s = 1; s <= strings(); ++s)
        open.set(s, 0);
    // Plucks come from the highest-numbered string down. For bass_4 that is strings 4, 3, 2, 1
    // with notes 28, 33, 38, 43.
    const std::vector<Pluck> plucks = plucksOf(open, tuned, {});
    ASSERT_EQ(plucks.size(), static_cast<std::size_t>(strings()));
    for (std::size_t i = 0; i < plucks.size(); ++i) {
        const int string = strings() - static_cast<int>(i);
        EXPECT_EQ(plucks[i].string, string);
        EXPECT_EQ(plucks[i].note, tuned.openNote(string));
    }

    // The lowest string, alone, sounds its own note.
    Voicing lowest(strings());
    lowest.set(strings(), 0);
    // The pitch window skips the first Rate / 20 samples (2400, the attack) and then takes Rate
    // samples. Samples must therefore hold at least 50400 values at this rate.
    constexpr int Rate = 48000;
    const std::vector<float> samples = renderVoicing(lowest, tuned, {});
    const double expected = testing::midiFrequency(tuned.openNote(strings()));
    const double measured =
        testing::measuredPitch(std::span(samples).subspan(Rate / 20, Rate), Rate, expected);
    // The measured pitch must be within 10 cents of the open note's frequency, for example note 28
    // on bass_4.
    EXPECT_LT(std::abs(testing::centsBetween(measured, expected)), 10.0);
}

// Test names end in the case name, for example .../bass_4, so a failure shows which instrument it
// was.
INSTANTIATE_TEST_SUITE_P(Strings, OtherInstrument, ::testing::ValuesIn(Instruments),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The plucked strings sum linearly, so the strings of the largest
// instrument mixed in one call sound as the same strings added one by one.
TEST(PluckedStrings, EveryStringOfTheLargestInstrumentSoundsInOneMix)
{
    // There are MaxStringCount strings starting at note 40 and rising 5 semitones each. Their last
    // two arguments differ per string (s + 1 and 100 * s).
    std::vector<PluckedString> strings;
    for (int s = 0; s < MaxStringCount; ++s)
        strings.push_back({testing::midiFrequency(40 + 5 * s), 48000, PickDirection::Down,
                           static_cast<std::uint32_t>(s + 1), static_cast<std::size_t>(100 * s)});
    // Both buffers start at zero. The one-by-one pass relies on addPluckedStrings adding into the
    // buffer rather than overwriting it.
    std::vector<float> together(24000);
    addPluckedStrings(strings, together);
    std::vector<float> oneByOne(together.size());
    for (const PluckedString& string : strings)
        addPluckedStrings(std::span(&string, 1), oneByOne);
    float largestDifference = 0;
    float peak = 0;
    for (std::size_t i = 0; i < together.size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(together[i] - oneByOne[i]));
        peak = std::max(peak, std::abs(oneByOne[i]));
    }
    // The tolerance scales with the peak, allowing differences up to one part in 100000 of the
    // loudest sample for float rounding.
    EXPECT_LT(largestDifference, peak * 1e-5f);
}

} // namespace
} // namespace tavrin
