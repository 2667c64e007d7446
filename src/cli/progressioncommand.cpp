#include "cli/progressioncommand.h"

#include "cli/fileoutputs.h"
#include "cli/findcommand.h"
#include "cli/instrumentchoice.h"
#include "cli/optionvalues.h"
#include "session/foundvoicing.h"
#include "session/progressions.h"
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

// The options' settings on the guitar they name; the chords set the rest.
std::optional<SearchSettings> baseSettings(const FindOptions& options, const Tables& tables,
                                           std::string& error)
{
    const InstrumentChoice instrument = chooseInstrument(options, tables.tunings);
    if (!instrument.instrument) {
        error = instrument.error;
        return std::nullopt;
    }
    const MelodyStringChoice melodyString = chooseMelodyString(options, *instrument.instrument);
    if (!melodyString.string) {
        error = melodyString.error;
        return std::nullopt;
    }
    SearchSettings settings = options.settings;
    settings.instrument = *instrument.instrument;
    settings.melodyString = *melodyString.string;
    if (auto problem = applyInstrumentDefaults(options, tables, settings)) {
        error = *problem;
        return std::nullopt;
    }
    return settings;
}

std::string pathLine(const FoundPath& found, std::size_t chord)
{
    const Voicing& voicing = found.result.voicing(chord);
    std::string line = withControlsEscaped(found.progression().chords[chord].symbol) + "  ";
    const VoicingText text(voicing);
    line += text.view().substr(0, text.view().size() - 1); // without its trailing space
    if (found.options.showFingers)
        line += " | " + fingeringText(fingerVoicing(voicing));
    if (found.options.showCosts && chord > 0)
        line += "  +" + std::to_string(found.result.path.steps[chord]);
    return line;
}

std::string sheetBytes(const FoundPath& found, const std::string& file)
{
    const PathBoxStyle style{found.options.leftHanded, found.options.labels == DotLabels::Notes};
    const SheetInput sheet = pathSheet(found.result, found.settings, found.chords, style,
                                       found.options.paper.value_or(Paper::A4));
    return sheetFile(formatOfFile(file).value_or(FileFormat::Svg), sheet, found.raster);
}

std::string wavFileBytes(const FoundPath& found)
{
    SequenceOptions sequence;
    sequence.tempoBpm = found.options.tempoBpm.value_or(sequence.tempoBpm);
    sequence.beatsPerChord = found.options.beatsPerChord.value_or(sequence.beatsPerChord);
    sequence.render.strum = found.options.strum.value_or(Strum::Down);
    return wavBytes(renderSequence(found.result.voicings(), found.settings.instrument, sequence),
                    sequence.render.sampleRate, 1);
}

std::string midiFileBytes(const FoundPath& found)
{
    MidiOptions midi;
    midi.tempoBpm = found.options.tempoBpm.value_or(midi.tempoBpm);
    midi.beatsPerChord = found.options.beatsPerChord.value_or(midi.beatsPerChord);
    midi.strum = found.options.strum.value_or(Strum::Down);
    return midiBytes(found.result.voicings(), found.settings.instrument, midi);
}

std::optional<std::string> stageFiles(const FoundPath& found, FileTransaction& files)
{
    const FindOptions& options = found.options;
    std::optional<std::string> failed;
    if (options.sheetFile)
        failed = files.stage(*options.sheetFile, sheetBytes(found, *options.sheetFile));
    if (!failed && options.wavFile)
        failed = files.stage(*options.wavFile, wavFileBytes(found));
    if (!failed && options.midiFile)
        failed = files.stage(*options.midiFile, midiFileBytes(found));
    return failed;
}

// The files to temporaries, then the path, flushed, then the files renamed
// into place: a failure anywhere keeps every old file.
int writePath(const FoundPath& found, std::ostream& out, std::ostream& err)
{
    FileTransaction files;
    if (auto message = stageFiles(found, files)) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    for (std::size_t k = 0; k < found.progression().chords.size(); ++k)
        out << pathLine(found, k) << "\n";
    out << "total movement " << found.result.path.total << "\n";
    if (!out.flush())
        return ExitDataError; // the caller names the failed output
    if (auto message = files.commit()) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    return ExitDone;
}

int reportProblem(const Progression& progression, std::ostream& out, std::ostream& err)
{
    switch (progression.problem) {
    case Progression::Problem::TooMany:
        out << withControlsEscaped(progression.message) << "\n";
        return ExitLimit;
    case Progression::Problem::NoVoicing:
        err << "tavrin-find: " << withControlsEscaped(progression.message) << "\n";
        return ExitDataError;
    default:
        return usageError(err, "--progression: " + progression.message);
    }
}

} // namespace

int runProgressionCommand(const FindOptions& options, const Tables& tables, std::ostream& out,
                          std::ostream& err, const RasterPictures* raster)
{
    const ProgressionParse parsed = parseProgression(options.progression.value_or(""));
    if (!parsed.error.empty())
        return usageError(err, "--progression: " + parsed.error);
    if (parsed.entries.empty())
        return usageError(err, "--progression needs at least one chord symbol");
    std::string error;
    const std::optional<SearchSettings> settings = baseSettings(options, tables, error);
    if (!settings)
        return usageError(err, error);
    Progression progression =
        prepareProgression(parsed.entries, *settings, tables.chords, tables.muting);
    if (progression.problem != Progression::Problem::None)
        return reportProblem(progression, out, err);
    const ProgressionPath path = bestPath(progression.candidates(), settings->instrument);
    const FoundPath found{
        options, tables.chords, *settings, {std::move(progression), path}, raster};
    return writePath(found, out, err);
}

} // namespace tavrin
