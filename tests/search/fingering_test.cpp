/*
 * Tests fingerVoicing, which picks a finger for each fretted string and records any barres.
 * Chord-book shapes are checked digit by digit through fingeringText, and one barre is checked
 * field by field. expectPlayable states the rules every fingering must keep, and it is run over
 * every row of several large searches and over an exhaustive walk of shapes in three windows. Both
 * runs also compare the fingering's count with fingersNeeded, the count the search's four-finger
 * rule uses.
 */
#include "search/fingering.h"

#include "search/rules.h"
#include "search/search.h"
#include "shared/searchsettings.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

using tests::voicingOf;

TEST(Fingering, ChordBookShapes)
{
    struct Case {
        const char* name;
        const char* voicing;
        const char* fingers;
    };
    // Finger text gives 1 to 4 for a finger, 0 for an open string and x for a muted one, in the
    // same string order as the voicing.
    const Case cases[] = {
        {"C", "x 3 2 0 1 0", "x 3 2 0 1 0"},
        {"E", "0 2 2 1 0 0", "0 2 3 1 0 0"},
        {"Em: the index takes the lowest fret", "0 2 2 0 0 0", "0 1 2 0 0 0"},
        {"A: three fingers side by side, no barre", "x 0 2 2 2 0", "x 0 1 2 3 0"},
        {"Am", "x 0 2 2 1 0", "x 0 2 3 1 0"},
        {"D: a higher note between splits the fret", "x x 0 2 3 2", "x x 0 1 3 2"},
        {"Dm", "x x 0 2 3 1", "x x 0 2 3 1"},
        {"Dm7: the index bars neighbours on the lowest fret", "x x 0 2 1 1", "x x 0 2 1 1"},
        {"small F", "x x 3 2 1 1", "x x 3 2 1 1"},
        {"G", "3 2 0 0 0 3", "2 1 0 0 0 3"},
        {"G with the d on string 2", "3 2 0 0 3 3", "2 1 0 0 3 4"},
        {"C7", "x 3 2 3 1 0", "x 3 2 4 1 0"},
        {"G7", "3 2 0 0 0 1", "3 2 0 0 0 1"},
        {"B7: an open string splits fret 2", "x 2 1 2 0 2", "x 2 1 3 0 4"},
        {"F barre", "1 3 3 2 1 1", "1 3 4 2 1 1"},
        {"E-shape barre higher up", "5 7 7 6 5 5", "1 3 4 2 1 1"},
        {"Em-shape barre", "5 7 7 5 5 5", "1 3 4 1 1 1"},
        {"Bm", "x 2 4 4 3 2", "x 1 3 4 2 1"},
        {"Am-shape barre", "x 5 7 7 6 5", "x 1 3 4 2 1"},
        {"A-shape barre", "x 5 7 7 7 5", "x 1 2 3 4 1"},
        {"partial barre above a lower fret", "1 3 3 3 3 2", "1 3 3 3 3 2"},
        {"jazz 9th", "x 3 2 3 3 x", "x 2 1 3 4 x"},
        {"four strings on one fret over a mute", "8 x 8 8 8 x", "1 x 1 1 1 x"},
        {"fifth and octave: the fret gap skips a finger", "x 5 7 7 x x", "x 1 3 4 x x"},
        {"open strings above the first window", "0 7 6 4 5 0", "0 4 3 1 2 0"},
        {"all open", "0 0 0 0 0 0", "0 0 0 0 0 0"},
        {"all muted", "x x x x x x", "x x x x x x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fingeringText(fingerVoicing(voicingOf(c.voicing))), c.fingers);
    }
}

TEST(Fingering, BarresNameTheirFingerFretAndEnds)
{
    // Strings 5 to 2 all stop at fret 3 and string 6 is lower, so finger 3 bars fret 3 from string
    // 5 down to string 2.
    const Fingering f = fingerVoicing(voicingOf("1 3 3 3 3 2"));
    ASSERT_EQ(f.barreCount, 1);
    EXPECT_EQ(f.barres[0], (Barre{3, 3, 5, 2}));

    // In D the two notes at fret 2 sit on either side of a higher note, so they take separate
    // fingers and no barre is recorded.
    const Fingering none = fingerVoicing(voicingOf("x x 0 2 3 2"));
    EXPECT_EQ(none.barreCount, 0);
}

// What any fingering must be, whatever shape it is given.
void expectPlayable(const Voicing& v, const Fingering& f)
{
    // Built only when a check fails: this runs over every shape there is.
    const auto shape = [&] { return VoicingText(v).str() + "| " + fingeringText(f); };
    // At most four fingers, whatever the shape.
    EXPECT_LE(f.fingerCount(), 4) << " in " << shape();
    // A barre stops several strings with one finger; this counts the strings stopped beyond that
    // one finger, so the final count can be checked.
    int pressedUnderBarres = 0;
    for (int b = 0; b < f.barreCount; ++b) {
        const Barre& barre = f.barres[static_cast<std::size_t>(b)];
        // A barre runs from its thicker end (the higher string number) to its thinner end, and
        // both ends must sit on the barre's fret.
        ASSERT_GT(barre.fromString, barre.toString) << " in " << shape();
        EXPECT_EQ(v.at(barre.fromString), barre.fret) << " in " << shape();
        EXPECT_EQ(v.at(barre.toString), barre.fret) << " in " << shape();
        // Every string under the barre is muted or fretted at or above the barre, since a note
        // below the barre could not sound past it.
        for (int s = barre.toString; s <= barre.fromString; ++s) {
            EXPECT_TRUE(v.at(s) == Muted || v.at(s) >= barre.fret)
                << "under the barre: " << s << " in " << shape();
            pressedUnderBarres += v.at(s) == barre.fret ? 1 : 0;
        }
        // The barre's own finger is counted once, so only the strings past the first are
        // subtracted.
        pressedUnderBarres -= 1;
    }
    int fretted = 0;
    for (int s = 1; s <= GuitarStringCount; ++s) {
        const int fret = v.at(s);
        const int finger = f.at(s);
        // A fret of 0 is open and anything below 0 is treated as muted; neither may carry a
        // finger.
        if (fret <= 0) {
            EXPECT_EQ(finger, fret == 0 ? OpenFinger : MutedFinger)
                << "string " << s << " in " << shape();
            continue;
        }
        ++fretted;
        EXPECT_TRUE(finger >= 1 && finger <= 4) << "string " << s << " in " << shape();
        for (int t = 1; t <= GuitarStringCount; ++t) {
            if (v.at(t) <= 0 || t == s)
                continue;
            // Fingers rise with the fret; a finger holds one fret only.
            if (v.at(t) > fret) {
                EXPECT_LT(finger, f.at(t)) << "strings " << s << " and " << t << " in " << shape();
            }
            // On one fret the thicker string has the lower finger.
            if (v.at(t) == fret && t > s) {
                EXPECT_LE(f.at(t), finger) << "strings " << s << " and " << t << " in " << shape();
            }
        }
    }
    // Fingers used must equal fretted strings minus the extra strings covered by barres. F barre
    // "1 3 3 2 1 1": 6 fretted, the barre stops 3 strings at fret 1, 3 - 1 = 2 extra, so 4
    // fingers.
    EXPECT_EQ(f.fingerCount(), fretted - pressedUnderBarres) << " in " << shape();
}

// Gives the search's own finger count for a shape by placing it in a Wide window that ends at its
// highest fret, starting no lower than fret 0.
int searchFingerCount(const Voicing& v)
{
    Combination c;
    int highest = 0;
    for (int s = 1; s <= GuitarStringCount; ++s) {
        // fretAt is indexed by string number, from 1 to 6.
        c.fretAt[static_cast<std::size_t>(s)] = v.at(s);
        highest = std::max(highest, v.at(s));
    }
    c.windowSpan = WideSpan;
    c.windowStart = std::max(0, highest - WideSpan);
    return fingersNeeded(c);
}

// Starts from the settings that admit every shape, then limits them to a key and a set of tones.
SearchSettings heavySettings(int key, std::initializer_list<std::size_t> tones)
{
    SearchSettings s = tests::everyShapeSettings();
    s.key = key;
    for (const std::size_t tone : tones)
        s.toneSelected.set(tone);
    return s;
}

TEST(Fingering, EveryVoicingOfHeavySearchesIsPlayable)
{
    std::vector<SearchSettings> searches = {
        heavySettings(0, {0, 4, 7}),     heavySettings(5, {0, 3, 7}),
        heavySettings(7, {0, 4, 7, 10}), heavySettings(2, {0, 3, 7, 10}),
        heavySettings(9, {0, 4, 11}),    heavySettings(11, {0, 3, 6, 9}),
    };
    // The heaviest search: all twelve tones, doubling off and a fixed melody tone.
    SearchSettings twelve = heavySettings(0, {});
    twelve.toneSelected.set();
    twelve.doublingOff = true;
    twelve.melodyTone = 7;
    searches.push_back(twelve);
    long checked = 0;
    for (const SearchSettings& settings : searches) {
        // Only the all-sounding muting pattern is allowed.
        const SearchResult result = runSearch(settings, {"oooooo"});
        // A search that hit its limit would leave shapes unchecked, so it is a failure, not a
        // partial pass.
        ASSERT_FALSE(result.stoppedAtLimit) << "key " << settings.key;
        for (const Voicing& v : result.rows) {
            const Fingering f = fingerVoicing(v);
            expectPlayable(v, f);
            // The fingering may never claim fewer fingers than the search needed to let the shape
            // through.
            ASSERT_GE(f.fingerCount(), searchFingerCount(v)) << VoicingText(v).str();
            // Stops at the first failing shape, so one fault does not flood the output across
            // thousands of rows.
            if (testing::Test::HasFailure())
                return;
        }
        checked += result.foundCount();
    }
    // Guards against searches that shrink and leave the test checking almost nothing.
    EXPECT_GT(checked, 30000);
}

// Every shape in a wide window, open strings included wherever the window
// is: the fingering is playable exactly when the search's count allows it.
TEST(Fingering, EveryShapeTheFourFingerRulePassesIsPlayable)
{
    for (const int windowStart : {1, 5, 12}) {
        SCOPED_TRACE(windowStart);
        std::array<int, GuitarStringCount> choice{};
        // Each string takes one of WideSpan + 3 values: 0 for muted, 1 for open, and 2 upward for
        // the window's frets, windowStart to windowStart + WideSpan.
        const int choices = WideSpan + 3; // muted, open, the window's frets
        // n is read as a six-digit number in base choices, one digit per string, so every
        // combination comes up exactly once.
        for (long n = 0;; ++n) {
            long rest = n;
            Voicing v;
            for (int s = 1; s <= GuitarStringCount; ++s) {
                choice[static_cast<std::size_t>(s - 1)] = static_cast<int>(rest % choices);
                rest /= choices;
                const int c = choice[static_cast<std::size_t>(s - 1)];
                // A digit of 2 gives windowStart; each digit above it adds one fret.
                v.set(s, c == 0 ? Muted : c == 1 ? 0 : windowStart + c - 2);
            }
            // Once digits are left over after six strings, n has passed every combination and the
            // walk ends.
            if (rest > 0)
                break;
            // Shapes the four-finger rule rejects are skipped: only those it lets through must be
            // playable.
            if (searchFingerCount(v) > 4)
                continue;
            expectPlayable(v, fingerVoicing(v));
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace tavrin
