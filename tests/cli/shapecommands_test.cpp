/*
 * Tests the name, explain and stats commands by calling them in process with string streams in
 * place of standard output and error, against the shipped chord and muting tables. Two
 * SearchSettings builders set up the searches: C major with every tone essential, and an all-tones
 * search that runs past the voicing limit. The explain and stats checks rebuild the list with
 * runSearch, and sortByEase for ease order, and compare line numbers and counts with it. Shapes
 * are given as text whose first field is string 6, while a Voicing lists string 1 first.
 */
#include "cli/shapecommands.h"

#include "cli/findcommand.h"
#include "search/ease.h"
#include "search/rules.h"
#include "search/search.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace tavrin {
namespace {

using tests::shippedTables;

// What a command returned and wrote to each stream.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// C major with every tone essential, as --chord maj gives it.
SearchSettings cMajor()
{
    SearchSettings s;
    // Tones 0, 4 and 7 are selected, then the whole selected set is copied into the essential set.
    for (const std::size_t tone : {0u, 4u, 7u})
        s.toneSelected.set(tone);
    s.toneEssential = s.toneSelected;
    return s;
}

// Every tone, none essential, wide windows, doubling on, any pattern: more
// than the limit.
SearchSettings tooMany()
{
    SearchSettings s;
    // set() with no argument selects every tone.
    s.toneSelected.set();
    s.windowSpan = WideSpan;
    s.doublingOff = false;
    s.standardMuting = false;
    return s;
}

// Names a shape against the shipped chord table, on standard tuning unless another instrument is
// given.
CommandRun name(std::string_view shape, const Instrument& instrument = StandardTuning)
{
    std::ostringstream out, err;
    const int status = runNameCommand(shape, shippedTables().chords, instrument, out, err);
    return {status, out.str(), err.str()};
}

CommandRun explain(std::string_view shape, const SearchSettings& settings, ListOrder order)
{
    std::ostringstream out, err;
    const int status = runExplainCommand(shape, settings, shippedTables().muting, order, out, err);
    return {status, out.str(), err.str()};
}

CommandRun stats(const SearchSettings& settings)
{
    std::ostringstream out;
    // Stats writes only to standard output, so err stays empty.
    const int status = runStatsCommand(settings, shippedTables().muting, out);
    return {status, out.str(), {}};
}

TEST(NameCommand, PrintsEveryNameBestFirstAndNothingWhenNoneFits)
{
    const CommandRun open = name("x32010");
    EXPECT_EQ(open.status, ExitDone);
    // Each line holds a chord name and its symbol two spaces apart, with the best name first.
    EXPECT_TRUE(open.out.starts_with("Cmaj  Cmaj\n")) << open.out;
    Instrument capo3;
    capo3.capo = 3;
    // Capo 3 raises the open C shape three semitones, C to Eb, so its first name is Ebmaj; the
    // spaced fields parse like the compact "x32010".
    EXPECT_TRUE(name("x 3 2 0 1 0", capo3).out.starts_with("Ebmaj  Ebmaj\n"));
    // A shape that no chord fits prints nothing and still exits with ExitDone.
    const CommandRun none = name("x 3 4 0 x x");
    EXPECT_EQ(none.status, ExitDone);
    EXPECT_EQ(none.out, "");
}

TEST(NameCommand, NameThatDoesNotReadAsASymbolGetsADash)
{
    // A two-entry table whose entries share one skeleton, so the same shape gets both names, in
    // table order.
    ChordTable chords;
    chords.names = {"triad", "maj"};
    // 'O' stands at positions 0, 4 and 7, the tones cMajor selects.
    const Skeleton major{'O', '-', '-', '-', 'O', '-', '-', 'O', '-', '-', '-', '-'};
    chords.skeletons = {major, major};
    std::ostringstream out, err;
    EXPECT_EQ(runNameCommand("x32010", chords, StandardTuning, out, err), ExitDone);
    // "triad" does not read as a symbol, so its symbol column is a dash, while "maj" reads as
    // Cmaj.
    EXPECT_EQ(out.str(), "Ctriad  -\nCmaj  Cmaj\n");
}

TEST(ShapeCommands, AShapeThatDoesNotParseIsAUsageErrorNamingTheOptionAndField)
{
    const CommandRun named = name("x 3 2 0 1 y");
    EXPECT_EQ(named.status, ExitUsage);
    EXPECT_EQ(named.out, "");
    // Fields count from 1 along the text, so the 'y' in sixth place is field 6.
    EXPECT_NE(named.err.find("tavrin-find: --name: field 6: 'y' is not a fret or x"),
              std::string::npos)
        << named.err;
    Instrument capo5;
    capo5.capo = 5;
    SearchSettings settings = cMajor();
    settings.instrument = capo5;
    const CommandRun explained = explain("x 3 2 0 1 20", settings, ListOrder::Search);
    EXPECT_EQ(explained.status, ExitUsage);
    // Under capo 5 the message gives 17 as the highest fret, and 20 is past it.
    EXPECT_NE(explained.err.find("--explain: field 6: '20' is above the highest fret, 17"),
              std::string::npos)
        << explained.err;
}

TEST(ExplainCommand, CountsTheLineAsTheListIsPrinted)
{
    SearchSettings settings = cMajor();
    settings.doublingOff = false;
    // The text below with its fields reversed: the text's last field, 0, is string 1.
    const Voicing shape{{0, 1, 0, 2, 3, Muted}}; // x 3 2 0 1 0, string 1 first
    // The reported line must follow the printed order, so the row is looked up once in search
    // order and once after sorting by ease.
    for (const ListOrder order : {ListOrder::Search, ListOrder::Ease}) {
        SearchResult listed = runSearch(settings, shippedTables().muting);
        if (order == ListOrder::Ease)
            sortByEase(listed, StandardTuning);
        const auto row = std::ranges::find(listed.rows, shape);
        ASSERT_NE(row, listed.rows.end());
        const CommandRun run = explain("x 3 2 0 1 0", settings, order);
        EXPECT_EQ(run.status, ExitDone);
        EXPECT_EQ(run.out, "found at line " + std::to_string(row - listed.rows.begin() + 1) + "\n");
    }
}

TEST(ExplainCommand, PrintsTheVerdictThenTheReasonsAndExitsZero)
{
    // "x 3 1 0 1 x" breaks three rules at once, and each reason gets its own line after "not
    // found".
    const CommandRun notFound = explain("x 3 1 0 1 x", cMajor(), ListOrder::Search);
    EXPECT_EQ(notFound.status, ExitDone);
    EXPECT_EQ(notFound.out, "not found\n"
                            "tone minor 3rd/#9 is not selected\n"
                            "essential tone major 3rd does not sound\n"
                            "Doubling Tones Off: C sounds on strings 2 and 5\n");
    // tooMany() yields more voicings than the limit, so a shape passing every rule may still be
    // left out; the command says so instead of "not found".
    const CommandRun atLimit = explain("x32010", tooMany(), ListOrder::Ease);
    EXPECT_EQ(atLimit.status, ExitDone);
    EXPECT_EQ(atLimit.out, "passes every rule, but the search stops at the limit\n");
}

TEST(StatsCommand, ListsEveryRuleThenPassThenTheStatusLine)
{
    const CommandRun run = stats(cMajor());
    EXPECT_EQ(run.status, ExitDone);
    std::istringstream lines(run.out);
    std::string line;
    std::int64_t sum = 0;
    // One line per rule, in AllRules order, before the pass line.
    for (const Rule rule : AllRules) {
        ASSERT_TRUE(std::getline(lines, line));
        // COUNT, two spaces, LABEL: the count unpadded.
        const std::size_t gap = line.find("  ");
        ASSERT_NE(gap, std::string::npos) << line;
        const std::string count = line.substr(0, gap);
        ASSERT_FALSE(count.empty()) << line;
        // The count is digits only, with no padding before the two-space gap.
        ASSERT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << line;
        EXPECT_EQ(line.substr(gap + 2), ruleLabel(rule));
        sum += std::stoll(count);
    }
    const int found = runSearch(cMajor(), shippedTables().muting).foundCount();
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, std::to_string(found) + "  pass");
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, foundText(found));
    EXPECT_FALSE(std::getline(lines, line));
    // The summed rule counts must exceed the pass count for this search.
    EXPECT_GT(sum, found);
}

TEST(StatsCommand, PastTheLimitCountsOnButAsksToNarrowTheSearch)
{
    const CommandRun run = stats(tooMany());
    EXPECT_EQ(run.status, ExitLimit);
    EXPECT_TRUE(run.out.ends_with("  pass\nPlease narrow your search\n")) << run.out;
    // Cuts the output just before the pass line, so the text after its last newline is the pass
    // count.
    const std::string beforeStatus = run.out.substr(0, run.out.rfind("  pass\n"));
    // The pass count runs on past MaxVoicings although the command exits with ExitLimit.
    EXPECT_GT(std::stoll(beforeStatus.substr(beforeStatus.rfind('\n') + 1)), MaxVoicings);
}

} // namespace
} // namespace tavrin
