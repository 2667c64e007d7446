/*
 * Builds chord boxes and a printable sheet for a progression's found path, and maps its playing
 * options onto sequence and MIDI options. Each box uses its own chord's instrument and spelling
 * and is titled with that chord's symbol. An unset tempo or beats per chord keeps the default of
 * the options struct.
 */
#include "session/progressionsheet.h"

#include "search/chordtitle.h"
#include "session/foundvoicing.h"

namespace tavrin {

ChordBoxInput pathBox(const FoundProgression& found, std::size_t chord, const ChordTable& chords,
                      const PathBoxStyle& style)
{
    const ProgressionChord& c = found.progression.chords[chord];
    const ChordSpelling spelling = chordSpelling(c, chords);
    // Uses the chord's own settings rather than the base settings that pathSheet receives.
    const VoicingView view{c.settings.instrument, spelling,
                           style.notesBelow ? DotLabels::Notes : DotLabels::None, style.leftHanded};
    return chordBoxOf(found.voicing(chord), view, c.symbol);
}

SheetInput pathSheet(const FoundProgression& found, const SearchSettings& base,
                     const ChordTable& chords, const PathBoxStyle& style, Paper paper)
{
    SheetInput sheet;
    // The title combines the progression's symbols with the base settings.
    sheet.title = sheetTitle(symbolsText(found.progression), base);
    sheet.paper = paper;
    for (std::size_t k = 0; k < found.progression.chords.size(); ++k)
        sheet.boxes.push_back(pathBox(found, k, chords, style));
    return sheet;
}

SequenceOptions sequenceOptionsOf(const PathPlaying& playing)
{
    SequenceOptions sequence;
    sequence.tempoBpm = playing.tempoBpm.value_or(sequence.tempoBpm);
    sequence.beatsPerChord = playing.beatsPerChord.value_or(sequence.beatsPerChord);
    sequence.render.strum = playing.strum;
    return sequence;
}

MidiOptions midiOptionsOf(const PathPlaying& playing)
{
    MidiOptions midi;
    midi.tempoBpm = playing.tempoBpm.value_or(midi.tempoBpm);
    midi.beatsPerChord = playing.beatsPerChord.value_or(midi.beatsPerChord);
    midi.strum = playing.strum;
    return midi;
}

} // namespace tavrin
