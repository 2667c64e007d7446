/*
 * Turns a search's selected tones into display text. searchChord finds the table chord whose
 * skeleton has exactly those tones, and chordTitle prints its root and name, or degreeTitle's root
 * and degree list when no chord matches. sheetTitle appends the settings and instrumentTitle's
 * tuning and capo words.
 */
#include "search/chordtitle.h"

namespace tavrin {

ChordSpelling searchChord(int key, const std::bitset<ToneCountPerOctave>& tones,
                          const ChordTable& chords, std::optional<std::size_t> chosen)
{
    // The bound check lets a chosen index past the table's end fall through to the scan instead of
    // indexing out of range.
    const auto hasTones = [&](std::size_t chord) {
        return chord < chords.size() && chordTones(chords.skeletons[chord]) == tones;
    };
    if (chosen && hasTones(*chosen))
        return {key, chords.names[*chosen], tones};
    // The first match wins, so table order decides between chords with identical tones.
    for (std::size_t chord = 0; chord < chords.size(); ++chord)
        if (hasTones(chord))
            return {key, chords.names[chord], tones};
    return {key, std::nullopt, tones};
}

std::string chordTitle(const ChordSpelling& chord)
{
    if (!chord.chordName)
        return degreeTitle(chord);
    return std::string(rootName(chord)) + *chord.chordName;
}

std::string degreeTitle(const ChordSpelling& chord)
{
    const std::bitset<ToneCountPerOctave>& tones = chord.tones;
    std::string title(rootName(chord));
    if (tones.none())
        return title;
    title += " (";
    for (int tone = 0; tone < ToneCountPerOctave; ++tone) {
        if (!tones[static_cast<std::size_t>(tone)])
            continue;
        // The first degree follows the opening parenthesis directly; each later one gets a
        // separating space.
        if (title.back() != '(')
            title += ' ';
        title += degreeName(tone);
    }
    return title + ")";
}

std::string sheetTitle(std::string_view chordTitle, const SearchSettings& settings)
{
    std::string title(chordTitle);
    title += settings.windowSpan == WideSpan ? ", max 5 frets" : ", max 4 frets";
    title += settings.doublingOff ? ", no doubling" : ", doubling";
    title += settings.standardMuting ? ", standard muting" : ", any muting";
    if (const std::string guitar = instrumentTitle(settings.instrument); !guitar.empty())
        title += ", " + guitar;
    return title;
}

std::string instrumentTitle(const Instrument& instrument)
{
    std::string title;
    if (instrument.openNotes != StandardTuning.openNotes)
        title = instrument.name;
    // Capo 2 gives "capo 2" on standard tuning and "<name>, capo 2" on any other.
    if (instrument.capo > 0)
        title += (title.empty() ? "capo " : ", capo ") + std::to_string(instrument.capo);
    return title;
}

} // namespace tavrin
