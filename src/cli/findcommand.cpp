/*
 * Turns a parsed tavrin-find command line into one run and its exit status. runFind first answers
 * what needs no data, then loads the tables and hands each action to its own command. For the
 * plain list, resolveAll settles the guitar, the melody string and the chord choices, and
 * findVoicings searches. writeAllOrNothing then stages the files, prints the list and only then
 * commits the files. Errors go to err and map to an ExitStatus, and runFindOnStandardStreams turns
 * a failed standard output into status 1.
 */
#include "cli/findcommand.h"

#include "cli/descriptorbuf.h"
#include "cli/fileoutputs.h"
#include "cli/instrumentchoice.h"
#include "cli/progressioncommand.h"
#include "cli/shapecommands.h"
#include "cli/songcommand.h"
#include "cli/symbolcommand.h"
#include "session/choices.h"
#include "session/foundlist.h"
#include "session/pathcost.h"
#include "session/searching.h"
#include "session/titles.h"
#include "tavrin/version.h"

#include <unistd.h>

#include <iostream>
#include <ostream>

namespace tavrin {

namespace {

// A tone list as the command line writes it, "0,4,7".
std::string toneListText(const std::vector<int>& tones)
{
    std::string text;
    // The separator depends on whether text is still empty, so {0,4,7} grows "0", "0,4", "0,4,7",
    // and an empty list gives "".
    for (const int tone : tones)
        text += (text.empty() ? "" : ",") + std::to_string(tone);
    return text;
}

// Names the option whose tone is at fault, so the user sees which of --essential, --melody or
// --bass to change; the Bass case breaks out to the return after the switch.
std::string problemText(const FindOptions& options, const ToneNotSelected& problem)
{
    switch (problem.role) {
    case ToneNotSelected::Role::Essential:
        // The whole list as parsed is echoed before the tone, e.g. "--essential 0,4,10: tone 10 is
        // not selected".
        return "--essential " + toneListText(options.essential.value_or(std::vector<int>{})) +
               ": tone " + std::to_string(problem.tone) + " is not selected";
    case ToneNotSelected::Role::Melody:
        return "--melody " + std::to_string(problem.tone) + " is not a selected tone";
    case ToneNotSelected::Role::Bass:
        break;
    }
    return "--bass " + std::to_string(problem.tone) + " is not a selected tone";
}

} // namespace

ChoicesOfOptions choicesOf(const FindOptions& options, const ChordTable& chords)
{
    // The settings start as the options' own, and the chord or symbol picked below is applied on
    // top of them.
    Choices choices;
    choices.settings = options.settings;
    // A symbol takes the place of --chord, --tones and --essential: on this branch pickSymbol
    // alone sets the tones.
    if (const std::optional<ChordSymbol> symbol = symbolOf(options)) {
        choices = pickSymbol(choices, *symbol, chords);
    } else {
        // Without --chord the table's first chord (index 0) is picked; an empty table leaves no
        // chord, and chooseTones then works on the settings the options carried.
        std::optional<std::size_t> chord =
            chords.size() > 0 ? std::optional<std::size_t>(0) : std::nullopt;
        if (options.chord) {
            chord = chords.find(*options.chord);
            // An unknown name ends the resolution with a usage message, and nothing chosen so far
            // is kept.
            if (!chord)
                return {std::nullopt, "--chord: no chord named '" + shownLine(*options.chord) +
                                          "' in chords.txt"};
        }
        if (chord)
            choices = pickChord(choices, *chord, chords);
        // chooseTones gives either new Choices or a ToneNotSelected, e.g. an --essential tone
        // outside --tones; the variant is unpacked below.
        auto chosen = chooseTones(choices, options.tones, options.essential);
        if (const auto* problem = std::get_if<ToneNotSelected>(&chosen))
            return {std::nullopt, problemText(options, *problem)};
        choices = std::get<Choices>(chosen);
    }
    // Set on both branches and always overwritten: AnyTone unless --melody was given, so a melody
    // from the chord or symbol does not survive. The bass is replaced only when --bass was given,
    // keeping one the symbol set.
    choices.settings.melodyTone = options.melodyTone.value_or(AnyTone);
    if (options.bassTone)
        choices.settings.bassTone = *options.bassTone;
    // Checked once melody and bass are final, so a --melody or --bass outside the selected tones
    // is refused whichever branch chose the tones.
    if (const std::optional<ToneNotSelected> problem = unselectedTone(choices.settings))
        return {std::nullopt, problemText(options, *problem)};
    return {choices, {}};
}

ResolvedSettings resolveSettings(const FindOptions& options, const ChordTable& chords)
{
    ChoicesOfOptions made = choicesOf(options, chords);
    // Only the settings are kept; the chord picked and the rest of the choices are dropped, and
    // the error passes through unchanged.
    if (!made.choices)
        return {std::nullopt, made.error};
    return {made.choices->settings, {}};
}

namespace {

// Parse and combination errors get the hint line too; every call returns ExitUsage (2).
int usageError(std::ostream& err, const std::string& message)
{
    err << "tavrin-find: " << message << "\n"
        << "Try 'tavrin-find --help'.\n";
    return ExitUsage;
}

// The choices of the search, with the tuning, capo and melody string the
// options name; or the usage error.
ChoicesOfOptions resolveAll(const FindOptions& options, const Tables& tables)
{
    // The instrument comes first because a --melody-string note name is looked up among its open
    // strings; each failure returns before any chord option is read.
    const InstrumentChoice instrument = chooseInstrument(options, tables.tunings);
    if (!instrument.instrument)
        return {std::nullopt, instrument.error};
    const MelodyStringChoice melodyString = chooseMelodyString(options, *instrument.instrument);
    if (!melodyString.string)
        return {std::nullopt, melodyString.error};
    // A choicesOf failure is returned as it is, its message already set.
    ChoicesOfOptions resolved = choicesOf(options, tables.chords);
    if (resolved.choices) {
        // Applied only when there are choices: the melody string, then the guitar placement, then
        // with --style the settings that style would search, the options actually typed still
        // winning through styleChoice.
        SearchSettings& settings = resolved.choices->settings;
        settings.melodyString = *melodyString.string;
        if (auto error = placeOnGuitar(options, *instrument.instrument, tables, settings))
            return {std::nullopt, *error};
        // A style given for the list lists what a progression would choose from.
        if (options.style)
            settings = styledSettings(settings, styleChoice(options, *options.style)).settings;
    }
    return resolved;
}

void printResult(const FindOptions& options, const SearchResult& result,
                 const Instrument& instrument, std::ostream& out)
{
    // Each index reads both texts and rows, so rows must hold at least as many voicings as there
    // are texts.
    for (std::size_t row = 0; row < result.texts.size(); ++row) {
        std::string_view text = result.texts[row].view();
        // The row text is taken to end in a space; with --scores that space is cut so the
        // fingering or the ease follows with exactly the spacing written below.
        if (options.showScores)
            text.remove_suffix(1); // the trailing space, before what follows
        out << text;
        // Without --scores the trailing space stays, so "| " still leaves one space before the
        // bar; with it, " | " puts back the one removed.
        if (options.showFingers)
            out << (options.showScores ? " | " : "| ")
                << fingeringText(fingerVoicing(result.rows[row]));
        // The ease comes in thousandths and is printed with three decimals, e.g. 2345 as "2.345".
        if (options.showScores)
            out << "  ease " << decimalText(easeThousandths(result.rows[row], instrument), 3);
        out << "\n";
    }
    // The status line follows the rows, even when no row was found.
    out << statusText(result) << "\n";
}

int listTables(const FindOptions& options, const Tables& tables, std::ostream& out)
{
    // Any action but ListChords lists the tunings; runFind calls this only for the two list
    // actions. Names are escaped before printing, and a tuning line adds its string count, e.g.
    // "Standard  6 strings".
    if (options.action == FindOptions::Action::ListChords)
        for (const std::string& name : tables.chords.names)
            out << withControlsEscaped(name) << "\n";
    else
        for (std::size_t i = 0; i < tables.tunings.size(); ++i)
            out << withControlsEscaped(tables.tunings.name(i)) << "  "
                << tables.tunings.stringCount(i) << " strings\n";
    return ExitDone;
}

// Naming reads only the guitar: the search settings do not matter.
int nameShape(const FindOptions& options, const Tables& tables, std::ostream& out,
              std::ostream& err)
{
    // Same prefix as the other errors but without the "Try --help" line; the status is still
    // ExitUsage.
    const InstrumentChoice instrument = chooseInstrument(options, tables.tunings);
    if (!instrument.instrument) {
        err << "tavrin-find: " << instrument.error << "\n";
        return ExitUsage;
    }
    return runNameCommand(options.shape, tables.chords, *instrument.instrument, out, err);
}

// The files first, to temporaries; then the list, flushed; only when both
// went well are the files renamed into place, so a failure anywhere keeps
// every old file.
int writeAllOrNothing(const FileOutputs& outputs, std::ostream& out, std::ostream& err)
{
    // Staging writes temporaries only, so a failure here leaves every target untouched and prints
    // no list.
    FileTransaction files;
    if (auto message = stageFileOutputs(outputs, files)) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    // Printed between staging and commit, so a failed standard output also keeps every old file.
    printResult(outputs.options, outputs.result, outputs.settings.instrument, out);
    // No message here: runFindOnStandardStreams sees the failed buffer and names it.
    if (!out.flush())
        return ExitDataError; // the caller names the failed output
    // A commit failure comes after the list was printed, so the status is 1 though the output
    // looks complete.
    if (auto message = files.commit()) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    // This path is reached at the limit only when no output needs a voicing, so the files are
    // written and status 3 still tells of the stop.
    return outputs.result.stoppedAtLimit ? ExitLimit : ExitDone;
}

int search(const FindOptions& options, const Tables& tables, const RasterPictures* raster,
           std::ostream& out, std::ostream& err)
{
    const ChoicesOfOptions resolved = resolveAll(options, tables);
    if (!resolved.choices) {
        err << "tavrin-find: " << resolved.error << "\n";
        return ExitUsage;
    }
    const SearchSettings& settings = resolved.choices->settings;
    // Explain and Stats use the resolved settings but run no search and write no file.
    if (options.action == FindOptions::Action::Explain)
        return runExplainCommand(options.shape, settings, tables.muting, options.order, out, err);
    if (options.action == FindOptions::Action::Stats)
        return runStatsCommand(settings, tables.muting, out);
    // --sort ease asks the search for easiest first; any other order keeps the search order.
    const FoundList found = findVoicings(settings, resolved.choices->chord, tables,
                                         options.order == ListOrder::Ease ? FoundOrder::EasiestFirst
                                                                          : FoundOrder::Search);
    // At the limit an output that draws a voicing has nothing to show, so the list is printed with
    // its status line and no file is checked or written.
    if (found.result.stoppedAtLimit && outputNeedsVoicing(options)) {
        printResult(options, found.result, settings.instrument, out);
        return ExitLimit;
    }
    // The record holds references to options, settings and found.result, so it must not outlive
    // this call.
    const FileOutputs outputs{options, settings, found.result, found.chord, found.title, raster};
    // Checked before any staging, so a --draw or --voicings beyond the lines found writes no file.
    if (auto message = checkFileOutputs(outputs)) {
        err << "tavrin-find: " << *message << "\n";
        return ExitUsage;
    }
    return writeAllOrNothing(outputs, out, err);
}

} // namespace

int runFind(const std::vector<std::string>& args, const std::filesystem::path& defaultDataDir,
            std::ostream& out, std::ostream& err, const RasterPictures* raster)
{
    // A parse or combination error is a usage error before anything else is read.
    const ParsedOptions parsed = parseFindOptions(args);
    if (!parsed.options)
        return usageError(err, parsed.error);
    const FindOptions& options = *parsed.options;
    // Only the actions that write files check them, and before the data is loaded, so two outputs
    // on one file, or a format this build cannot draw, stop the run with no data file read.
    if (options.action == FindOptions::Action::Search ||
        options.action == FindOptions::Action::Progression ||
        options.action == FindOptions::Action::Song) {
        if (auto message = checkDistinctOutputs(options))
            return usageError(err, *message);
        if (auto message = checkOutputFormats(options, raster))
            return usageError(err, *message);
    }
    // parseFindOptions gives --help and --version their own actions, so the output checks above
    // never run for them.
    if (options.action == FindOptions::Action::Help) {
        out << findUsage();
        return ExitDone;
    }
    if (options.action == FindOptions::Action::Version) {
        out << "tavrin-find " << TavrinVersion << "\n";
        return ExitDone;
    }
    // Symbol options are checked before the data load; a notice is only printed, and the run goes
    // on.
    if (auto message = checkSymbolOptions(options))
        return usageError(err, *message);
    if (auto notice = symbolNotice(options))
        err << "tavrin-find: " << *notice << "\n";

    // --data replaces the default directory; a load failure prints the loader's message as it is,
    // without the "tavrin-find: " prefix, and exits 1.
    const LoadResult loaded =
        loadTables(options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir);
    if (!loaded.tables) {
        err << loaded.error << "\n";
        return ExitDataError;
    }
    // Dispatch by action; the plain list, Explain and Stats all reach search.
    if (options.action == FindOptions::Action::Name)
        return nameShape(options, *loaded.tables, out, err);
    if (options.action == FindOptions::Action::ChordInfo)
        return runChordInfoCommand(options, loaded.tables->chords, out);
    if (options.action == FindOptions::Action::Progression)
        return runProgressionCommand(options, *loaded.tables, out, err, raster);
    if (options.action == FindOptions::Action::Song)
        return runSongCommand(options, *loaded.tables, out, err, raster);
    if (options.action == FindOptions::Action::ListChords ||
        options.action == FindOptions::Action::ListTunings)
        return listTables(options, *loaded.tables, out);
    return search(options, *loaded.tables, raster, out, err);
}

int runFindOnStandardStreams(const std::vector<std::string>& args,
                             const std::filesystem::path& defaultDataDir,
                             const RasterPictures* raster)
{
    // Every write of the run to standard output goes through this buffer on descriptor 1, which
    // reports a failure through error().
    DescriptorBuf buffer(STDOUT_FILENO);
    const auto failed = [&buffer] {
        std::cerr << "tavrin-find: cannot write the output: " << *buffer.error() << "\n";
        return ExitDataError;
    };
    // A closed standard output is known at once, before a file opened later
    // could take its place.
    if (buffer.error())
        return failed();
    std::ostream out(&buffer);
    // err is std::cerr itself; only the standard output is buffered.
    const int status = runFind(args, defaultDataDir, out, std::cerr, raster);
    // The final flush comes before the check, so a failed write anywhere in the run replaces the
    // run's own status with 1, even a usage error's 2.
    out.flush();
    return buffer.error() ? failed() : status;
}

} // namespace tavrin
