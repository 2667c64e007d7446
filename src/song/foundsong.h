#pragma once

#include "data/tables.h"
#include "progression/progression.h"
#include "search/settings.h"
#include "song/sharedsearches.h"
#include "song/songchoice.h"
#include "song/songreader.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// What a song's unknown chords do: refuse the song, or drop them from its
// changes with a warning each (their brackets stay in a written song).
enum class UnknownChords { Refuse, Skip };

// A song read, each distinct chord searched and one voicing chosen for each.
struct FoundSong {
    enum class Problem { None, UnknownChord, NoVoicing, TooMany, TooComplex };

    Song song;
    // The distinct chords in order of first appearance, named as sung, each
    // with its candidates: every voicing, or the shape its define pins.
    Progression chords;
    SongChoice choice;  // only when there is no problem
    int easeWeight = 0; // in hundredths: what each change's ease adds to the cost
    Problem problem = Problem::None;
    std::string message;      // what is wrong, naming the file and the line
    std::string problemChord; // the chord with no voicing, as sung
    // Each chord that is no symbol and no define pins, "FILE line N: unknown
    // chord 'X': why"; the message holds them all, a line each.
    std::vector<std::string> unknownChords;
    // Automatic note names read the song's chords as German ones: worth a word.
    bool germanNamesRead = false;

    bool found() const { return problem == Problem::None; }
    // The voicing chosen for distinct chord `chord`.
    const Voicing& voicing(std::size_t chord) const;
    // One for each distinct chord, in order of first appearance.
    std::vector<Voicing> voicings() const;
    // One for each change, as sung.
    std::vector<Voicing> changeVoicings() const;
};

// The song's chords searched on `settings` (the guitar and the filters; key,
// tones, melody and bass come from the chords) with the song's capo, and
// their voicings chosen. Under a capo the names are the shapes' names: X is
// searched as the chord X sounds, X moved up by the capo. Each change's ease
// counts `easeWeight` hundredths. `names` is taken for the whole song:
// Automatic reads every chord with German names when one of them writes H.
// A chord whose name is no symbol plays the shape its define pins; every
// chord with neither is listed at once. `shared`, when given, makes each
// search once for the same song at every capo.
FoundSong findSong(Song song, std::string_view fileName, const SearchSettings& settings,
                   const Tables& tables, int easeWeight = 0, NoteNames names = NoteNames::Automatic,
                   UnknownChords unknown = UnknownChords::Refuse, SharedSearches* shared = nullptr);

// The guitar the song is played on: `instrument` with the song's capo.
Instrument songInstrument(const Song& song, Instrument instrument);

} // namespace tavrin
