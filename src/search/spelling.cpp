/*
 * Spells a chord's notes and names the label on each string's dot. The root's name comes first,
 * from the key list or, for a minor-type chord on 8, as G#. Each other note takes a letter counted
 * from the root's letter by the tone's degree and then the sharps or flats that bring that letter
 * to its pitch. dotLabels chooses, for each sounding string, one of finger, spelled note or
 * degree.
 */
#include "search/spelling.h"

#include <cstdlib>

namespace tavrin {

namespace {

using Names = std::array<std::string_view, ToneCountPerOctave>;

// Same as CNames but for index 1: C# here, Db there.
constexpr Names RootNames{"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr int GSharp = 8;
constexpr Names CNames{"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr Names DegreeNames{"R", "b9", "9", "b3", "3", "11", "b5", "5", "#5", "13", "b7", "7"};
constexpr std::array<std::string_view, 4> LabelNames{"none", "fingers", "notes", "intervals"};

// Wraps any int into 0..11, negatives too: -1 gives 11 and 13 gives 1.
std::size_t pitchIndex(int pitch) { return static_cast<std::size_t>((pitch % 12 + 12) % 12); }

constexpr std::string_view Letters = "CDEFGAB";
constexpr std::array<int, 7> LetterPitches{0, 2, 4, 5, 7, 9, 11};

// A plain substring test, so a hand-set chord with no name never matches.
bool names(const ChordSpelling& chord, std::string_view interval)
{
    return chord.chordName && chord.chordName->find(interval) != std::string::npos;
}

// How many letters above the root's the letter of `tone` is: the degree the
// chord's name gives it, or the one degreeName writes.
int letterSteps(int tone, const ChordSpelling& chord)
{
    // Only tones 3, 6, 8 and 9 can be read two ways; the chord's name picks the letter.
    switch (pitchIndex(tone)) {
    case 3:
        return names(chord, "#9") ? 1 : 2;
    case 6:
        return names(chord, "#11") ? 3 : 4;
    case 8:
        return names(chord, "b13") ? 5 : 4;
    case 9:
        return names(chord, "dim7") ? 6 : 5;
    default:
        // Letters above the root for R b9 9 b3 3 11 b5 5 #5 13 b7 7.
        static constexpr std::array<int, ToneCountPerOctave> steps{0, 1, 1, 2, 2, 3,
                                                                   4, 4, 4, 5, 6, 6};
        return steps[pitchIndex(tone)];
    }
}

// A finger of 0 or less, as on an open string, gives no label.
std::string fingerLabel(int finger)
{
    return finger > 0 ? std::string(1, static_cast<char>('0' + finger)) : std::string();
}

} // namespace

std::string_view rootName(const ChordSpelling& chord)
{
    // Minor type means tone 3 is ticked and tone 4 is not.
    const bool minorType = chord.tones[3] && !chord.tones[4];
    if (minorType && pitchIndex(chord.key) == GSharp)
        return "G#";
    return RootNames[pitchIndex(chord.key)];
}

std::string spelledNote(int pitchClass, const ChordSpelling& chord)
{
    const std::string_view root = rootName(chord);
    // Only the first character is looked up, so "C#" and "Eb" give the letters C and E.
    const auto rootLetter = static_cast<int>(Letters.find(root.front()));
    const auto letter =
        static_cast<std::size_t>((rootLetter + letterSteps(pitchClass - chord.key, chord)) % 7);
    // Between -6 and 5 semitones off the bare letter; never more than two
    // for a tone of the table.
    const int offset = static_cast<int>(pitchIndex(pitchClass - LetterPitches[letter] + 6)) - 6;
    // Cdim7 spells tone 9 with a "dim7" name as B, six letters up; (9 - 11 + 6) wraps to 4, so the
    // offset is -2 and the note is Bbb.
    std::string note(1, Letters[letter]);
    note.append(static_cast<std::size_t>(std::abs(offset)), offset > 0 ? '#' : 'b');
    return note;
}

std::string_view degreeName(int tone) { return DegreeNames[pitchIndex(tone)]; }

std::string_view chordKeyName(int key) { return CNames[pitchIndex(key)]; }

std::string_view dotLabelsName(DotLabels labels)
{
    return LabelNames[static_cast<std::size_t>(labels)];
}

// The index order of LabelNames matches the order of DotLabels.
std::optional<DotLabels> parseDotLabels(std::string_view name)
{
    for (std::size_t i = 0; i < LabelNames.size(); ++i)
        if (LabelNames[i] == name)
            return static_cast<DotLabels>(i);
    return std::nullopt;
}

StringLabels dotLabels(const Voicing& voicing, const Fingering& fingering,
                       const Instrument& instrument, const ChordSpelling& chord, DotLabels labels)
{
    StringLabels result;
    // The labels stay empty for muted strings and past the voicing's strings.
    for (int s = 1; s <= voicing.stringCount(); ++s) {
        const int fret = voicing.at(s);
        if (fret == Muted)
            continue;
        std::string& label = result[static_cast<std::size_t>(s - 1)];
        switch (labels) {
        case DotLabels::None:
            break;
        case DotLabels::Fingers:
            label = fingerLabel(fingering.at(s));
            break;
        case DotLabels::Notes:
            label = spelledNote(instrument.noteAt(s, fret), chord);
            break;
        case DotLabels::Intervals:
            label = degreeName(instrument.toneAt(chord.key, s, fret));
            break;
        }
    }
    return result;
}

} // namespace tavrin
