/*
 * Checks and reads the --symbol option and answers --chord-info. checkSymbolOptions parses the
 * symbol with the chosen note names and refuses it beside any option it replaces. symbolOf and
 * runChordInfoCommand parse the symbol again from the options rather than keeping an earlier
 * result. runChordInfoCommand matches the parsed symbol against the chord table and prints one
 * field a line.
 */
#include "cli/symbolcommand.h"

#include "cli/findcommand.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace tavrin {

namespace {

// The options whose settings a symbol makes.
constexpr std::array<std::string_view, 5> ReplacedBySymbol{"--key", "--chord", "--tones",
                                                           "--essential", "--bass"};

// Lists the set bits as space-separated semitone numbers, lowest first: tones 0, 4 and 7 give "0 4
// 7", and an empty set gives an empty string.
std::string toneNumbers(const ToneSet& tones)
{
    std::string text;
    for (std::size_t tone = 0; tone < tones.size(); ++tone)
        if (tones[tone])
            text += (text.empty() ? "" : " ") + std::to_string(tone);
    return text;
}

} // namespace

std::optional<std::string> checkSymbolOptions(const FindOptions& options)
{
    // Tested before anything else, so a --chord-info without --symbol is reported even when no
    // other option is given.
    if (options.action == FindOptions::Action::ChordInfo && !options.symbol)
        return std::string("--chord-info needs --symbol");
    if (!options.symbol)
        return std::nullopt;
    if (const SymbolParse parsed = parseSymbol(*options.symbol, options.noteNames); !parsed.symbol)
        return "bad value " + tavrin::quoted(*options.symbol) +
               " for --symbol: " + parsed.error.message;
    // Each entry of given pairs an option as written with its value; the first replaced option
    // found, in ReplacedBySymbol's order, is the one the message names.
    for (const std::string_view replaced : ReplacedBySymbol)
        if (std::any_of(options.given.begin(), options.given.end(),
                        [replaced](const auto& given) { return given.first == replaced; }))
            return "--symbol cannot be used with " + std::string(replaced) +
                   ": the symbol sets the key, the tones, the essential tones and the bass";
    return std::nullopt;
}

std::optional<std::string> symbolNotice(const FindOptions& options)
{
    // The notice comes only when the note-names setting would read this one symbol as German names
    // automatically.
    if (!options.symbol ||
        !readsGermanAutomatically(options.noteNames, std::array{*options.symbol}))
        return std::nullopt;
    return std::string(GermanNamesNotice);
}

std::optional<ChordSymbol> symbolOf(const FindOptions& options)
{
    if (!options.symbol)
        return std::nullopt;
    return parseSymbol(*options.symbol, options.noteNames).symbol;
}

int runChordInfoCommand(const FindOptions& options, const ChordTable& chords, std::ostream& out)
{
    // value_or keeps this from throwing when --symbol is absent; the empty text then goes to the
    // parser, and any failed parse gives ExitUsage.
    const SymbolParse parsed = parseSymbol(options.symbol.value_or(""), options.noteNames);
    if (!parsed.symbol)
        return ExitUsage;
    const SymbolChord chord = matchSymbol(*parsed.symbol, chords);
    const std::string_view written = *options.symbol;
    // Trailing spaces are cut before the ASCII form is shown; on a text of spaces only,
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so the symbol shows empty.
    out << "symbol " << asciiSymbol(written.substr(0, written.find_last_not_of(' ') + 1)) << "\n"
        << "key " << parsed.symbol->rootName << "\n"
        << "chord " << (chord.chord ? chords.names[*chord.chord] : "-") << "\n"
        << "tones " << toneNumbers(chord.tones) << "\n"
        << "essential " << toneNumbers(chord.essential) << "\n"
        << "bass " << (chord.bassTone == AnyTone ? "any" : std::to_string(chord.bassTone)) << "\n";
    return ExitDone;
}

} // namespace tavrin
