// Every word tavrin-find accepts for a key, a melody string or an interval
// filter, and the setting it stands for.

#include "cli/instrumentchoice.h"
#include "cli/options.h"
#include "search/ruletable.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On a parse failure it records the error and returns default settings, so the caller's own
// check fails as well.
SearchSettings parsedSettings(const std::string& option, const std::string& value)
{
    const ParsedOptions parsed = parseFindOptions({option, value});
    EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
    return parsed.options ? parsed.options->settings : SearchSettings{};
}

TEST(Spellings, EveryKeyNameSharpFlatAndNumber)
{
    // The row index is the key number the parser must produce: every spelling in row 3, "D#/Eb",
    // "D#", "Eb" and "3", must give key 3.
    const std::vector<std::vector<std::string>> spellings{
        {"C", "0"},
        {"C#/Db", "C#", "Db", "1"},
        {"D", "2"},
        {"D#/Eb", "D#", "Eb", "3"},
        {"E", "4"},
        {"F", "5"},
        {"F#/Gb", "F#", "Gb", "6"},
        {"G", "7"},
        {"G#/Ab", "G#", "Ab", "8"},
        {"A", "9"},
        {"A#/Bb", "A#", "Bb", "10"},
        {"B", "11"},
    };
    for (std::size_t key = 0; key < spellings.size(); ++key) {
        for (const std::string& spelling : spellings[key]) {
            SCOPED_TRACE(spelling);
            EXPECT_EQ(parsedSettings("--key", spelling).key, static_cast<int>(key));
        }
    }
}

// In standard tuning; other tunings name their strings as they are tuned.
TEST(Spellings, MelodyStringLettersAreTheTopFourStrings)
{
    const struct {
        const char* value;
        int string;
    } cases[] = {
        {"any", AnyString}, {"E", 1}, {"B", 2}, {"G", 3}, {"D", 4},
        {"1", 1},           {"2", 2}, {"3", 3}, {"4", 4},
    };
    // Letters name open strings of the standard tuning passed to chooseMelodyString, so "E"
    // resolves to string 1 and "D" to string 4; digits name the string directly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ParsedOptions parsed = parseFindOptions({"--melody-string", c.value});
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(chooseMelodyString(*parsed.options, StandardTuning).string, c.string);
    }
}

TEST(Spellings, EachFilterNameSwitchesOnItsOwnFilter)
{
    // "--filters" takes a comma-separated list. "all" switches on all four filters, while "none"
    // and an empty value leave them all off.
    const struct {
        const char* value;
        bool min2Top, rootMaj7, maj3Sharp9, seventh13;
    } cases[] = {
        {"min2-top", true, false, false, false},     {"root-maj7", false, true, false, false},
        {"maj3-sharp9", false, false, true, false},  {"7-13", false, false, false, true},
        {"7-13,min2-top", true, false, false, true}, {"all", true, true, true, true},
        {"none", false, false, false, false},        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const SearchSettings s = parsedSettings("--filters", c.value);
        EXPECT_EQ(s.noMinorSecondOnTop, c.min2Top);
        EXPECT_EQ(s.noRootAboveMajorSeventh, c.rootMaj7);
        EXPECT_EQ(s.noMajorThirdAboveSharpNinth, c.maj3Sharp9);
        EXPECT_EQ(s.noSeventhAboveThirteenth, c.seventh13);
    }
}

// Every rule the player can switch is reached by its name in the rule table.
TEST(Spellings, EveryRuleSwitchAnswersToItsOptionName)
{
    // row.switchedOn points at a SearchSettings member, so one loop checks each row's switch
    // without naming the field. Rows with no control are skipped, and Choice rows are only checked
    // to accept "1".
    for (const RuleRow& row : ruleTable()) {
        SCOPED_TRACE(std::string(row.funnelLabel));
        const std::string option(row.option);
        switch (row.control) {
        case RuleControl::None:
            break;
        case RuleControl::Choice:
            EXPECT_TRUE(parseFindOptions({option, "1"}).options);
            break;
        case RuleControl::OptionPair:
            EXPECT_TRUE(parsedSettings(option, std::string(row.onValue)).*row.switchedOn);
            EXPECT_FALSE(parsedSettings(option, std::string(row.offValue)).*row.switchedOn);
            break;
        case RuleControl::IntervalFilter:
            // For interval filters the row's option is the filter's name, given as the value of
            // "--filters" rather than as an option of its own.
            EXPECT_TRUE(parsedSettings("--filters", option).*row.switchedOn);
            EXPECT_FALSE(parsedSettings("--filters", "none").*row.switchedOn);
            break;
        }
    }
}

} // namespace
} // namespace tavrin
