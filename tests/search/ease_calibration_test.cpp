// Easiest first against what chord books teach first, and the guarantees the
// weights give.
#include "search/ease.h"
#include "search/rules.h"

#include "searchcases.h"
#include "shared/searchsettings.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tavrin {
namespace {

using tests::voicingOf;

// Tones are semitones above the root; essential tones go into both toneEssential and toneSelected,
// optional ones only into toneSelected.
struct Quality {
    const char* name;
    std::vector<int> essential;
    std::vector<int> optional;
};

const Quality Major{"", {0, 4, 7}, {}};
const Quality Minor{"m", {0, 3, 7}, {}};
// The fifth, at 7, is optional in the seventh chords.
const Quality Seventh{"7", {0, 4, 10}, {7}};
const Quality MajorSeventh{"maj7", {0, 4, 11}, {7}};
const Quality MinorSeventh{"m7", {0, 3, 10}, {7}};
const Quality Sus2{"sus2", {0, 2, 7}, {}};
const Quality Sus4{"sus4", {0, 5, 7}, {}};
const Quality HalfDiminished{"m7b5", {0, 3, 6, 10}, {}};
const Quality DiminishedSeventh{"dim7", {0, 3, 6, 9}, {}};

// The settings that let every shape of the chord be listed: doubling on, any
// muting pattern, wide, no filter.
SearchSettings listingSettings(int key, const Quality& quality)
{
    SearchSettings s = tests::everyShapeSettings();
    s.key = key;
    for (const int t : quality.essential)
        s.toneEssential.set(static_cast<std::size_t>(t));
    // Selected starts as a copy of essential, so every essential tone is also selected.
    s.toneSelected = s.toneEssential;
    for (const int t : quality.optional)
        s.toneSelected.set(static_cast<std::size_t>(t));
    return s;
}

std::string textOf(const Voicing& v) { return VoicingText(v).str(); }

// The chord's list, easiest first, keeping only the rows `keep` accepts.
template <typename Keep>
std::vector<Voicing> easiestFirst(int key, const Quality& quality, Keep keep,
                                  const Instrument& instrument = StandardTuning)
{
    SearchSettings settings = listingSettings(key, quality);
    settings.instrument = instrument;
    // Unisons are set from the instrument, so the ukulele cases get that instrument's own default.
    settings.allowUnisons = unisonsByDefault(instrument);
    SearchResult result = runSearch(settings, test::testPatterns());
    // A search stopped at its limit would drop rows, and any rank measured on it would mean
    // nothing.
    EXPECT_FALSE(result.stoppedAtLimit);
    // Sorting comes before filtering, so the kept rows stay in the order of the whole list and
    // rank 1 means easiest among the kept ones.
    sortByEase(result, instrument);
    std::vector<Voicing> kept;
    std::copy_if(result.rows.begin(), result.rows.end(), std::back_inserter(kept), keep);
    return kept;
}

// Where `shape` stands in `rows`, from 1; 0 when it is not there.
std::size_t rankOf(const std::vector<Voicing>& rows, const Voicing& shape)
{
    const auto found = std::find(rows.begin(), rows.end(), shape);
    // 1 means first; 0 is kept for "absent", so any rank check also catches a missing shape.
    return found == rows.end() ? 0 : static_cast<std::size_t>(found - rows.begin()) + 1;
}

struct OpenChord {
    const char* name;
    int key;
    const Quality* quality;
    const char* shape;
};

TEST(EaseCalibration, OpenChordsAreAmongTheFirstThree)
{
    const OpenChord chords[] = {
        {"C", 0, &Major, "x 3 2 0 1 0"},
        {"A", 9, &Major, "x 0 2 2 2 0"},
        {"G", 7, &Major, "3 2 0 0 0 3"},
        {"E", 4, &Major, "0 2 2 1 0 0"},
        {"D", 2, &Major, "x x 0 2 3 2"},
        {"Am", 9, &Minor, "x 0 2 2 1 0"},
        {"Em", 4, &Minor, "0 2 2 0 0 0"},
        {"Dm", 2, &Minor, "x x 0 2 3 1"},
        {"E7", 4, &Seventh, "0 2 0 1 0 0"},
        {"A7", 9, &Seventh, "x 0 2 0 2 0"},
        {"D7", 2, &Seventh, "x x 0 2 1 2"},
        {"G7", 7, &Seventh, "3 2 0 0 0 1"},
        {"C7", 0, &Seventh, "x 3 2 3 1 0"},
        {"B7", 11, &Seventh, "x 2 1 2 0 2"},
        {"Cmaj7", 0, &MajorSeventh, "x 3 2 0 0 0"},
        {"Fmaj7", 5, &MajorSeventh, "x x 3 2 1 0"},
        {"Amaj7", 9, &MajorSeventh, "x 0 2 1 2 0"},
        {"Am7", 9, &MinorSeventh, "x 0 2 0 1 0"},
        {"Em7", 4, &MinorSeventh, "0 2 0 0 0 0"},
        {"Dm7", 2, &MinorSeventh, "x x 0 2 1 1"},
        {"Asus2", 9, &Sus2, "x 0 2 2 0 0"},
        {"Dsus2", 2, &Sus2, "x x 0 2 3 0"},
        {"Asus4", 9, &Sus4, "x 0 2 2 3 0"},
        {"Dsus4", 2, &Sus4, "x x 0 2 3 3"},
        {"Esus4", 4, &Sus4, "0 2 2 2 0 0"},
    };
    for (const OpenChord& c : chords) {
        SCOPED_TRACE(c.name);
        const std::vector<Voicing> rows =
            easiestFirst(c.key, *c.quality, [](const Voicing&) { return true; });
        const std::size_t rank = rankOf(rows, voicingOf(c.shape));
        EXPECT_GE(rank, 1u) << c.shape << " is not listed";
        EXPECT_LE(rank, 3u) << c.shape << " ranks " << rank << " after " << textOf(rows[0]);
    }
}

Instrument ukuleleInstrument()
{
    Instrument ukulele;
    ukulele.name = "Ukulele";
    // MIDI note numbers, one per string.
    ukulele.openNotes = {69, 64, 60, 67}; // G4 C4 E4 A4, string 4 first
    ukulele.openNames = {"A", "E", "C", "G"};
    ukulele.kind = InstrumentKind::Ukulele;
    ukulele.scaleLengthMm = 380.0;
    ukulele.neckFrets = 18;
    return ukulele;
}

// A strummed ukulele rings all four strings: the shapes every beginner
// learns first come before the fragments that leave one out.
TEST(EaseCalibration, UkuleleFirstShapesComeFirst)
{
    const OpenChord chords[] = {
        {"C", 0, &Major, "0 0 0 3"}, {"F", 5, &Major, "2 0 1 0"},  {"Am", 9, &Minor, "2 0 0 0"},
        {"G", 7, &Major, "0 2 3 2"}, {"Em", 4, &Minor, "0 4 3 2"},
    };
    for (const OpenChord& c : chords) {
        SCOPED_TRACE(c.name);
        const std::vector<Voicing> rows = easiestFirst(
            c.key, *c.quality, [](const Voicing&) { return true; }, ukuleleInstrument());
        // The 4 tells voicingOf that the shape covers four strings, not the guitar's six.
        const std::size_t rank = rankOf(rows, voicingOf(c.shape, 4));
        EXPECT_EQ(rank, 1u) << "ranks " << rank << " after " << textOf(rows[0]);
    }
}

// The ukulele's book shapes, in a re-entrant tuning where most are inversions.
TEST(EaseCalibration, UkuleleShapesAreAmongTheFirstThree)
{
    const Instrument ukulele = ukuleleInstrument();
    const OpenChord chords[] = {
        {"C", 0, &Major, "0 0 0 3"},
        {"G", 7, &Major, "0 2 3 2"},
        {"A", 9, &Major, "2 1 0 0"},
        {"F", 5, &Major, "2 0 1 0"},
        {"D", 2, &Major, "2 2 2 0"},
        {"Am", 9, &Minor, "2 0 0 0"},
        {"Em", 4, &Minor, "0 4 3 2"},
        {"Dm", 2, &Minor, "2 2 1 0"},
        {"C7", 0, &Seventh, "0 0 0 1"},
        {"G7", 7, &Seventh, "0 2 1 2"},
        {"D7", 2, &Seventh, "2 2 2 3"},
        {"E7", 4, &Seventh, "1 2 0 2"},
        {"A7", 9, &Seventh, "0 1 0 0"},
        {"Am7", 9, &MinorSeventh, "0 0 0 0"},
        {"Cmaj7", 0, &MajorSeventh, "0 0 0 2"},
    };
    for (const OpenChord& c : chords) {
        SCOPED_TRACE(c.name);
        const std::vector<Voicing> rows = easiestFirst(
            c.key, *c.quality, [](const Voicing&) { return true; }, ukulele);
        const std::size_t rank = rankOf(rows, voicingOf(c.shape, ukulele.stringCount()));
        EXPECT_GE(rank, 1u) << c.shape << " is not listed";
        EXPECT_LE(rank, 3u) << c.shape << " ranks " << rank << " after " << textOf(rows[0]);
    }
}

int lowestPressedFret(const Voicing& v)
{
    // Starts above any real fret, so a shape with nothing pressed returns FretCount + 1;
    // forEachShape uses this to drop such shapes.
    int lowest = FretCount + 1;
    for (int s = 1; s <= GuitarStringCount; ++s)
        if (v.at(s) > 0)
            lowest = std::min(lowest, v.at(s));
    return lowest;
}

// The four barre shapes, the barre on fret `f`; strings 6 to 1.
struct BarreShape {
    const char* name;
    int rootOnOpenString; // pitch class of the string carrying the root
    const Quality* quality;
    // offsets[0] is string 6, so string s reads index GuitarStringCount - s; the E shape at fret 3
    // gives 3 5 5 4 3 3.
    std::array<int, GuitarStringCount> offsets; // from the barre; -1 muted
};

TEST(EaseCalibration, BarreChordsComeFirstAtTheirFret)
{
    const BarreShape shapes[] = {
        {"E shape", 4, &Major, {0, 2, 2, 1, 0, 0}},
        {"E shape minor", 4, &Minor, {0, 2, 2, 0, 0, 0}},
        {"A shape", 9, &Major, {-1, 0, 2, 2, 2, 0}},
        {"A shape minor", 9, &Minor, {-1, 0, 2, 2, 1, 0}},
    };
    for (const BarreShape& shape : shapes)
        for (int fret = 1; fret <= 12; ++fret) {
            Voicing barre;
            for (int s = GuitarStringCount; s >= 1; --s) {
                const int offset = shape.offsets[static_cast<std::size_t>(GuitarStringCount - s)];
                barre.set(s, offset < 0 ? Muted : fret + offset);
            }
            SCOPED_TRACE(std::string(shape.name) + " " + textOf(barre));
            const std::vector<Voicing> rows =
                easiestFirst((shape.rootOnOpenString + fret) % 12, *shape.quality,
                             [fret](const Voicing& v) { return lowestPressedFret(v) == fret; });
            EXPECT_EQ(rankOf(rows, barre), 1u) << "after " << textOf(rows[0]);
        }
}

unsigned soundingStrings(const Voicing& v)
{
    // Bit s - 1 is set for each string s that sounds, so two masks are equal only when the same
    // strings sound.
    unsigned mask = 0;
    for (int s = 1; s <= GuitarStringCount; ++s)
        mask |= v.at(s) != Muted ? 1u << (s - 1) : 0u;
    return mask;
}

bool hasOpenString(const Voicing& v)
{
    for (int s = 1; s <= GuitarStringCount; ++s)
        if (v.at(s) == 0)
            return true;
    return false;
}

// The movable shapes of every key, each first among the closed voicings that
// sound the same strings from the same lowest pressed fret. (Near the nut an
// open string may make a shape easier still: Em as x x 2 0 0 0.)
TEST(EaseCalibration, MovableShapesComeFirstOnTheirStrings)
{
    struct MovableShape {
        const char* name;
        // Adding the fret gives the key, as (keyAtNut + fret) % 12; the dim7 shape at fret 1 is
        // key 3.
        int keyAtNut; // the key with the shape's lowest pressed fret at the nut
        const Quality* quality;
        std::array<int, GuitarStringCount> offsets; // strings 6 to 1; -1 muted
    };
    const MovableShape shapes[] = {
        {"E shape", 4, &Major, {0, 2, 2, 1, 0, 0}},
        {"E shape minor", 4, &Minor, {0, 2, 2, 0, 0, 0}},
        {"E shape 7", 4, &Seventh, {0, 2, 0, 1, 0, 0}},
        {"E shape m7", 4, &MinorSeventh, {0, 2, 0, 0, 0, 0}},
        {"E shape maj7", 4, &MajorSeventh, {0, 2, 1, 1, 0, 0}},
        {"A shape", 9, &Major, {-1, 0, 2, 2, 2, 0}},
        {"A shape minor", 9, &Minor, {-1, 0, 2, 2, 1, 0}},
        {"A shape 7", 9, &Seventh, {-1, 0, 2, 0, 2, 0}},
        {"A shape m7", 9, &MinorSeventh, {-1, 0, 2, 0, 1, 0}},
        {"A shape maj7", 9, &MajorSeventh, {-1, 0, 2, 1, 2, 0}},
        {"D shape", 2, &Major, {-1, -1, 0, 2, 3, 2}},
        {"D shape minor", 2, &Minor, {-1, -1, 0, 2, 3, 1}},
        {"D shape 7", 2, &Seventh, {-1, -1, 0, 2, 1, 2}},
        {"D shape m7", 2, &MinorSeventh, {-1, -1, 0, 2, 1, 1}},
        {"D shape maj7", 2, &MajorSeventh, {-1, -1, 0, 2, 2, 2}},
        {"m7b5, root on string 5", 9, &HalfDiminished, {-1, 0, 1, 0, 1, -1}},
        {"m7b5, root on string 6", 5, &HalfDiminished, {1, -1, 1, 1, 0, -1}},
        {"dim7 on strings 4 to 1", 2, &DiminishedSeventh, {-1, -1, 0, 1, 0, 1}},
    };
    for (const MovableShape& shape : shapes)
        for (int fret = 1; fret <= 12; ++fret) {
            Voicing movable;
            for (int s = GuitarStringCount; s >= 1; --s) {
                const int offset = shape.offsets[static_cast<std::size_t>(GuitarStringCount - s)];
                movable.set(s, offset < 0 ? Muted : fret + offset);
            }
            SCOPED_TRACE(std::string(shape.name) + " " + textOf(movable));
            const unsigned strings = soundingStrings(movable);
            const std::vector<Voicing> rows = easiestFirst(
                (shape.keyAtNut + fret) % 12, *shape.quality, [fret, strings](const Voicing& v) {
                    return lowestPressedFret(v) == fret && soundingStrings(v) == strings &&
                           !hasOpenString(v);
                });
            const std::size_t rank = rankOf(rows, movable);
            EXPECT_EQ(rank, 1u) << "ranks " << rank << " after " << textOf(rows[0]);
        }
}

// The walk down from G to Em: the thumb frets the bass and damps string 5,
// and a strum rings every string.
TEST(EaseCalibration, SlashBassWalkComesFirst)
{
    SearchSettings settings = listingSettings(7, Major);
    // The bass is 11 semitones above G, the note string 6 gives at fret 2 in the expected shape;
    // it is also made a selected, essential tone.
    settings.bassTone = 11;
    settings.toneSelected.set(11);
    settings.toneEssential.set(11);
    settings.allowUnisons = unisonsByDefault(StandardTuning);
    SearchResult result = runSearch(settings, test::testPatterns());
    sortByEase(result, StandardTuning);
    const std::size_t rank = rankOf(result.rows, voicingOf("2 x 0 0 0 3"));
    EXPECT_EQ(rank, 1u) << "ranks " << rank << " after " << textOf(result.rows[0]);
}

// The voicings two chords share keep one order in both lists: a score
// depends on the frets and the guitar, never on the chord searched.
TEST(EaseProperty, SharedShapesKeepTheirOrderInEveryList)
{
    // C6 here is C, E and A with an optional G, which are the tones of Am7.
    const Quality sixth{"6", {0, 4, 9}, {7}};
    const auto all = [](const Voicing&) { return true; };
    const std::vector<Voicing> am7 = easiestFirst(9, MinorSeventh, all);
    const std::vector<Voicing> c6 = easiestFirst(0, sixth, all);
    std::vector<Voicing> sharedInAm7;
    std::copy_if(am7.begin(), am7.end(), std::back_inserter(sharedInAm7),
                 [&c6](const Voicing& v) { return rankOf(c6, v) > 0; });
    std::vector<Voicing> sharedInC6;
    std::copy_if(c6.begin(), c6.end(), std::back_inserter(sharedInC6),
                 [&am7](const Voicing& v) { return rankOf(am7, v) > 0; });
    // More than 20 shared voicings, so the equal orders below are not trivially true.
    ASSERT_GT(sharedInAm7.size(), 20u);
    // Both lists keep only the shared voicings in their own sorted order; equal vectors mean the
    // two lists put those voicings in the same order.
    EXPECT_EQ(sharedInAm7, sharedInC6);
}

// Every shape of muted strings and frets from..from+4 that four fingers hold,
// open strings too when `withOpen`.
template <typename Visit>
void forEachShape(int from, bool withOpen, Visit visit)
{
    // The choices for each string are muted, open when withOpen is set, and every fret from `from`
    // to from + WideSpan.
    std::vector<int> choices{Muted};
    if (withOpen)
        choices.push_back(0);
    for (int f = from; f <= from + WideSpan; ++f)
        choices.push_back(f);
    // total is n to the power GuitarStringCount, the number of string assignments.
    const auto n = choices.size();
    std::size_t total = 1;
    for (int s = 0; s < GuitarStringCount; ++s)
        total *= n;
    // Each code is read as a base-n number with string 1 as the lowest digit, so every combination
    // is produced exactly once.
    for (std::size_t code = 0; code < total; ++code) {
        Voicing v;
        std::size_t rest = code;
        for (int s = 1; s <= GuitarStringCount; ++s, rest /= n)
            v.set(s, choices[rest % n]);
        // Shapes with nothing pressed and shapes that need more than four fingers are skipped.
        if (lowestPressedFret(v) <= FretCount && fingerVoicing(v).fingerCount() <= 4)
            visit(v);
    }
}

double scoreOf(const Voicing& v) { return easeScore(v, fingerVoicing(v), StandardTuning); }

TEST(EaseProperty, AShapeMovedUpTwelveFretsIsNeverEasier)
{
    // Three start frets test the property at three heights; 12 is added to every fret that is not
    // muted, open strings included.
    for (const int from : {1, 4, 6})
        forEachShape(from, false, [](const Voicing& v) {
            Voicing up;
            for (int s = 1; s <= GuitarStringCount; ++s)
                up.set(s, v.at(s) == Muted ? Muted : v.at(s) + 12);
            // The 1e-9 margin keeps floating-point rounding from counting as easier.
            if (scoreOf(up) < scoreOf(v) - 1e-9)
                ADD_FAILURE() << textOf(up) << " scores below " << textOf(v);
        });
}

bool thumbOverTheNeck(const Voicing& v)
{
    // Reads the ThumbDamped term from easeAmounts; any positive amount means the thumb damps a
    // string.
    return easeAmounts(v, fingerVoicing(v),
                       StandardTuning)[static_cast<std::size_t>(EaseTerm::ThumbDamped)] > 0;
}

// Except beside a bass the thumb holds: muting that string is how the thumb
// is played, not a finger's work.
TEST(EaseProperty, AnInteriorMuteNeverMakesAShapeEasier)
{
    forEachShape(1, true, [](const Voicing& v) {
        int top = 0;
        int bottom = 0;
        for (int s = 1; s <= GuitarStringCount; ++s)
            if (v.at(s) != Muted) {
                // top becomes the lowest-numbered sounding string and bottom the highest, so only
                // strings strictly between them are interior.
                top = top == 0 ? s : top;
                bottom = s;
            }
        for (int s = top + 1; s < bottom; ++s) {
            if (v.at(s) == Muted)
                continue;
            Voicing muted = v;
            muted.set(s, Muted);
            // A muting counts only when the muted shape still needs at most four fingers and the
            // thumb damps a string in neither shape; in those cases a lower score is a failure.
            if (fingerVoicing(muted).fingerCount() <= 4 && !thumbOverTheNeck(muted) &&
                !thumbOverTheNeck(v) && scoreOf(muted) < scoreOf(v) - 1e-9)
                ADD_FAILURE() << textOf(muted) << " scores below " << textOf(v);
        }
    });
}

} // namespace
} // namespace tavrin
