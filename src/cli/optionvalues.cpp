/*
 * Turns single command-line option values into numbers, tone lists, keys, line ranges and switched
 * search rules; each returns nullopt or false on a bad value so the caller can name the option.
 * parseNumber is the base check most of the others build on, and splitList cuts the comma lists
 * for the tone, filter and voicing-line parsers. parseFilters and parseSwitch write straight into
 * SearchSettings through the member pointers of ruleTable rows.
 */
#include "cli/optionvalues.h"

#include "session/searching.h"
#include "session/tables.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

namespace tavrin {

std::optional<int> parseNumber(std::string_view text, int low, int high)
{
    int value = 0;
    // from_chars stops at the first non-digit, so the ptr check rejects trailing text such as
    // "5x"; a value too large for int sets ec, and the range check then keeps low..high.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "-0" reads as 0, but no one writes a capo or a line number that way.
    if (text.empty() || text.front() == '-' || ec != std::errc() ||
        ptr != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> splitList(std::string_view text)
{
    std::vector<std::string_view> items;
    if (text.empty())
        return items;
    // Every comma ends an item, so "a,,b" gives "a", "", "b" and a trailing comma gives an empty
    // last item; the number parsers reject such empty items.
    for (;;) {
        const std::size_t comma = text.find(',');
        items.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return items;
        text.remove_prefix(comma + 1);
    }
}

std::optional<std::vector<int>> parseToneList(std::string_view text)
{
    std::vector<int> tones;
    for (const std::string_view item : splitList(text)) {
        // One item outside 0..11, or an empty one, fails the whole list; duplicates are kept as
        // written.
        const std::optional<int> tone = parseNumber(item, 0, 11);
        if (!tone)
            return std::nullopt;
        tones.push_back(*tone);
    }
    return tones;
}

std::optional<int> parseKey(std::string_view text)
{
    static constexpr std::array<std::string_view, 12> singleSpellings{
        "", "C#", "", "D#", "", "", "F#", "", "G#", "", "A#", ""};
    static constexpr std::array<std::string_view, 12> flatSpellings{
        "", "Db", "", "Eb", "", "", "Gb", "", "Ab", "", "Bb", ""};
    // Index k is the tone number; where a sharp spelling is listed its flat twin matches too, so
    // "Eb" gives 3 and "Db" gives 1.
    for (int k = 0; k < 12; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (text == KeyNames[i] || (!singleSpellings[i].empty() &&
                                    (text == singleSpellings[i] || text == flatSpellings[i])))
            return k;
    }
    // Text that is no spelling is read as a bare tone number, "7" giving 7.
    return parseNumber(text, 0, 11);
}

std::optional<int> parseToneOrAny(std::string_view text)
{
    if (text == "any")
        return AnyTone;
    return parseNumber(text, 0, 11);
}

bool isNoteLetter(std::string_view text)
{
    return (text.size() == 1 || (text.size() == 2 && (text[1] == '#' || text[1] == 'b'))) &&
           text[0] >= 'A' && text[0] <= 'G';
}

bool parseFilters(SearchSettings& s, std::string_view text)
{
    // Every interval filter is first set to whether the text is "all", so a list names the whole
    // set switched on rather than adding to what was on before.
    const bool all = text == "all";
    for (const RuleRow& row : ruleTable())
        if (row.control == RuleControl::IntervalFilter)
            s.*row.switchedOn = all;
    if (all || text == "none")
        return true;
    for (const std::string_view item : splitList(text)) {
        const auto filter = std::ranges::find_if(ruleTable(), [item](const RuleRow& row) {
            return row.control == RuleControl::IntervalFilter && row.option == item;
        });
        // An unknown name returns false with the filters named before it already switched on.
        if (filter == ruleTable().end())
            return false;
        s.*filter->switchedOn = true;
    }
    return true;
}

std::string filterNames()
{
    std::string names;
    for (const RuleRow& row : ruleTable())
        if (row.control == RuleControl::IntervalFilter)
            names += (names.empty() ? "" : ", ") + std::string(row.option);
    return names;
}

bool parseSwitch(SearchSettings& settings, Rule rule, std::string_view text)
{
    const RuleRow& row = ruleRow(rule);
    // Only the on value switches the rule on; the off value, and a bad value that makes this
    // return false, leave it off.
    settings.*row.switchedOn = text == row.onValue;
    return text == row.onValue || text == row.offValue;
}

std::optional<ListOrder> parseListOrder(std::string_view text)
{
    if (text == "search")
        return ListOrder::Search;
    if (text == "ease")
        return ListOrder::Ease;
    return std::nullopt;
}

std::optional<Paper> parsePaper(std::string_view text)
{
    if (text == "a4")
        return Paper::A4;
    if (text == "letter")
        return Paper::Letter;
    return std::nullopt;
}

namespace {

// "5" or "5-9", each number from 1; a reversed range is an error of its own.
std::optional<std::pair<int, int>> parseRange(std::string_view item, std::string& error)
{
    // Any number a list may hold; whether it is beyond the voicings found is
    // only known after the search.
    constexpr int Largest = 1'000'000'000;
    // With no dash both ends come from the whole item, "5" giving (5,5); a leading dash leaves an
    // empty first number, so "-3" fails.
    const std::size_t dash = item.find('-');
    const std::optional<int> first = parseNumber(item.substr(0, dash), 1, Largest);
    const std::optional<int> last =
        dash == std::string_view::npos ? first : parseNumber(item.substr(dash + 1), 1, Largest);
    if (!first || !last) {
        error = "'" + shownLine(item) + "' is not a line number or a range like 5-9";
        return std::nullopt;
    }
    if (*first > *last) {
        error = "the range '" + shownLine(item) + "' is reversed";
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

} // namespace

std::optional<VoicingList> parseVoicingList(std::string_view text, std::string& error)
{
    if (text == "all")
        return VoicingList{};
    VoicingList list{false, {}};
    // Checked here because splitList gives no items for an empty text, which would otherwise yield
    // an empty list with all off.
    if (text.empty()) {
        error = "the list is empty";
        return std::nullopt;
    }
    // The first bad item ends the parse; parseRange has already written the error.
    for (const std::string_view item : splitList(text)) {
        const std::optional<std::pair<int, int>> range = parseRange(item, error);
        if (!range)
            return std::nullopt;
        list.ranges.push_back(*range);
    }
    return list;
}

std::optional<int> parseEaseWeight(std::string_view text)
{
    const std::size_t point = text.find('.');
    // The whole part is capped at MaxEaseWeight / 100, but a fraction can still carry the sum past
    // MaxEaseWeight, which the final check catches.
    const std::optional<int> whole = parseNumber(text.substr(0, point), 0, MaxEaseWeight / 100);
    if (!whole)
        return std::nullopt;
    int hundredths = *whole * 100;
    if (point != std::string_view::npos) {
        const std::string_view decimals = text.substr(point + 1);
        const std::optional<int> fraction = parseNumber(decimals, 0, 99);
        // The size check rejects a third decimal; an empty part, as in "1.", fails parseNumber.
        if (!fraction || decimals.size() > 2)
            return std::nullopt;
        // One decimal means tenths: "0.5" gives 50, and "2.25" gives 200 + 25 = 225.
        hundredths += decimals.size() == 1 ? *fraction * 10 : *fraction;
    }
    if (hundredths > MaxEaseWeight)
        return std::nullopt;
    return hundredths;
}

} // namespace tavrin
