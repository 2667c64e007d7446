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
    return {options.leftHanded, options.labels == DotLabels::Notes};
}

SequenceOptions sequenceOptions(const FindOptions& options)
{
    SequenceOptions sequence;
    sequence.tempoBpm = options.tempoBpm.value_or(sequence.tempoBpm);
    sequence.beatsPerChord = options.beatsPerChord.value_or(sequence.beatsPerChord);
    sequence.render.strum = options.strum.value_or(Strum::Down);
    return sequence;
}

MidiOptions midiOptions(const FindOptions& options)
{
    MidiOptions midi;
    midi.tempoBpm = options.tempoBpm.value_or(midi.tempoBpm);
    midi.beatsPerChord = options.beatsPerChord.value_or(midi.beatsPerChord);
    midi.strum = options.strum.value_or(Strum::Down);
    return midi;
}

int writeFilesAndLines(FileTransaction& files, const std::optional<std::string>& staging,
                       const std::vector<std::string>& lines, std::ostream& out, std::ostream& err)
{
    if (staging) {
        err << "tavrin-find: " << *staging << "\n";
        return ExitDataError;
    }
    for (const std::string& line : lines)
        out << line << "\n";
    if (!out.flush())
        return ExitDataError; // the caller names the failed output
    if (auto message = files.commit()) {
        err << "tavrin-find: " << *message << "\n";
        return ExitDataError;
    }
    return ExitDone;
}

} // namespace tavrin
