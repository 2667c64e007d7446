#include "cli/options.h"

#include "data/tables.h"
#include "data/textfile.h"
#include "search/search.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

namespace tavrin {

namespace {

using Parse = std::function<bool(FindOptions&, std::string_view)>;

struct OptionDef {
    std::string_view name;
    bool takesValue;
    Parse parse; // false: the value is bad
};

std::optional<int> parseNumber(std::string_view text, int low, int high)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> splitList(std::string_view text)
{
    std::vector<std::string_view> items;
    if (text.empty())
        return items;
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
    for (int k = 0; k < 12; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (text == KeyNames[i] || (!singleSpellings[i].empty() &&
                                    (text == singleSpellings[i] || text == flatSpellings[i])))
            return k;
    }
    return parseNumber(text, 0, 11);
}

std::optional<int> parseToneOrAny(std::string_view text)
{
    if (text == "any")
        return AnyTone;
    return parseNumber(text, 0, 11);
}

std::optional<int> parseMelodyString(std::string_view text)
{
    static constexpr std::array<std::string_view, 5> names{"any", "E", "B", "G", "D"};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return parseNumber(text, 1, 4);
}

bool parseFilters(SearchSettings& s, std::string_view text)
{
    const bool all = text == "all";
    s.noMin2Top = s.noRtMaj7 = s.noMaj3Augm9 = s.no713 = all;
    if (all || text == "none")
        return true;
    for (const std::string_view item : splitList(text)) {
        if (item == "min2-top")
            s.noMin2Top = true;
        else if (item == "root-maj7")
            s.noRtMaj7 = true;
        else if (item == "maj3-sharp9")
            s.noMaj3Augm9 = true;
        else if (item == "7-13")
            s.no713 = true;
        else
            return false;
    }
    return true;
}

// Stores a parsed value, or reports it bad.
template <typename T, typename Parser, typename Store>
Parse storeParsed(Parser parser, Store store)
{
    return [parser, store](FindOptions& o, std::string_view text) {
        const std::optional<T> value = parser(text);
        if (value)
            store(o, *value);
        return value.has_value();
    };
}

const std::vector<OptionDef>& knownOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--data", true,
         [](FindOptions& o, std::string_view v) {
             o.dataDir = std::string(v);
             return !v.empty();
         }},
        {"--key", true,
         storeParsed<int>(parseKey, [](FindOptions& o, int k) { o.settings.key = k; })},
        {"--chord", true,
         [](FindOptions& o, std::string_view v) {
             o.chord = std::string(v);
             return true;
         }},
        {"--tones", true,
         storeParsed<std::vector<int>>(
             parseToneList, [](FindOptions& o, std::vector<int> t) { o.tones = std::move(t); })},
        {"--essential", true,
         storeParsed<std::vector<int>>(
             parseToneList,
             [](FindOptions& o, std::vector<int> t) { o.essential = std::move(t); })},
        {"--melody", true,
         storeParsed<int>(parseToneOrAny, [](FindOptions& o, int t) { o.melodyTone = t; })},
        {"--bass", true,
         storeParsed<int>(parseToneOrAny, [](FindOptions& o, int t) { o.bassTone = t; })},
        {"--melody-string", true,
         storeParsed<int>(parseMelodyString,
                          [](FindOptions& o, int s) { o.settings.melodyString = s; })},
        {"--wide", false,
         [](FindOptions& o, std::string_view) {
             o.settings.windowSpan = WideSpan;
             return true;
         }},
        {"--doubling", true,
         [](FindOptions& o, std::string_view v) {
             o.settings.doublingOff = v == "off";
             return v == "on" || v == "off";
         }},
        {"--muting", true,
         [](FindOptions& o, std::string_view v) {
             o.settings.standardMuting = v == "standard";
             return v == "standard" || v == "any";
         }},
        {"--filters", true,
         [](FindOptions& o, std::string_view v) { return parseFilters(o.settings, v); }},
        {"--svg", true,
         [](FindOptions& o, std::string_view v) {
             o.svgFile = std::string(v);
             return !v.empty();
         }},
        {"--draw", true,
         storeParsed<int>([](std::string_view v) { return parseNumber(v, 1, MaxVoicings); },
                          [](FindOptions& o, int n) { o.drawIndex = n; })},
        {"--list-chords", false,
         [](FindOptions& o, std::string_view) {
             o.action = FindOptions::Action::ListChords;
             return true;
         }},
        {"--help", false,
         [](FindOptions& o, std::string_view) {
             o.action = FindOptions::Action::Help;
             return true;
         }},
        {"--version", false,
         [](FindOptions& o, std::string_view) {
             o.action = FindOptions::Action::Version;
             return true;
         }},
    };
    return definitions;
}

// A value from the command line as messages show it: escaped and cut short.
std::string quoted(std::string_view text) { return "'" + shownLine(text) + "'"; }

} // namespace

ParsedOptions parseFindOptions(const std::vector<std::string>& args)
{
    FindOptions options;
    bool help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const auto known = std::find_if(knownOptions().begin(), knownOptions().end(),
                                        [name](const OptionDef& s) { return s.name == name; });
        if (!arg.starts_with("--") || known == knownOptions().end())
            return {std::nullopt, "unknown option " + quoted(arg)};
        std::string_view value;
        if (!known->takesValue) {
            if (equals != std::string_view::npos)
                return {std::nullopt, std::string(name) + " takes no value, got " +
                                          quoted(arg.substr(equals + 1))};
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return {std::nullopt, std::string(name) + " needs a value"};
        }
        if (!known->parse(options, value))
            return {std::nullopt, "bad value " + quoted(value) + " for " + std::string(name)};
        help = help || options.action == FindOptions::Action::Help;
    }
    if (help)
        options.action = FindOptions::Action::Help;
    return {std::move(options), {}};
}

std::string findUsage()
{
    return R"USAGE(Usage:
  tavrin-find [--data DIR] [--key K] [--chord NAME] [--tones LIST] [--essential LIST]
              [--melody T] [--bass T] [--melody-string S] [--wide]
              [--doubling on|off] [--muting standard|any] [--filters LIST]
              [--svg FILE [--draw N]]
  tavrin-find --list-chords [--data DIR]
  tavrin-find --help
  tavrin-find --version

Lists every voicing of a chord, one per line from string 6 to string 1
("x" for a muted string), then how many were found.

  --data DIR          where chords.txt and muting.txt are (default: beside the program)
  --key K             root key: C, C#/Db, D, ..., B, C#, Db, ..., or 0..11 (default C)
  --chord NAME        chord of chords.txt (default: its first chord)
  --tones LIST        tone numbers 0..11 (semitones above the root), e.g. 0,4,7;
                      replaces the chord's tones and makes every one essential
  --essential LIST    the essential tones, each among the selected tones
  --melody T          melody (top) tone: a selected tone number or any (default)
  --bass T            bass (bottom) tone: a selected tone number or any (default)
  --melody-string S   any (default), E, B, G, D or 1..4
  --wide              five-fret window ("Wide (max 5)") instead of four
  --doubling on|off   whether a tone may sound on two strings (default off)
  --muting standard|any  only the muting patterns of muting.txt, or any (default standard)
  --filters LIST      interval filters: min2-top, root-maj7, maj3-sharp9, 7-13,
                      all (default) or none
  --svg FILE          also write the fretboard with voicing N drawn, as SVG
  --draw N            which voicing the file outputs show, 1 for the first line
                      (default 1); an N beyond the voicings found is a usage
                      error and no file is written, except that --svg writes the
                      empty board when nothing at all is found
  --list-chords       print the chord names of chords.txt
  --help              print this help
  --version           print the version

Exit status: 0 done, 3 too many voicings ("Please narrow your search"),
2 usage error, 1 data file error or a failed write (a file or the output).
)USAGE";
}

} // namespace tavrin
