#pragma once

#include "cli/options.h"
#include "session/searching.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Parsers of single option values; nullopt when the value is bad.

// A whole decimal number, without a sign, from `low` to `high` (both >= 0).
std::optional<int> parseNumber(std::string_view text, int low, int high);
// Comma-separated items; an empty text has none.
std::vector<std::string_view> splitList(std::string_view text);
// Tone numbers 0..11, "0,4,7".
std::optional<std::vector<int>> parseToneList(std::string_view text);
// A key of the key list, a single spelling (C#, Db, ...) or 0..11.
std::optional<int> parseKey(std::string_view text);
// A tone number or "any".
std::optional<int> parseToneOrAny(std::string_view text);
// Whether `text` reads as a note name without octave: a capital A-G and an
// optional '#' or 'b'.
bool isNoteLetter(std::string_view text);
// Switches the interval filters on as the list says; false for a bad name.
bool parseFilters(SearchSettings& settings, std::string_view text);
// The interval filters' names in --filters: "min2-top, root-maj7, ...".
std::string filterNames();
// Switches a rule of a pair of option buttons on or off by the option's
// value; false for a value that is neither.
bool parseSwitch(SearchSettings& settings, Rule rule, std::string_view text);
std::optional<ListOrder> parseListOrder(std::string_view text);
std::optional<Paper> parsePaper(std::string_view text);
// An ease weight 0..20 with at most two decimals ("1", "0.5", "2.25"), in
// hundredths.
std::optional<int> parseEaseWeight(std::string_view text);

} // namespace tavrin
