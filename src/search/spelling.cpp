#include "search/spelling.h"

namespace tavrin {

namespace {

using Names = std::array<std::string_view, ToneCountPerOctave>;

constexpr Names SharpNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
constexpr Names FlatNames{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
constexpr Names CNames{"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
constexpr Names DegreeNames{"R", "b9", "9", "b3", "3", "11", "b5", "5", "#5", "13", "b7", "7"};
constexpr std::array<std::string_view, 4> LabelNames{"none", "fingers", "notes", "intervals"};

std::size_t pitchIndex(int pitch) { return static_cast<std::size_t>((pitch % 12 + 12) % 12); }

const Names& namesForKey(int key)
{
    switch (pitchIndex(key)) {
    case 0:
        return CNames;
    case 1:  // Db
    case 3:  // Eb
    case 5:  // F
    case 8:  // Ab
    case 10: // Bb
        return FlatNames;
    default: // G D A E B F#
        return SharpNames;
    }
}

std::string fingerLabel(int finger)
{
    return finger > 0 ? std::string(1, static_cast<char>('0' + finger)) : std::string();
}

} // namespace

std::string_view noteName(int pitchClass, int key)
{
    return namesForKey(key)[pitchIndex(pitchClass)];
}

std::string_view degreeName(int tone) { return DegreeNames[pitchIndex(tone)]; }

std::string_view chordKeyName(int key) { return CNames[pitchIndex(key)]; }

std::string_view dotLabelsName(DotLabels labels)
{
    return LabelNames[static_cast<std::size_t>(labels)];
}

std::optional<DotLabels> parseDotLabels(std::string_view name)
{
    for (std::size_t i = 0; i < LabelNames.size(); ++i)
        if (LabelNames[i] == name)
            return static_cast<DotLabels>(i);
    return std::nullopt;
}

std::array<std::string, StringCount> dotLabels(const Voicing& voicing, const Fingering& fingering,
                                               const Instrument& instrument, int key,
                                               DotLabels labels)
{
    std::array<std::string, StringCount> result;
    for (int s = 1; s <= StringCount; ++s) {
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
            label = noteName(instrument.noteAt(s, fret), key);
            break;
        case DotLabels::Intervals:
            label = degreeName(instrument.toneAt(key, s, fret));
            break;
        }
    }
    return result;
}

} // namespace tavrin
