/*
 * Checks how the core turns each request into key, chord, selected and essential tones, melody
 * tone and bass tone. The requests are the first choices, picking a chord, ticking or unticking a
 * tone, and picking a parsed symbol. Each case builds its Choices in a lambda, and the six fields
 * are compared with a value built by expected(). A last test checks that chooseTones names the
 * first essential tone missing from the selection.
 */
#include "session/choices.h"
#include "shared/shippedtables.h"
#include "shared/toneset.h"
#include "symbol/symbol.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace tavrin {
namespace {

using tests::chordNamed;
using tests::shippedTables;
using tests::toneSet;

// Starts from the first choices and picks the parsed symbol; the parse result is dereferenced
// unchecked, so only symbols that parse may be passed.
Choices symbolChoices(std::string_view symbol)
{
    return pickSymbol(firstChoices(shippedTables().chords), *parseSymbol(symbol).symbol,
                      shippedTables().chords);
}

// made runs inside the loop, so each case builds its choices under its own trace.
struct RequestCase {
    const char* name;
    std::function<Choices()> made;
    Choices expected;
};

// Builds the Choices a case should end with; melody and bass default to AnyTone, the value the
// frees below return to.
Choices expected(int key, std::optional<std::size_t> chord, ToneSet selected, ToneSet essential,
                 int melody = AnyTone, int bass = AnyTone)
{
    Choices choices;
    choices.settings.key = key;
    choices.chord = chord;
    choices.settings.toneSelected = selected;
    choices.settings.toneEssential = essential;
    choices.settings.melodyTone = melody;
    choices.settings.bassTone = bass;
    return choices;
}

// What each request of the window's controls and tavrin-find's options
// makes of the tones, as both front ends now take it from the core.
TEST(ChoicesTest, eachRequestSetsTheTonesAsTheWindowsRulesSay)
{
    const ChordTable& chords = shippedTables().chords;
    const std::size_t maj = chordNamed("maj");
    const std::size_t m7 = chordNamed("m7");
    // Example for the unticked melody: maj gives tones {0, 4, 7}, so unticking 7 leaves {0, 4},
    // the essential tones shrink to those, and melody 7 returns to AnyTone. For D/F# the key is 2
    // and the bass is 4, F# counted from D.
    const RequestCase cases[] = {
        {"the first chord before any choice", [&] { return firstChoices(chords); },
         expected(0, 0, chordTones(chords.skeletons[0]), essentialTones(chords.skeletons[0]))},
        {"a chord undoes the tones ticked by hand",
         [&] { return pickChord(tickTone(firstChoices(chords), 11, true), m7, chords); },
         expected(0, m7, chordTones(chords.skeletons[m7]), essentialTones(chords.skeletons[m7]))},
        {"a tone ticked by hand starts out essential",
         [&] { return tickTone(pickChord({}, maj, chords), 11, true); },
         expected(0, maj, chordTones(chords.skeletons[maj]) | toneSet({11}),
                  essentialTones(chords.skeletons[maj]) | toneSet({11}))},
        {"an unticked melody tone frees the melody",
         [&] {
             // Tone 7 is set as the melody before it is unticked, so the case shows the melody
             // being freed.
             Choices choices = pickChord({}, maj, chords);
             choices.settings.melodyTone = 7;
             return tickTone(choices, 7, false);
         },
         expected(0, maj, toneSet({0, 4}),
                  essentialTones(chords.skeletons[maj]) & toneSet({0, 4}))},
        {"a chord without the bass tone frees the bass",
         [&] {
             // Bass 10 is a tone of m7 but not one of maj's {0, 4, 7}, so switching to maj must
             // free it.
             Choices choices = pickChord({}, m7, chords);
             choices.settings.bassTone = 10;
             return pickChord(choices, maj, chords);
         },
         expected(0, maj, chordTones(chords.skeletons[maj]),
                  essentialTones(chords.skeletons[maj]))},
        {"a symbol of the table sets key, chord and bass", [] { return symbolChoices("D/F#"); },
         expected(2, maj, chordTones(chords.skeletons[maj]), essentialTones(chords.skeletons[maj]),
                  AnyTone, 4)},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Choices made = c.made();
        EXPECT_EQ(made.settings.key, c.expected.settings.key);
        EXPECT_EQ(made.chord, c.expected.chord);
        EXPECT_EQ(made.settings.toneSelected, c.expected.settings.toneSelected);
        EXPECT_EQ(made.settings.toneEssential, c.expected.settings.toneEssential);
        EXPECT_EQ(made.settings.melodyTone, c.expected.settings.melodyTone);
        EXPECT_EQ(made.settings.bassTone, c.expected.settings.bassTone);
    }
}

// tavrin-find names the first essential tone not selected in the order
// the option gave them.
TEST(ChoicesTest, anEssentialToneNotSelectedIsTheFirstGiven)
{
    // The selection is {0, 4, 7} and the essential tones are given as 0, 11, 3. Tone 0 is
    // selected; 11 and 3 are not, and 11 comes first, so 11 is the tone reported.
    const auto chosen = chooseTones({}, std::vector<int>{0, 4, 7}, std::vector<int>{0, 11, 3});
    const auto* problem = std::get_if<ToneNotSelected>(&chosen);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->role, ToneNotSelected::Role::Essential);
    EXPECT_EQ(problem->tone, 11);
}

} // namespace
} // namespace tavrin
