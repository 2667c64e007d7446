#include "search/chordtitle.h"

#include "search/spelling.h"

namespace tavrin {

namespace {

std::bitset<ToneCountPerOctave> skeletonTones(const Skeleton& skeleton)
{
    std::bitset<ToneCountPerOctave> tones;
    for (std::size_t i = 0; i < SkeletonLength; ++i)
        tones[i] = skeletonSelects(skeleton[i]);
    return tones;
}

} // namespace

std::string chordTitle(int key, std::string_view chordName, const Skeleton& skeleton,
                       const std::bitset<ToneCountPerOctave>& tones)
{
    if (tones != skeletonTones(skeleton))
        return degreeTitle(key, tones);
    return std::string(chordKeyName(key)) + std::string(chordName);
}

std::string degreeTitle(int key, const std::bitset<ToneCountPerOctave>& tones)
{
    std::string title(chordKeyName(key));
    if (tones.none())
        return title;
    title += " (";
    for (int tone = 0; tone < ToneCountPerOctave; ++tone) {
        if (!tones[static_cast<std::size_t>(tone)])
            continue;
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
    if (settings.instrument.openNotes != StandardTuning.openNotes)
        title += ", " + settings.instrument.name;
    if (settings.instrument.capo > 0)
        title += ", capo " + std::to_string(settings.instrument.capo);
    return title;
}

} // namespace tavrin
