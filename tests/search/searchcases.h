#pragma once

#include "search/search.h"
#include "search/settings.h"
#include "shared/searchsettings.h"

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace tavrin::test {

// Tones 0..11 of key C, all essential, with nothing else restricting the
// search: doubling on, any muting pattern, no interval filter.
inline SearchSettings openSettings(std::initializer_list<int> tones)
{
    SearchSettings s;
    for (const int tone : tones)
        s.toneSelected.set(static_cast<std::size_t>(tone));
    s.toneEssential = s.toneSelected;
    return tests::withoutFilters(s);
}

// Random settings in standard tuning, from few tones to many, every option
// mixed.
inline SearchSettings randomSettings(std::mt19937& rng, bool manyTones)
{
    const auto chance = [&rng](unsigned outOf) { return rng() % outOf == 0; };
    SearchSettings s;
    s.key = static_cast<int>(rng() % 12);
    for (std::size_t t = 0; t < 12; ++t) {
        s.toneSelected[t] = manyTones ? !chance(4) : chance(3);
        s.toneEssential[t] = s.toneSelected[t] && chance(3);
    }
    s.melodyTone = chance(3) ? static_cast<int>(rng() % 12) : AnyTone;
    s.bassTone = chance(3) ? static_cast<int>(rng() % 12) : AnyTone;
    s.melodyString = chance(3) ? static_cast<int>(1 + rng() % 4) : AnyString;
    s.windowSpan = chance(2) ? WideSpan : NormalSpan;
    s.doublingOff = chance(2);
    s.standardMuting = chance(2);
    s.noMinorSecondOnTop = chance(2);
    s.noRootAboveMajorSeventh = chance(2);
    s.noMajorThirdAboveSharpNinth = chance(2);
    s.noSeventhAboveThirteenth = chance(2);
    return s;
}

// Any six open strings from C1 to C6 (often with unisons and strings that
// fall), and now and then a capo.
inline Instrument randomInstrument(std::mt19937& rng)
{
    Instrument instrument;
    instrument.name = "random";
    for (int& note : instrument.openNotes)
        note = 24 + static_cast<int>(rng() % 61);
    instrument.capo = rng() % 2 ? 0 : static_cast<int>(rng() % (MaxCapo + 1));
    return instrument;
}

// Random settings on a random instrument, open strings in every window or not.
inline SearchSettings randomSettingsAnyGuitar(std::mt19937& rng, bool manyTones)
{
    SearchSettings s = randomSettings(rng, manyTones);
    s.instrument = randomInstrument(rng);
    s.openAnywhere = rng() % 2 == 0;
    return s;
}

inline std::vector<std::string> lines(const SearchResult& result)
{
    std::vector<std::string> texts;
    for (const VoicingText& text : result.texts)
        texts.push_back(text.str());
    return texts;
}

// The same muting set the comparison tests always use: the standard patterns
// and a few more, one of them never matching.
inline const MutingPatterns& testPatterns()
{
    static const MutingPatterns patterns{"oooooo", ".ooooo", "..oooo", "...ooo",
                                         "oooo..", "o.ooo.", "x.oooo"};
    return patterns;
}

} // namespace tavrin::test
