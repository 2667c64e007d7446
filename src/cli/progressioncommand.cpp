/*
 * Runs --progression: parses the chord symbols, resolves the guitar and style, asks
 * answerProgression for the path, then prints a line per chord plus the total cost while staging
 * the sheet, WAV and MIDI files. FoundPath carries the options, tables and answer by reference
 * into the line and file builders, so it must not outlive them. Problems are sorted by kind into
 * exit statuses: too many voicings goes to standard output with ExitLimit, data problems to the
 * error stream.
 */
#include "cli/progressioncommand.h"

#include "cli/fileoutputs.h"
#include "cli/findcommand.h"
#include "cli/optionvalues.h"
#include "cli/pathoutputs.h"
#include "session/foundvoicing.h"
#include "session/pathcost.h"
#include "session/progressions.h"
#include "session/songs.h"
#include "session/tables.h"
#include "session/titles.h"

#include <ostream>
#include <utility>

namespace tavrin {

namespace {

// What the path was found with and is written from.
struct FoundPath {
    const FindOptions& options;
    const ChordTable& chords;
    const SearchSettings& settings; // the guitar and the filters, before any chord
    FoundProgression result;
    const RasterPictures* raster; // none: SVG only

    const Progression& progression() const { return result.progression; }
};

int usageError(std::ostream& err, const std::string& message)
{
    err << "tavrin-find: " << message << "\n"
        << "Try 'tavrin-find --help'.\n";
    return ExitUsage;
}

std::string pathLine(const FoundPath& found, std::size_t chord)
{
    const Voicing& voicing = found.result.voicing(chord);
    std::string line = withControlsEscaped(found.progression().chords[chord].symbol) + "  ";
    const VoicingText text(voicing);
    // VoicingText's view ends in a space; dropping it keeps the columns that follow evenly spaced.
    line += text.view().substr(0, text.view().size() - 1); // without its trailing space
    if (found.options.showFingers)
        line += " | " + fingeringText(fingerVoicing(voicing));
    if (found.options.showScores || found.options.showCosts)
        line += "  ease " + decimalText(easeThousandths(voicing, found.settings.instrument), 3);
    // The first chord has no movement into it, so no step is shown for it.
    if (found.options.showCosts && chord > 0)
        line += "  +" + std::to_string(found.result.path.steps[chord]);
    return line;
}

std::string sheetBytes(const FoundPath& found, const std::string& file)
{
    const SheetInput sheet =
        pathSheet(found.result, found.settings, found.chords, pathBoxStyle(found.options),
                  found.options.paper.value_or(Paper::A4));
    // The format follows the file's name, falling back to SVG, and the paper falls back to A4.
    return sheetFile(formatOfFile(file).value_or(FileFormat::Svg), sheet, found.raster);
}

std::string wavFileBytes(const FoundPath& found)
{
    const SequenceOptions sequence = sequenceOptions(found.options);
    return wavBytes(renderSequence(found.result.voicings(), found.settings.instrument, sequence),
                    sequence.render.sampleRate, 1);
}

std::string midiFileBytes(const FoundPath& found)
{
    return midiBytes(found.result.voicings(), found.settings.instrument,
                     midiOptions(found.options));
}

std::optional<std::string> stageFiles(const FoundPath& found, FileTransaction& files)
{
    const FindOptions& options = found.options;
    std::optional<std::string> failed;
    // Files are staged in the order sheet, WAV, MIDI, and the first failure skips the rest;
    // nothing reaches its place until writeFilesAndLines commits.
    if (options.sheetFile)
        failed = files.stage(*options.sheetFile, sheetBytes(found, *options.sheetFile));
    if (!failed && options.wavFile)
        failed = files.stage(*options.wavFile, wavFileBytes(found));
    if (!failed && options.midiFile)
        failed = files.stage(*options.midiFile, midiFileBytes(found));
    return failed;
}

int writePath(const FoundPath& found, std::ostream& out, std::ostream& err)
{
    FileTransaction files;
    // Staging comes first, so a staging failure is known before any line is printed.
    const std::optional<std::string> staging = stageFiles(found, files);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < found.progression().chords.size(); ++k)
        lines.push_back(pathLine(found, k));
    lines.push_back(costLine(progressionCost(found.result, found.settings.instrument)));
    return writeFilesAndLines(files, staging, lines, out, err);
}

int reportProblem(const Progression& progression, std::ostream& out, std::ostream& err)
{
    switch (progression.problem) {
    case Progression::Problem::TooMany:
        out << withControlsEscaped(progression.message) << "\n";
        return ExitLimit;
    case Progression::Problem::NoVoicing:
    case Progression::Problem::TooComplex:
        err << "tavrin-find: " << withControlsEscaped(progression.message) << "\n";
        return ExitDataError;
    // Any other problem is taken as a mistake in the symbols and reported as a usage error.
    default:
        return usageError(err, "--progression: " + progression.message);
    }
}

} // namespace

int runProgressionCommand(const FindOptions& options, const Tables& tables, std::ostream& out,
                          std::ostream& err, const RasterPictures* raster)
{
    // Parse errors and an empty list are caught before the guitar is resolved or anything is
    // searched.
    const ProgressionParse parsed = parseProgression(options.progression.value_or(""));
    if (!parsed.error.empty())
        return usageError(err, "--progression: " + parsed.error);
    if (parsed.entries.empty())
        return usageError(err, "--progression needs at least one chord symbol");
    // The WAV length is checked from the chord count alone, before the search.
    if (options.wavFile)
        if (auto tooLong = sequenceTooLong(parsed.entries.size(), sequenceOptions(options)))
            return usageError(err, "--wav: " + *tooLong);
    std::string error;
    const std::optional<StyledSettings> styled = pathSettings(options, tables, error);
    if (!styled)
        return usageError(err, error);
    // highestSuggestedCapo below zero means the instrument takes no capo, so --suggest-capo and
    // --capo-auto are refused for it.
    if (options.capoAsk != CapoAsk::AsWritten &&
        highestSuggestedCapo(styled->settings.instrument) < 0)
        return usageError(err, std::string(capoOptionName(options)) + ": a bass takes no capo");
    ProgressionAnswer answer =
        answerProgression(*options.progression, styled->settings, tables, styled->easeWeight,
                          options.noteNames, options.transpose, options.capoAsk);
    for (const std::string& warning : answer.warnings)
        err << "tavrin-find: warning: " << withControlsEscaped(warning) << "\n";
    // Capo lines are printed even when no path is found afterwards.
    if (options.capoAsk == CapoAsk::Suggest && !answer.capos.empty()) {
        for (const CapoTried& tried : answer.capos)
            out << withControlsEscaped(capoLine(tried)) << "\n";
        out << "\n";
    }
    if (!answer.found.found())
        return reportProblem(answer.found.progression, out, err);
    // The settings answerProgression returns, not styled->settings, go with the path; the answer's
    // found progression is moved in.
    const FoundPath found{options, tables.chords, answer.settings, std::move(answer.found), raster};
    return writePath(found, out, err);
}

} // namespace tavrin
