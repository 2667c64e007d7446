/*
 * Runs runSearch on fixed and seeded random settings and checks what it lists. The checks cover
 * known counts and lines for C major, the effects of doubling, muting patterns and the voicing
 * limit, the status text, and line-for-line agreement with test::referenceSearch. A SearchResult
 * keeps rows and texts as parallel lists, so tests index both with the same i. One test folds the
 * text of 1000 seeded searches into a single FNV-1a hash and compares it with a pinned value. The
 * last test checks that VoicingText writing and parseVoicing reading agree.
 */
#include "search/search.h"

#include "referencesearch.h"
#include "search/notegrid.h"
#include "search/rules.h"
#include "searchcases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

namespace tavrin {
namespace {

using test::lines;
using test::openSettings;
using test::randomSettings;

// The window a voicing is listed in: the one whose top fret is its highest
// fret, or window 0 when that is low enough.
int windowOf(const Voicing& voicing, int span)
{
    // Starts at 0, so open strings, and any string whose value is below 0, never raise it.
    int highest = 0;
    for (int s = 1; s <= GuitarStringCount; ++s)
        highest = std::max(highest, voicing.at(s));
    // Clamped at 0: with a span of 4, a top fret of 7 gives window 3 and a top fret of 3 gives
    // window 0.
    return std::max(0, highest - span);
}

TEST(Search, CMajorFindsItsKnownVoicings)
{
    struct Case {
        const char* name;
        bool doublingOff;
        int span;
        int count;
    };
    // Doubling off leaves fewer voicings of the same triad, and a wider window finds more.
    const Case cases[] = {
        {"doubling on", false, NormalSpan, 348},
        {"doubling off", true, NormalSpan, 80},
        {"doubling on, wide window", false, WideSpan, 443},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchSettings settings = openSettings({0, 4, 7});
        settings.doublingOff = c.doublingOff;
        settings.windowSpan = c.span;
        const SearchResult result = runSearch(settings, {});
        EXPECT_FALSE(result.stoppedAtLimit);
        EXPECT_EQ(result.foundCount(), c.count);
        // Each listed voicing has its text at the same index.
        EXPECT_EQ(result.texts.size(), result.rows.size());
        EXPECT_EQ(statusText(result), std::to_string(c.count) + " voicings found");
    }
}

TEST(Search, CMajorListStartsAtTheNutAndEndsHighUp)
{
    const std::vector<std::string> found = lines(runSearch(openSettings({0, 4, 7}), {}));
    // ASSERT, so the indexing below never reads past a shorter list.
    ASSERT_EQ(found.size(), 348u);
    // Window 0 comes first, and the list ends with the highest voicing on the neck.
    EXPECT_EQ(found[0], "x x x 0 1 0 ");
    EXPECT_EQ(found[1], "x x 2 x 1 3 ");
    EXPECT_EQ(found[2], "x x 2 0 1 x ");
    EXPECT_EQ(found[13], "x 3 2 0 1 0 ");
    EXPECT_EQ(found.back(), "20 22 22 21 20 20 ");
}

TEST(Search, DoublingOffSoundsEachTriadToneOnce)
{
    SearchSettings settings = openSettings({0, 4, 7});
    settings.doublingOff = true;
    for (const Voicing& voicing : runSearch(settings, {}).rows) {
        // With three tones, all essential and none sounding twice, exactly three strings sound.
        const int sounding = static_cast<int>(std::count_if(
            voicing.frets().begin(), voicing.frets().end(), [](int f) { return f != Muted; }));
        EXPECT_EQ(sounding, 3) << VoicingText(voicing).str();
    }
}

TEST(Search, RootAloneListsThreeVoicingsInWindowZeroAndSkipsWindowsWithoutTopFretNotes)
{
    SearchSettings settings = openSettings({0});
    // Nothing is essential, so a voicing sounding the root on any set of strings is allowed.
    settings.toneEssential.reset();
    const SearchResult result = runSearch(settings, {});
    std::vector<std::string> windowZero;
    std::set<int> windows;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        const int window = windowOf(result.rows[i], NormalSpan);
        windows.insert(window);
        if (window == 0)
            windowZero.push_back(result.texts[i].str());
    }
    EXPECT_EQ(windowZero,
              (std::vector<std::string>{"x x x x 1 x ", "x 3 x x x x ", "x 3 x x 1 x "}));
    // Windows whose top fret holds no C list nothing, while window 2 lists at least one voicing.
    for (const int empty : {1, 3, 8, 13, 15})
        EXPECT_FALSE(windows.count(empty)) << "window " << empty;
    EXPECT_TRUE(windows.count(2));
}

TEST(Search, ListsWindowByWindowWithoutRepeats)
{
    SearchSettings settings = openSettings({0, 4, 7, 10});
    // The fifth, tone 7, is made optional so that more voicings qualify.
    settings.toneEssential.reset(7);
    settings.windowSpan = WideSpan;
    const SearchResult result = runSearch(settings, {});
    ASSERT_GT(result.foundCount(), 100);
    std::set<std::string> seen;
    int lastWindow = 0;
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        // insert reports false for a text already seen.
        EXPECT_TRUE(seen.insert(result.texts[i].str()).second)
            << "listed twice: " << result.texts[i].str();
        const int window = windowOf(result.rows[i], WideSpan);
        // Window numbers must never go back down along the list.
        EXPECT_GE(window, lastWindow) << result.texts[i].str();
        lastWindow = window;
    }
}

TEST(Search, NothingSelectedFindsNothing)
{
    const SearchResult result = runSearch(openSettings({}), {});
    EXPECT_EQ(result.foundCount(), 0);
    EXPECT_FALSE(result.stoppedAtLimit);
    EXPECT_EQ(statusText(result), "0 voicings found");
}

TEST(Search, OneVoicingIsCountedInTheSingular)
{
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "0 voicings found"},
                 {1, "1 voicing found"},
                 {2, "2 voicings found"},
                 {11, "11 voicings found"},
                 {21, "21 voicings found"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // foundText uses the singular only for 1; 11 and 21 stay plural.
        EXPECT_EQ(foundText(c.count), c.text);
    }
}

TEST(Search, EmptyMutingTableFindsNothingWithTheStandardSet)
{
    SearchSettings settings = openSettings({0, 4, 7});
    settings.standardMuting = true;
    // With the standard set on and an empty pattern list, no voicing matches a pattern; with it
    // off, the full C major count comes back.
    EXPECT_EQ(runSearch(settings, {}).foundCount(), 0);
    settings.standardMuting = false;
    EXPECT_EQ(runSearch(settings, {}).foundCount(), 348);
}

TEST(Search, MoreThanTheLimitKeepsNothing)
{
    SearchSettings settings = openSettings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    settings.toneEssential.reset();
    settings.windowSpan = WideSpan;
    // All twelve tones, none essential, in a wide window find more voicings than the default limit
    // allows.
    const SearchResult result = runSearch(settings, {});
    EXPECT_TRUE(result.stoppedAtLimit);
    // Stopping at the limit drops everything found so far, not just the rest.
    EXPECT_TRUE(result.rows.empty());
    EXPECT_TRUE(result.texts.empty());
    EXPECT_EQ(statusText(result), "Please narrow your search");
}

TEST(Search, HeaviestSearchUnderTheLimitKeepsEveryVoicing)
{
    SearchSettings settings = openSettings({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    settings.toneEssential.reset();
    settings.windowSpan = WideSpan;
    // Doubling off and a fixed melody tone bring the same search below the limit.
    settings.doublingOff = true;
    settings.melodyTone = 7;
    const SearchResult result = runSearch(settings, {});
    EXPECT_FALSE(result.stoppedAtLimit);
    EXPECT_EQ(result.foundCount(), 19793);
}

TEST(Search, AgreesWithTryingEveryCombinationAgainstEveryRule)
{
    const MutingPatterns& patterns = test::testPatterns();
    // A fixed seed makes a failing case number reproducible; odd cases draw many tones and even
    // ones few.
    std::mt19937 rng(2026);
    for (int i = 0; i < 400; ++i) {
        const SearchSettings settings = randomSettings(rng, i % 2 == 1);
        const SearchResult fast = runSearch(settings, patterns);
        const SearchResult reference = test::referenceSearch(settings, patterns);
        // ASSERT stops at the first differing case, so its number is the one reported.
        ASSERT_EQ(fast.stoppedAtLimit, reference.stoppedAtLimit) << "case " << i;
        ASSERT_EQ(lines(fast), lines(reference)) << "case " << i;
        ASSERT_EQ(fast.rows, reference.rows) << "case " << i;
    }
}

// A slash symbol's bass under the tone of an interval filter: the filter
// passes over the bass string and still holds every other one.
TEST(Search, ASlashBassAgreesWithTryingEveryCombinationAgainstEveryRule)
{
    const MutingPatterns& patterns = test::testPatterns();
    // Each pair is an upper and a lower tone; both are selected, and the lower one becomes the
    // slash bass.
    constexpr std::array<std::array<int, 2>, 3> Orders{{{0, 11}, {4, 3}, {10, 9}}};
    std::mt19937 rng(38);
    int freed = 0;
    for (int i = 0; i < 300; ++i) {
        SearchSettings settings = randomSettings(rng, i % 2 == 1);
        const auto [upper, lower] = Orders[static_cast<std::size_t>(i) % Orders.size()];
        settings.toneSelected.set(static_cast<std::size_t>(upper));
        settings.toneSelected.set(static_cast<std::size_t>(lower));
        settings.bassTone = lower;
        settings.slashBass = true;
        const SearchResult fast = runSearch(settings, patterns);
        const SearchResult reference = test::referenceSearch(settings, patterns);
        ASSERT_EQ(fast.stoppedAtLimit, reference.stoppedAtLimit) << "case " << i;
        ASSERT_EQ(lines(fast), lines(reference)) << "case " << i;
        // The same search with the slash bass off.
        SearchSettings vetoed = settings;
        vetoed.slashBass = false;
        // Counts what the slash bass adds over the filters alone; the total must end above zero.
        freed += fast.foundCount() - runSearch(vetoed, patterns).foundCount();
    }
    EXPECT_GT(freed, 0) << "some cases list a voicing the filters alone vetoed";
}

TEST(Search, ListsOnlyVoicingsOfSelectedTonesWithEveryEssentialOne)
{
    std::mt19937 rng(7);
    int casesWithVoicings = 0;
    for (int i = 0; i < 100; ++i) {
        // Every third case runs on a random instrument, possibly with a capo.
        SearchSettings settings = i % 3 == 0 ? test::randomSettingsAnyGuitar(rng, i % 2 == 1)
                                             : randomSettings(rng, i % 2 == 1);
        // Mostly any pattern, and a melody and bass among the tones, so that
        // most cases list voicings to check.
        settings.standardMuting = i % 4 == 0;
        // A melody or bass tone outside the selection is reset to AnyTone, since no listed voicing
        // could sound it.
        for (int* tone : {&settings.melodyTone, &settings.bassTone})
            if (*tone != AnyTone && !settings.toneSelected[static_cast<std::size_t>(*tone)])
                *tone = AnyTone;
        const SearchResult result = runSearch(settings, test::testPatterns());
        casesWithVoicings += result.foundCount() > 0 ? 1 : 0;
        for (const Voicing& voicing : result.rows) {
            // Pitch classes sounded, worked out from the instrument, key, string and fret.
            std::bitset<12> sounded;
            for (int s = 1; s <= GuitarStringCount; ++s)
                if (voicing.at(s) != Muted)
                    sounded.set(static_cast<std::size_t>(
                        settings.instrument.toneAt(settings.key, s, voicing.at(s))));
            // Nothing sounds outside the selection.
            EXPECT_EQ((sounded & ~settings.toneSelected).none(), true)
                << VoicingText(voicing).str();
            // Every essential tone sounds.
            EXPECT_EQ((settings.toneEssential & ~sounded).none(), true)
                << VoicingText(voicing).str();
        }
    }
    // Guards against a run that checks little because most settings found no voicing.
    EXPECT_GE(casesWithVoicings, 70) << "too few cases list anything to show a fault";
}

// Fowler-Noll-Vo over every line of every result, so that one number stands
// for the whole list of many searches.
std::uint64_t hashOfLines(std::uint64_t hash, const SearchResult& result)
{
    // One FNV-1a step: xor in the byte, then multiply by the 64-bit FNV prime. The cast keeps
    // bytes above 127 from sign-extending.
    const auto add = [&hash](char c) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    };
    for (const VoicingText& text : result.texts) {
        for (const char c : text.view())
            add(c);
        // A newline after each line keeps "ab","c" from hashing like "a","bc".
        add('\n');
    }
    // Marks whether the search stopped at the limit, since that case has no lines.
    add(result.stoppedAtLimit ? '!' : '.');
    return hash;
}

TEST(Search, StandardTuningWithoutCapoListsWhatItAlwaysHas)
{
    // The hash of these 1000 searches as the search gave them before it
    // knew about tunings, capos and open strings in every window.
    const MutingPatterns patterns{"oooooo", ".ooooo", "..oooo", "...ooo", "oooo..", "o.ooo."};
    // These patterns lack the "x.oooo" of testPatterns(), and the seed fixes the settings, so
    // changing either changes the hash.
    std::mt19937 rng(11);
    // The 64-bit FNV offset basis.
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < 1000; ++i)
        hash = hashOfLines(hash, runSearch(randomSettings(rng, i % 2 == 1), patterns));
    // Any change to the text, order or number of lines in any of the 1000 searches, or to whether
    // one stopped, changes this value.
    EXPECT_EQ(hash, 13925140509039393206ull);
}

TEST(Search, LimitIsAParameter)
{
    struct Case {
        int limit;
        bool stopped;
    };
    // 348 is the C major count: a limit equal to it keeps everything, one below it stops, and
    // MaxVoicings does not stop.
    for (const Case& c : {Case{348, false}, Case{347, true}, Case{MaxVoicings, false}}) {
        SCOPED_TRACE(c.limit);
        const SearchResult fast = runSearch(openSettings({0, 4, 7}), {}, c.limit);
        EXPECT_EQ(fast.stoppedAtLimit, c.stopped);
        // A stopped search reports 0 found.
        EXPECT_EQ(fast.foundCount(), c.stopped ? 0 : 348);
        const SearchResult reference = test::referenceSearch(openSettings({0, 4, 7}), {}, c.limit);
        EXPECT_EQ(reference.stoppedAtLimit, c.stopped);
        EXPECT_EQ(reference.foundCount(), fast.foundCount());
    }
}

TEST(VoicingText, WritesStrings6To1WithATrailingSpace)
{
    struct Case {
        std::array<std::int16_t, 6> frets; // strings 1..6
        const char* text;
    };
    // Frets are given string 1 first, but text is written string 6 first, so {0, 1, 0, 2, 3, -1}
    // reads "x 3 2 0 1 0 ", with -1 written as x.
    const Case cases[] = {
        {{0, 1, 0, 2, 3, -1}, "x 3 2 0 1 0 "},
        {{20, 20, 21, 22, 22, 20}, "20 22 22 21 20 20 "},
        {{-1, -1, -1, -1, -1, -1}, "x x x x x x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Voicing voicing;
        for (int s = 1; s <= GuitarStringCount; ++s)
            voicing.set(s, c.frets[static_cast<std::size_t>(s - 1)]);
        EXPECT_EQ(VoicingText(voicing).str(), c.text);
        Voicing parsed;
        // Each written line must parse back to the same voicing.
        ASSERT_TRUE(parseVoicing(c.text, parsed));
        EXPECT_EQ(parsed, voicing);
    }
    Voicing unused;
    // Rejected: empty text, five or seven fields, fret 25, a negative fret, and a double space.
    for (const char* bad :
         {"", "x 3 2 0 1", "x 3 2 0 1 0 0", "x 3 2 0 1 25", "x 3 2 0 1 -1", "x  3 2 0 1 0"})
        EXPECT_FALSE(parseVoicing(bad, unused)) << bad;
}

} // namespace
} // namespace tavrin
