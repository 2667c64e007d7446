/*
 * Builds the settings, box style and playing options that --progression and --song share, and
 * writes their output so that the files and the printed lines succeed or fail together.
 * guitarSettings resolves the instrument, then the melody string on it, then places the options on
 * the guitar, stopping at the first step that reports an error.
 */
#include "cli/pathoutputs.h"

#include "cli/findcommand.h"
#include "cli/instrumentchoice.h"

#include <ostream>

namespace tavrin {

std::optional<SearchSettings> guitarSettings(const FindOptions& options, const Tables& tables,
                                             std::string& error)
{
    const InstrumentChoice instrument = chooseInstrument(options, tables.tunings);
    if (!instrument.instrument) {
        error = instrument.error;
        return std::nullopt;
    }
    // The melody string is chosen after the instrument because a letter name is read against that
    // instrument's open strings.
    const MelodyStringChoice melodyString = chooseMelodyString(options, *instrument.instrument);
    if (!melodyString.string) {
        error = melodyString.error;
        return std::nullopt;
    }
    SearchSettings settings = options.settings;
    settings.melodyString = *melodyString.string;
    if (auto problem = placeOnGuitar(options, *instrument.instrument, tables, settings)) {
        error = *problem;
        return std::nullopt;
    }
    return settings;
}

std::optional<StyledSettings> pathSettings(const FindOptions& options, const Tables& tables,
                                           std::string& error)
{
    const std::optional<SearchSettings> settings = guitarSettings(options, tables, error);
    if (!settings)
        return std::nullopt;
    return styledSettings(*settings, styleChoice(options, PlayingStyle::Strummed));
}

PathBoxStyle pathBoxStyle(const FindOptions& options)
{
    // An absent labels compares unequal to Notes, so dots show note names only when asked for.
    return {options.leftHanded, options.labels == DotLabels::Notes};
}

namespace {

PathPlaying playingOf(const FindOptions& options)
{
    // Without --strum the path is strummed down.
    return {options.strum.value_or(Strum::Down), options.tempoBpm, options.beatsPerChord};
}

} // namespace

SequenceOptions sequenceOptions(const FindOptions& options)
{
    return sequenceOptionsOf(playingOf(options));
}

MidiOptions midiOptions(const FindOptions& options) { return midiOptionsOf(playingOf(options)); }

int writeFilesAndLines(FileTransaction& files, const std::optional<std::string>& staging,
                       const std::vector<std::string>& lines, std::ostream& out, std::ostream& err)
{
    // A staging failure prints no lines and commits nothing.
    if (staging) {
        err << "tavrin-find: " << *staging << "\n";
        return ExitDataError;
    }
    for (const std::string& line : lines)
        out << line << "\n";
    // Lines are flushed before the commit, so a failed print leaves every old file in place.
    if (!out.flush())
        return ExitDataError; // the caller names the failed output
    if (auto message = files.commit()) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    return ExitDone;
}

} // namespace tavrin
