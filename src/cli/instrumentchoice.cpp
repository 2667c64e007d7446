/*
 * Turns the instrument options into the guitar the search is placed on. chooseInstrument picks a
 * stored tuning by name, else parses the text as notes, and sets the capo. chooseMelodyString
 * matches a --melody-string note name against that guitar's open strings 1-4, and placeOnGuitar
 * adapts the search settings to it. Each returns an error message in place of a value, naming the
 * option and the value.
 */
#include "cli/instrumentchoice.h"

#include "session/guitarchoice.h"
#include "session/searching.h"
#include "session/tables.h"

#include <algorithm>

namespace tavrin {

namespace {

// An instrument with an empty name is called "this tuning" in the messages.
std::string tuningShown(const Instrument& instrument)
{
    return instrument.name.empty() ? std::string("this tuning") : instrument.name;
}

// "1 and 4", "1, 2 or 4".
std::string listed(const std::vector<int>& strings, std::string_view lastJoin)
{
    std::string text;
    // The joins: ({1,4}, " and ") gives "1 and 4", ({1,2,4}, " or ") gives "1, 2 or 4", and a
    // single string gives just its number.
    for (std::size_t i = 0; i < strings.size(); ++i)
        text += (i == 0                    ? ""
                 : i + 1 == strings.size() ? std::string(lastJoin)
                                           : ", ") +
                std::to_string(strings[i]);
    return text;
}

} // namespace

InstrumentChoice chooseInstrument(const FindOptions& options, const TuningStore& tunings)
{
    // The default guitar: the store's first tuning, or StandardTuning when the store is empty.
    Instrument instrument = tunings.empty() ? StandardTuning : tunings.front();
    if (options.tuning) {
        // A stored name wins over reading the text as notes; only when no tuning has that name is
        // it parsed, and the parsed guitar takes the text as typed for its name.
        if (const std::optional<std::size_t> named = tunings.find(*options.tuning)) {
            instrument = tunings[*named];
        } else {
            std::string why;
            std::optional<Instrument> notes = parseTuningNotes(*options.tuning, why);
            // The message gives the failure of both readings, so the user sees why neither
            // matched.
            if (!notes)
                return {std::nullopt, "bad value " + tavrin::quoted(*options.tuning) +
                                          " for --tuning: no tuning of that name, and " + why};
            instrument = std::move(*notes);
            instrument.name = *options.tuning;
        }
    }
    // The capo always replaces any the stored tuning carried, and is 0 without --capo.
    instrument.capo = options.capo.value_or(0);
    return {instrument, {}};
}

MelodyStringChoice chooseMelodyString(const FindOptions& options, const Instrument& instrument)
{
    // Without a note name, the number or AnyString the parser stored passes through.
    if (!options.melodyStringName)
        return {options.settings.melodyString, {}};
    const std::string& name = *options.melodyStringName;
    std::vector<int> named;
    // Only strings 1-4 are searched, by exact text: in standard tuning "E" matches string 1 alone,
    // since the low E is string 6.
    for (int string = 1; string <= 4; ++string)
        if (instrument.openName(string) == name)
            named.push_back(string);
    const std::string bad = "bad value " + tavrin::quoted(name) + " for --melody-string: ";
    if (named.empty())
        return {std::nullopt,
                bad + "none of strings 1-4 is " + name + " in " + tuningShown(instrument)};
    // Two matches are refused, not guessed: strings 1 and 4 both named D would read "strings 1 and
    // 4 share the name D ...; give the number, 1 or 4".
    if (named.size() > 1) {
        return {std::nullopt, bad + "strings " + listed(named, " and ") + " share the name " +
                                  name + " in " + tuningShown(instrument) + "; give the number, " +
                                  listed(named, " or ")};
    }
    return {named.front(), {}};
}

std::optional<std::string> placeOnGuitar(const FindOptions& options, const Instrument& instrument,
                                         const Tables& tables, SearchSettings& settings)
{
    // True for either value of --muting; settingsOnGuitar is told so, and an error comes back only
    // as NoStandardMuting.
    const bool asked = std::any_of(options.given.begin(), options.given.end(),
                                   [](const auto& given) { return given.first == "--muting"; });
    auto placed = settingsOnGuitar(
        settings, GuitarChoice{instrument, options.unisons, options.leftHanded}, tables, asked);
    // The message names the muting file this string count would need and the file it should sit
    // beside.
    if (const auto* missing = std::get_if<NoStandardMuting>(&placed))
        return "--muting standard: " + std::to_string(missing->strings) +
               " strings have no standard muting patterns: there is no " +
               mutingFileName(missing->strings) + " beside " + std::string(MutingFileName);
    settings = std::get<SearchSettings>(std::move(placed));
    return std::nullopt;
}

} // namespace tavrin
