// The options that change what is searched and how the list is printed:
// tunings, the capo, open strings in every window, the ease order and the
// fingerings, each checked against the search run directly.

#include "cli/findcommand.h"
#include "cli/instrumentchoice.h"
#include "data/tunings.h"
#include "search/ease.h"
#include "search/fingering.h"
#include "shared/findrun.h"
#include "shared/searchsettings.h"
#include "shared/shippedtables.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavrin {
namespace {

using tests::shippedTables;

using tests::FindRun;

FindRun find(const std::vector<std::string>& args) { return tests::runFindCaptured(args); }

// Copies a shipped tuning by name and puts a capo on it; the name must be in the shipped table,
// since find's result is dereferenced as is.
Instrument tuning(const std::string& name, int capo = 0)
{
    const TuningStore& tunings = shippedTables().tunings;
    Instrument instrument = tunings[*tunings.find(name)];
    instrument.capo = capo;
    return instrument;
}

// C major, doubling on, any pattern, no filters: the settings of the cases.
SearchSettings cMajor()
{
    SearchSettings settings;
    // Bits 0, 4 and 7 are set, the same tones as --tones 0,4,7 in CMajorArgs, and every selected
    // tone is also essential.
    settings.toneSelected = settings.toneEssential = 0b10010001;
    return tests::withoutFilters(settings);
}
// The command-line form of cMajor(); each case appends its own options after these, so the run and
// the direct search start from the same settings.
const std::vector<std::string> CMajorArgs{"--tones",  "0,4,7", "--doubling", "on",
                                          "--muting", "any",   "--filters",  "none"};

// What tavrin-find should print for `settings`, in `order`.
std::string expectedOutput(const SearchSettings& settings, bool ease, bool fingers)
{
    // Builds the list from runSearch itself, so the command is checked against the search rather
    // than against a stored copy of its output.
    SearchResult result = runSearch(settings, shippedTables().muting);
    // Ease order sorts the rows and texts in place; the instrument is passed so the order can
    // depend on the tuning and capo.
    if (ease)
        sortByEase(result, settings.instrument);
    std::string text;
    for (std::size_t row = 0; row < result.texts.size(); ++row) {
        text += result.texts[row].str();
        // Rows and texts share an index, so the fingering of row n follows the frets of text n,
        // set off by "| ".
        if (fingers)
            text += "| " + fingeringText(fingerVoicing(result.rows[row]));
        text += "\n";
    }
    // The list ends with the status line statusText gives for the same result, also closed by a
    // newline.
    return text + statusText(result) + "\n";
}

TEST(SearchOptions, ListIsTheSearchOfTheInstrumentAndOrderAsked)
{
    // Fields a case leaves out keep their defaults of false, so most cases give only a name, args
    // and instrument.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Instrument instrument;
        bool openAnywhere = false;
        bool ease = false;
        bool fingers = false;
    };
    // Tuning and capo options are mirrored in instrument and --open-anywhere in openAnywhere; ease
    // and fingers change only how the expected list is printed, not the search settings.
    const Case cases[] = {
        {"standard, no new option", {}, StandardTuning},
        {"DADGAD by name", {"--tuning", "DADGAD"}, tuning("DADGAD")},
        {"capo 3", {"--capo", "3"}, tuning("Standard", 3)},
        {"open G with a capo", {"--tuning", "Open G", "--capo", "5"}, tuning("Open G", 5)},
        {"open anywhere", {"--open-anywhere"}, StandardTuning, true},
        {"open anywhere in DADGAD",
         {"--open-anywhere", "--tuning=DADGAD", "--capo=2"},
         tuning("DADGAD", 2),
         true},
        {"easiest first", {"--sort", "ease"}, StandardTuning, false, true},
        {"easiest first with a capo",
         {"--sort", "ease", "--capo", "7"},
         tuning("Standard", 7),
         false,
         true},
        {"fingers", {"--fingers"}, StandardTuning, false, false, true},
        {"fingers, easiest first, drop D",
         {"--fingers", "--sort", "ease", "--tuning", "Drop D"},
         tuning("Drop D"),
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        // Puts the case name on any failure reported in this iteration.
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = CMajorArgs;
        args.insert(args.end(), c.args.begin(), c.args.end());
        SearchSettings settings = cMajor();
        settings.instrument = c.instrument;
        settings.openAnywhere = c.openAnywhere;
        const FindRun run = find(args);
        // A failed run stops this case and shows its standard error, so the reason is visible
        // before the output comparison.
        ASSERT_EQ(run.status, ExitDone) << run.err;
        EXPECT_EQ(run.out, expectedOutput(settings, c.ease, c.fingers));
    }
}

// Unisons follow the tuning unless --unisons says otherwise; a string count
// without its muting-N.txt searches any pattern unless --muting standard
// asks outright, which is an error naming the missing file.
TEST(SearchOptions, UnisonsAndMutingFollowTheInstrument)
{
    std::string unused;
    // parseTuningNotes yields an optional Instrument and writes any error into unused; these four
    // notes must parse, as the result is dereferenced at once.
    Instrument ukuleleFromNotes = *parseTuningNotes("G4 C4 E4 A4", unused);
    // Named by its note string, the same text --tuning gives in the case below.
    ukuleleFromNotes.name = "G4 C4 E4 A4";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Instrument instrument;
        bool allowUnisons;
        bool standardMuting;
    };
    // The last --unisons wins, and auto returns to the tuning's own setting: off for DADGAD, on
    // for Ukulele, as the two auto cases expect.
    const Case cases[] = {
        {"standard tuning: no unisons, the standard set", {}, StandardTuning, false, true},
        {"ukulele: unisons, muting-4.txt", {"--tuning", "Ukulele"}, tuning("Ukulele"), true, true},
        {"ukulele from its notes", {"--tuning", "G4 C4 E4 A4"}, ukuleleFromNotes, true, true},
        {"ukulele, unisons off",
         {"--tuning", "Ukulele", "--unisons", "off"},
         tuning("Ukulele"),
         false,
         true},
        {"low G ukulele is not re-entrant",
         {"--tuning", "Ukulele low G"},
         tuning("Ukulele low G"),
         false,
         true},
        {"DADGAD, unisons on",
         {"--tuning", "DADGAD", "--unisons", "on"},
         tuning("DADGAD"),
         true,
         true},
        {"DADGAD, unisons auto after on",
         {"--tuning", "DADGAD", "--unisons", "on", "--unisons", "auto"},
         tuning("DADGAD"),
         false,
         true},
        {"ukulele, unisons auto after off",
         {"--tuning", "Ukulele", "--unisons", "off", "--unisons", "auto"},
         tuning("Ukulele"),
         true,
         true},
        {"seven strings: muting-7.txt", {"--tuning", "7-string"}, tuning("7-string"), false, true},
        {"five-string bass without muting-5.txt: any pattern",
         {"--tuning", "Bass 5-string"},
         tuning("Bass 5-string"),
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike CMajorArgs these args hold no --muting, so the muting set is left to follow the
        // instrument, which standardMuting mirrors.
        std::vector<std::string> args{"--tones", "0,4,7", "--doubling", "on", "--filters", "none"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SearchSettings settings = cMajor();
        settings.instrument = c.instrument;
        // Both flags come from the case, since without --unisons or --muting the command derives
        // them from the tuning.
        settings.allowUnisons = c.allowUnisons;
        settings.standardMuting = c.standardMuting;
        const FindRun run = find(args);
        ASSERT_EQ(run.status, ExitDone) << run.err;
        EXPECT_EQ(run.out, expectedOutput(settings, false, false));
    }

    // The cases above can tell the unison settings apart only where unisons
    // change the list.
    for (const char* name : {"DADGAD", "Ukulele"}) {
        SCOPED_TRACE(name);
        // Lists C major in the named tuning with --unisons set to the given value, keeping only
        // standard output.
        const auto listed = [name](const char* unisons) {
            return find({"--tones", "0,4,7", "--doubling", "on", "--filters", "none", "--tuning",
                         name, "--unisons", unisons})
                .out;
        };
        // If on and off gave the same list, the unison cases above would pass whether or not the
        // flag reached the search.
        EXPECT_NE(listed("on"), listed("off"));
    }

    // Asking outright for standard muting on five strings, which have no muting-5.txt, must fail
    // as a usage error rather than fall back to any pattern.
    const FindRun asked = find({"--tuning", "Bass 5-string", "--muting", "standard"});
    EXPECT_EQ(asked.status, ExitUsage);
    EXPECT_NE(asked.err.find("--muting standard: 5 strings have no standard muting patterns: "
                             "there is no muting-5.txt beside muting.txt"),
              std::string::npos)
        << asked.err;
    // An unknown --unisons value is a usage error.
    EXPECT_EQ(find({"--unisons", "sometimes"}).status, ExitUsage);
}

TEST(SearchOptions, SearchOrderAndStandardTuningChangeNothing)
{
    // The reference list, with every option of this file left at its default.
    const std::string plain = find(CMajorArgs).out;
    std::vector<std::string> spelledOut = CMajorArgs;
    // Each spelled-out value is the default: standard tuning, no capo, and the search order.
    for (const char* arg : {"--tuning", "Standard", "--capo", "0", "--sort", "search"})
        spelledOut.push_back(arg);
    EXPECT_EQ(find(spelledOut).out, plain);
    // A second --tuning, standard tuning's notes, follows the first; the list must still match, so
    // giving the tuning by its notes changes nothing.
    spelledOut.insert(spelledOut.end(), {"--tuning", "E2 A2 D3 G3 B3 E4"});
    EXPECT_EQ(find(spelledOut).out, plain);
}

TEST(SearchOptions, FingeringFollowsTheVoicingText)
{
    std::vector<std::string> args = CMajorArgs;
    args.push_back("--fingers");
    const FindRun run = find(args);
    // For the open C shape the finger numbers read the same as the frets, "x 3 2 0 1 0", after the
    // "| " separator.
    EXPECT_NE(run.out.find("\nx 3 2 0 1 0 | x 3 2 0 1 0\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with(" voicings found\n"));
    std::istringstream lines(run.out);
    // The status line is left out of the trailing-space check, since it ends in "found" and
    // carries no fingering.
    for (std::string line; std::getline(lines, line);)
        if (!line.ends_with("found")) {
            EXPECT_FALSE(line.ends_with(" ")) << "no trailing space: '" << line << "'";
        }
}

TEST(SearchOptions, ListTuningsInMenuOrder)
{
    std::string names;
    // Expected listing in the shipped table's own order: name, two spaces, the string count and
    // "strings".
    for (const Instrument& instrument : shippedTables().tunings)
        names += instrument.name + "  " + std::to_string(instrument.stringCount()) + " strings\n";
    const FindRun run = find({"--list-tunings"});
    EXPECT_EQ(run.status, ExitDone);
    EXPECT_EQ(run.out, names);
    // Spot checks pin the start of the menu order and two instruments with other string counts.
    EXPECT_TRUE(run.out.starts_with("Standard  6 strings\nDrop D  6 strings\n"));
    EXPECT_NE(run.out.find("\nUkulele  4 strings\n"), std::string::npos);
    EXPECT_NE(run.out.find("\n7-string  7 strings\n"), std::string::npos);
}

TEST(SearchOptions, MelodyStringLettersAreTheTuningsOpenStrings)
{
    const struct {
        const char* tuning;
        const char* letter;
        // Zero marks a case that must fail; value_or(0) reads a missing string the same way.
        int string; // 0: an error
        const char* message;
    } cases[] = {
        {"Standard", "E", 1, ""},
        {"Standard", "D", 4, ""},
        {"Half step down", "Eb", 1, ""},
        {"Half step down", "Gb", 3, ""},
        {"Half step down", "E", 0, "none of strings 1-4 is E in Half step down"},
        {"DADGAD", "A", 2, ""},
        {"DADGAD", "D", 0, "strings 1 and 4 share the name D in DADGAD; give the number, 1 or 4"},
        {"Open G", "D", 0, "1 or 4"},
        {"Open D", "F#", 3, ""},
        {"Drop D", "E", 1, ""}, // the open string's name, not the note at the capo
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + " " + c.letter);
        // Every case puts on capo 2, so a letter matched against the note sounding at the capo
        // would pick another string; the Drop D case, where E still gives string 1, shows the open
        // name is used.
        const ParsedOptions parsed = parseFindOptions({"--melody-string", c.letter, "--capo", "2"});
        ASSERT_TRUE(parsed.options) << parsed.error;
        // Resolves the letter against the given tuning's open string names, giving either a string
        // number or an error.
        const MelodyStringChoice choice = chooseMelodyString(*parsed.options, tuning(c.tuning, 2));
        EXPECT_EQ(choice.string.value_or(0), c.string);
        if (c.string == 0) {
            // Only part of the error is matched, so the Open G case checks just the offered
            // numbers, 1 or 4.
            EXPECT_NE(choice.error.find(c.message), std::string::npos) << choice.error;
        }
    }
}

TEST(SearchOptions, TuningFromNotesIsThatTuning)
{
    // The notes of Half step down, given as a tuning rather than by its name.
    const ParsedOptions parsed = parseFindOptions({"--tuning", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"});
    ASSERT_TRUE(parsed.options);
    const InstrumentChoice choice = chooseInstrument(*parsed.options, shippedTables().tunings);
    ASSERT_TRUE(choice.instrument) << choice.error;
    // Compared by open notes and names rather than whole, since the instrument chosen from notes
    // need not carry the table's name.
    EXPECT_EQ(choice.instrument->openNotes, tuning("Half step down").openNotes);
    EXPECT_EQ(choice.instrument->openNames, tuning("Half step down").openNames);
}

} // namespace
} // namespace tavrin
