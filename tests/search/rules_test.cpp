/*
 * Table-driven tests of passesRules. Each case gives a voicing as text from string 6 to string 1,
 * a window start and a settings builder, and states whether the voicing should be listed. Further
 * tests check how fingersNeeded counts barres and how allowedSoundMasks reads muting patterns.
 */
#include "search/rules.h"

#include "searchcases.h"
#include "shared/voicingof.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::openSettings;

Combination combinationOf(std::string_view text, const SearchSettings& settings, int windowStart)
{
    return Combination::of(tests::voicingOf(text), NoteGrid(settings), windowStart,
                           settings.windowSpan);
}

struct RuleCase {
    const char* name;
    const char* voicing; // strings 6..1
    int windowStart;
    // A builder rather than a value, so each case gets fresh settings when it runs.
    std::function<SearchSettings()> settings;
    bool passes;
};

// Shown by the test runner in place of the case's bytes.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.voicing; }

// Root, major third and fifth. The essential-G case shows that G must sound under these settings.
SearchSettings cMajor() { return openSettings({0, 4, 7}); }

// Every tone selected, in DADGAD (D2 A2 D3 G3 A3 D4).
SearchSettings dadgad()
{
    SearchSettings s = openSettings({});
    // openNotes runs from string 1 to string 6.
    s.instrument.openNotes = {62, 57, 55, 50, 45, 38};
    return s;
}

// Takes the settings by value, so the change applies only to the copy that is returned.
SearchSettings with(SearchSettings s, const std::function<void(SearchSettings&)>& change)
{
    change(s);
    return s;
}

// In the first case, string 3 fret 5 is 55 + 5 = 60 and string 2 fret 1 is 59 + 1 = 60, a unison.
// Frets 1 to 5 need the wide window.
const RuleCase ruleCases[] = {
    {"unison of strings 2 and 3 rejected in the wide window", "x x x 5 1 x", 1,
     [] {
         return with(openSettings({0, 4}), [](auto& s) {
             s.windowSpan = WideSpan;
             // With no essential tones, the lone C pair fails only on the unison rule.
             s.toneEssential.reset();
         });
     },
     false},
    {"wide window, strings 2 and 3 on different tones", "x x x 5 5 x", 1,
     [] {
         return with(openSettings({0, 4}), [](auto& s) { s.windowSpan = WideSpan; });
     },
     true},
    {"all strings muted", "x x x x x x", 0,
     [] { return with(cMajor(), [](auto& s) { s.toneEssential.reset(); }); }, false},
    {"pattern outside the muting set", "x x 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.standardMuting = true; }); }, false},
    {"pattern in the muting set", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.standardMuting = true; }); }, true},
    {"top fret of the window not played", "x x 5 5 5 x", 3, cMajor, false},
    {"top fret of the window played", "x x 5 5 5 x", 2, cMajor, true},
    {"melody G wanted, open E on top", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.melodyTone = 7; }); }, false},
    {"melody G wanted, G on top", "x 3 2 0 1 3", 0,
     [] { return with(cMajor(), [](auto& s) { s.melodyTone = 7; }); }, true},
    {"melody G on top but C doubled with doubling off", "x 3 2 0 1 3", 0,
     [] {
         return with(cMajor(), [](auto& s) {
             s.melodyTone = 7;
             s.doublingOff = true;
         });
     },
     false},
    {"bass C wanted, C in the bass", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.bassTone = 0; }); }, true},
    {"bass E wanted, C in the bass", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.bassTone = 4; }); }, false},
    {"melody string B, top string is 1", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.melodyString = 2; }); }, false},
    {"melody string B, top string is 2", "x 3 2 0 1 x", 0,
     [] { return with(cMajor(), [](auto& s) { s.melodyString = 2; }); }, true},
    {"melody string B, top string is 5", "x 3 x x x x", 0,
     [] {
         return with(cMajor(), [](auto& s) {
             s.melodyString = 2;
             // Cleared so the lone C fails only on the melody-string rule.
             s.toneEssential.reset();
         });
     },
     false},
    {"essential G missing", "x 3 2 x 1 0", 0, cMajor, false},
    {"optional G missing", "x 3 2 x 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.toneEssential.reset(7); }); }, true},
    {"doubling off, C and E sounded twice", "x 3 2 0 1 0", 0,
     [] { return with(cMajor(), [](auto& s) { s.doublingOff = true; }); }, false},
    {"doubling on, C and E sounded twice", "x 3 2 0 1 0", 0, cMajor, true},
    {"minor 2nd on top: C on string 2 over B on string 3", "x x x 4 1 x", 1,
     [] {
         // String 2 fret 1 is C4 (60), directly over string 3 fret 4, B3 (59).
         return with(openSettings({0, 11}), [](auto& s) { s.noMinorSecondOnTop = true; });
     },
     false},
    {"minor 2nd on top in the wide window: C on string 1 over B on string 2", "x x x x 12 8", 8,
     [] {
         return with(openSettings({0, 11}), [](auto& s) {
             s.noMinorSecondOnTop = true;
             s.windowSpan = WideSpan;
         });
     },
     false},
    {"minor 2nd filter off", "x x x 4 1 x", 1,
     [] {
         return openSettings({0, 11});
     },
     true},
    {"minor 2nd filter looks only at the top string's neighbour", "x x 5 4 x 8", 4,
     [] {
         // String 1 plays C at fret 8 and string 2 is muted, so the B on string 3 is never
         // compared.
         return with(openSettings({0, 7, 11}), [](auto& s) {
             s.noMinorSecondOnTop = true;
             s.windowSpan = WideSpan;
         });
     },
     true},
    {"root above major 7th", "x x x 4 1 x", 1,
     [] {
         return with(openSettings({0, 11}), [](auto& s) { s.noRootAboveMajorSeventh = true; });
     },
     false},
    {"major 7th above root", "x 3 x 4 x x", 1,
     [] {
         return with(openSettings({0, 11}), [](auto& s) { s.noRootAboveMajorSeventh = true; });
     },
     true},
    {"major 3rd above #9", "x 3 1 x 5 x", 1,
     [] {
         // C is on string 5, Eb (the #9, 51) on string 4 and E (64) on string 2, so the major
         // third sounds above the #9.
         return with(openSettings({0, 3, 4}), [](auto& s) {
             s.noMajorThirdAboveSharpNinth = true;
             s.windowSpan = WideSpan;
         });
     },
     false},
    {"#9 above major 3rd", "x 3 2 x 4 x", 1,
     [] {
         return with(openSettings({0, 3, 4}),
                     [](auto& s) { s.noMajorThirdAboveSharpNinth = true; });
     },
     true},
    {"7th above 13th", "x 0 x 3 x x", 0,
     [] {
         // Open A2 is the 13th (tone 9), and string 3 fret 3 is Bb3 (tone 10), which sounds above
         // it.
         return with(openSettings({9, 10}), [](auto& s) { s.noSeventhAboveThirteenth = true; });
     },
     false},
    {"13th above 7th", "x 1 x 2 x x", 0,
     [] {
         return with(openSettings({9, 10}), [](auto& s) { s.noSeventhAboveThirteenth = true; });
     },
     true},
    {"unison by pitch: DADGAD string 3 fret 2 is string 2's open A", "x x x 2 0 x", 0, dadgad,
     false},
    {"unison by pitch in the normal window: open A over string 5 fret 12", "x 12 x x 0 x", 9,
     [] { return with(dadgad(), [](auto& s) { s.openAnywhere = true; }); }, false},
    {"unison by pitch: an open string and a fretted one in standard tuning", "x x x x 5 0", 2,
     [] { return with(openSettings({4}), [](auto& s) { s.openAnywhere = true; }); }, false},
    {"same tone an octave apart is no unison", "x x 0 2 x 0", 0, dadgad, true},
    {"minor 2nd on top by pitch: DADGAD B on string 2 over Bb on string 3", "x x x 3 2 x", 0,
     [] { return with(dadgad(), [](auto& s) { s.noMinorSecondOnTop = true; }); }, false},
    {"DADGAD string 3 three frets above string 2 sounds above it: no minor 2nd on top",
     "x x x 3 0 x", 0, [] { return with(dadgad(), [](auto& s) { s.noMinorSecondOnTop = true; }); },
     true},
    {"an open string takes no finger above the first window", "0 7 6 4 5 x", 4,
     [] { return with(openSettings({}), [](auto& s) { s.openAnywhere = true; }); }, true},
    {"five fingers needed", "3 2 1 1 2 3", 0, [] { return openSettings({}); }, false},
    {"four fingers with a barre", "1 3 2 3 1 x", 0, [] { return openSettings({}); }, true},
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, DecideWhetherACombinationIsListed)
{
    const RuleCase& c = GetParam();
    SearchSettings settings = c.settings();
    // Cases built with no tones selected get all twelve, so every fretted note stays in the grid.
    if (settings.toneSelected.none())
        settings.toneSelected.set(); // the voicing decides
    // Allows only all six strings or strings 5 to 1: x 3 2 0 1 0 fits, while x x 2 0 1 0 does not.
    const RuleSet rules(settings, {"oooooo", ".ooooo"});
    EXPECT_EQ(passesRules(combinationOf(c.voicing, settings, c.windowStart), rules), c.passes);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, Rules, testing::ValuesIn(ruleCases),
                         [](const testing::TestParamInfo<RuleCase>& param) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so every other character becomes an underscore.
                             std::string name = param.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(FingersNeeded, OneFingerHoldsABarreOverStringsItMayCover)
{
    struct Case {
        const char* voicing; // strings 6..1
        int fingers;
    };
    // For 3 2 1 1 2 3, fret 1 is one barre, while frets 2 and 3 each need two fingers because
    // lower frets lie between their strings, giving 5.
    const Case cases[] = {
        {"x x x 1 1 1", 1}, // one barre over strings 1 to 3
        {"x x x 1 0 1", 2}, // the open B stops the barre
        {"x x x 1 x 1", 1}, // a muted string does not
        {"x x x 1 3 1", 2}, // nor does a string fretted higher
        {"3 2 1 1 2 3", 5}, {"2 3 1 2 1 3", 5},
        {"1 3 2 3 1 x", 4}, // string 6 joins the barre of string 2
        {"x 3 2 0 1 0", 3},
    };
    SearchSettings settings;
    settings.toneSelected.set();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voicing);
        // Window 0 with every tone selected, so only the shape decides the count.
        EXPECT_EQ(fingersNeeded(combinationOf(c.voicing, settings, 0)), c.fingers);
    }
}

TEST(AllowedSoundMasks, ReadPatternsFromString6ToString1)
{
    const auto allowed =
        allowedSoundMasks({"..oooo", "o.....", "xxoooo", "oooooo "}, GuitarStringCount);
    // Bit i - 1 is string i, so the pattern's first character, string 6, is the highest bit. The
    // count of 2 shows the pattern with a trailing space adds no mask.
    EXPECT_EQ(allowed.count(), 2u);
    EXPECT_TRUE(allowed[0b001111]); // strings 4..1 sound
    EXPECT_TRUE(allowed[0b100000]); // string 6 alone
}

} // namespace
} // namespace tavrin
