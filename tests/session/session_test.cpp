/*
 * Tests Session, which holds the guitar (tuning, capo, unisons, hand) built from a
 * RememberedGuitar and changed by menu choices. It also covers the stale flag on the found list
 * and the binding of found voicings to the instrument of their search. Each case builds a fresh
 * Session over the shipped tables and drives it through a lambda or a list of Action steps. Each
 * case then checks instrument(), tuningIndex(), withInstrument() and the SettingsReaction each
 * call returns. The helpers give a remembered guitar, an expected Instrument and a C major search
 * that finds voicings in every tuning used here.
 */
#include "session/session.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

namespace tavrin {
namespace {

using tests::shippedTables;
using tests::tuningNamed;

// A guitar remembered with no unison choice, right-handed.
RememberedGuitar remembered(const char* tuning, int capo)
{
    // Fields in order: tuning name, capo, no unison choice, not left-handed.
    return {tuning, capo, std::nullopt, false};
}

Instrument guitar(std::string_view tuning, int capo)
{
    // Starting from the shipped tuning gives the expected value the table's own strings and names,
    // so only the capo can differ.
    Instrument instrument = shippedTables().tunings[tuningNamed(tuning)];
    instrument.capo = capo;
    return instrument;
}

// C major, every tone essential: a search that finds voicings in any tuning.
SearchSettings cMajor()
{
    SearchSettings settings;
    // Semitones 0, 4 and 7 above C, that is C, E and G, each both selected and essential.
    for (const int tone : {0, 4, 7}) {
        settings.toneSelected.set(static_cast<std::size_t>(tone));
        settings.toneEssential.set(static_cast<std::size_t>(tone));
    }
    return settings;
}

struct ChoiceCase {
    const char* name;
    const char* rememberedTuning;
    int rememberedCapo;
    // Applied after construction; it may do nothing, leaving only what the constructor made of the
    // remembered guitar.
    std::function<void(Session&)> choose;
    Instrument expected;
};

TEST(SessionTest, aMenuChoiceChangesOnlyWhatItNames)
{
    // The last case names a tuning the shipped tables lack, so the session falls back to Standard
    // yet keeps the remembered capo of 2.
    const ChoiceCase cases[] = {
        {"a tuning choice keeps the capo", "Standard", 3,
         [](Session& s) { s.chooseTuning(tuningNamed("DADGAD"), false); }, guitar("DADGAD", 3)},
        {"a capo choice keeps the tuning", "DADGAD", 0, [](Session& s) { s.chooseCapo(5, false); },
         guitar("DADGAD", 5)},
        {"no capo keeps the tuning", "Open D", 7, [](Session& s) { s.chooseCapo(0, false); },
         guitar("Open D", 0)},
        {"a vanished remembered tuning gives Standard with the capo", "Nashville", 2,
         [](Session&) {}, guitar("Standard", 2)},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(shippedTables(), remembered(c.rememberedTuning, c.rememberedCapo));
        c.choose(session);
        // Three views of the guitar must agree: the instrument, the index of its tuning in the
        // table, and the instrument withInstrument writes into search settings.
        EXPECT_EQ(session.instrument(), c.expected);
        EXPECT_EQ(session.tuningIndex(), tuningNamed(c.expected.name));
        EXPECT_EQ(session.withInstrument(SearchSettings{}).instrument, c.expected);
    }
}

// What the window remembers between runs comes back as it was left; a
// unison choice belongs to the tuning it was made for.
TEST(SessionTest, theRememberedGuitarComesBackAsItWasLeft)
{
    // As RememberedGuitar, with the tuning's name as a literal.
    struct Guitar {
        const char* tuning;
        int capo;
        std::optional<bool> unisons;
        bool leftHanded;
        RememberedGuitar remembered() const { return {tuning, capo, unisons, leftHanded}; }
    };
    struct Case {
        const char* name;
        Guitar remembered;
        std::function<void(Session&)> choose;
        Guitar expected;
    };
    const auto nothing = [](Session&) {};
    // A stored unison choice is kept even against the tuning's own value (false on Ukulele). With
    // no stored choice, the tuning's value is used (true on Ukulele). A tuning choice replaces the
    // unisons and keeps capo and hand.
    const Case cases[] = {
        {"as it was left, unisons against the tuning's own",
         {"Ukulele", 2, false, true},
         nothing,
         {"Ukulele", 2, false, true}},
        {"no unison choice: the tuning's",
         {"Ukulele", 0, std::nullopt, false},
         nothing,
         {"Ukulele", 0, true, false}},
        {"a vanished tuning gives Standard with its own unisons",
         {"Nashville", 2, true, true},
         nothing,
         {"Standard", 2, false, true}},
        {"a tuning choice keeps capo and hand, unisons are the tuning's",
         {"Ukulele", 3, true, true},
         [](Session& s) { s.chooseTuning(tuningNamed("Drop D"), false); },
         {"Drop D", 3, false, true}},
        {"the hand chosen",
         {"DADGAD", 0, true, false},
         [](Session& s) { s.chooseHand(true); },
         {"DADGAD", 0, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(shippedTables(), c.remembered.remembered());
        c.choose(session);
        // Compared through rememberedOf, so what the window stores between runs must come back
        // field for field.
        EXPECT_EQ(rememberedOf(session.guitar()), c.expected.remembered());
        EXPECT_EQ(session.tuningIndex(), tuningNamed(c.expected.tuning));
    }
}

// The steps of the stale test; perform() turns each into one Session call.
enum class Action { Search, Change, LiveChange, Tuning, Capo };

struct Step {
    Action action;
    SettingsReaction reaction; // Nothing for a search
    // The isStale() value expected once the step has run.
    bool staleAfter;
};

struct StaleCase {
    const char* name;
    std::vector<Step> steps;
};

// Returns the reaction the session gave. A search yields results rather than a reaction, so it
// reports Nothing here.
SettingsReaction perform(Session& session, Action action)
{
    switch (action) {
    case Action::Search:
        session.search({cMajor(), std::nullopt}, FoundOrder::Search);
        return SettingsReaction::Nothing;
    case Action::Change:
        return session.settingsChanged(false);
    case Action::LiveChange:
        return session.settingsChanged(true);
    case Action::Tuning:
        return session.chooseTuning(tuningNamed("Drop D"), false);
    case Action::Capo:
        return session.chooseCapo(2, false);
    }
    // Unreached for the listed actions; it gives the function a return on every path.
    return SettingsReaction::Nothing;
}

TEST(SessionTest, theFoundListIsStaleFromTheFirstChangeUntilTheNextSearch)
{
    using enum Action;
    using enum SettingsReaction;
    // Nothing is stale before the first search. Only the first change after a search returns
    // ShowStale; later changes return Nothing while the list stays stale. Live changes return
    // SearchNow and never leave the list stale.
    const StaleCase cases[] = {
        {"changes before any search leave nothing stale",
         {{Change, Nothing, false}, {Tuning, Nothing, false}, {Capo, Nothing, false}}},
        {"the first change after a search says so once",
         {{Search, Nothing, false}, {Change, ShowStale, true}, {Change, Nothing, true}}},
        {"a tuning choice is a change", {{Search, Nothing, false}, {Tuning, ShowStale, true}}},
        {"a capo choice is a change", {{Search, Nothing, false}, {Capo, ShowStale, true}}},
        {"a new search answers the settings again",
         {{Search, Nothing, false},
          {Change, ShowStale, true},
          {Search, Nothing, false},
          {Capo, ShowStale, true}}},
        {"live results search again instead",
         {{LiveChange, SearchNow, false},
          {Search, Nothing, false},
          {LiveChange, SearchNow, false}}},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(shippedTables(), remembered("Standard", 0));
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            EXPECT_EQ(perform(session, step.action), step.reaction);
            EXPECT_EQ(session.isStale(), step.staleAfter);
        }
    }
}

struct LaterChoiceCase {
    const char* name;
    std::function<void(Session&)> choose;
};

// Faults that went unseen before: the board and the exports must show a
// found voicing on the guitar it was found for, whatever is chosen after.
TEST(SessionTest, foundVoicingsKeepTheGuitarOfTheirSearch)
{
    const LaterChoiceCase cases[] = {
        {"capo chosen after the search", [](Session& s) { s.chooseCapo(5, false); }},
        {"tuning chosen after the search",
         [](Session& s) { s.chooseTuning(tuningNamed("DADGAD"), false); }},
    };
    // The search runs on Standard with capo 3. Each later choice changes the session's guitar, yet
    // every accessor tied to the found voicings must still report the searched one.
    const Instrument searched = guitar("Standard", 3);
    for (const LaterChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(shippedTables(), remembered("Standard", 3));
        const SearchResult result = session.search({cMajor(), std::nullopt}, FoundOrder::Search);
        ASSERT_FALSE(result.rows.empty());
        c.choose(session);
        // A line picked from the list the choice made stale.
        session.showFound(result.rows.front());
        // Confirms that the choice changed the menu's guitar; otherwise the checks below would
        // prove nothing.
        ASSERT_NE(session.instrument(), searched);
        EXPECT_EQ(session.foundInstrument(), searched);
        EXPECT_EQ(session.lastSearch()->settings.instrument, searched);
        EXPECT_EQ(session.boardInstrument(), searched);
        EXPECT_EQ(session.shown()->instrument, searched);
    }
}

// With nothing shown, the board follows the menu's guitar at once: capo 4 chosen after the search,
// not the searched 3.
TEST(SessionTest, theEmptyBoardShowsTheMenusGuitarAtOnce)
{
    Session session(shippedTables(), remembered("Standard", 3));
    session.search({cMajor(), std::nullopt}, FoundOrder::Search);
    session.chooseCapo(4, false);
    EXPECT_FALSE(session.shown());
    EXPECT_EQ(session.boardInstrument(), guitar("Standard", 4));
}

// The searched guitar is the session's, not what the controls' settings
// happen to carry.
// Each tuning choice sets unisons from the tuning; the player's choice holds
// until the next one. A string count without its muting-N.txt searches any
// pattern whatever the controls say.
TEST(SessionTest, unisonsAndMutingFollowTheTuning)
{
    struct Case {
        const char* name;
        const char* rememberedTuning;
        std::function<void(Session&)> choose;
        bool allowUnisons;
        bool standardMuting;
    };
    // Only the ukulele allows unisons by its tuning. A player's unison choice survives a capo
    // change, but the next tuning choice replaces it. Only the five-string bass lacks standard
    // muting.
    const Case cases[] = {
        {"standard tuning", "Standard", [](Session&) {}, false, true},
        {"a remembered ukulele", "Ukulele", [](Session&) {}, true, true},
        {"choosing the ukulele", "Standard",
         [](Session& s) { s.chooseTuning(tuningNamed("Ukulele"), false); }, true, true},
        {"the player's choice after the tuning's", "Standard",
         [](Session& s) {
             s.chooseTuning(tuningNamed("Ukulele"), false);
             s.chooseUnisons(false, false);
         },
         false, true},
        {"the next tuning choice sets them again", "Standard",
         [](Session& s) {
             s.chooseUnisons(true, false);
             s.chooseTuning(tuningNamed("Drop D"), false);
         },
         false, true},
        {"a capo keeps the player's choice", "Standard",
         [](Session& s) {
             s.chooseUnisons(true, false);
             s.chooseCapo(2, false);
         },
         true, true},
        {"five strings have no standard set", "Bass 5-string", [](Session&) {}, false, false},
        {"seven strings have", "Standard",
         [](Session& s) { s.chooseTuning(tuningNamed("7-string"), false); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(shippedTables(), remembered(c.rememberedTuning, 0));
        c.choose(session);
        EXPECT_EQ(session.allowUnisons(), c.allowUnisons);
        EXPECT_EQ(session.hasStandardMuting(), c.standardMuting);
        // withInstrument must carry the session's two flags into the search settings, whatever
        // cMajor left in them.
        const SearchSettings settings = session.withInstrument(cMajor());
        EXPECT_EQ(settings.allowUnisons, c.allowUnisons);
        EXPECT_EQ(settings.standardMuting, c.standardMuting);
    }
    Session session(shippedTables(), remembered("Ukulele", 0));
    // With true as the second argument the reaction is SearchNow, as settingsChanged(true) gives
    // in the stale test.
    EXPECT_EQ(session.chooseUnisons(false, true), SettingsReaction::SearchNow)
        << "a change of what a search reads";
}

TEST(SessionTest, aSearchIsMadeOnTheMenusGuitar)
{
    // The controls carry Open G, but the search must run on the session's DADGAD with capo 2.
    Session session(shippedTables(), remembered("DADGAD", 2));
    SearchSettings controls = cMajor();
    controls.instrument = guitar("Open G", 0);
    session.search({controls, std::nullopt}, FoundOrder::Search);
    EXPECT_EQ(session.foundInstrument(), guitar("DADGAD", 2));
}

} // namespace
} // namespace tavrin
