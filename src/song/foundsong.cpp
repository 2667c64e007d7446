#include "song/foundsong.h"

#include "data/textfile.h"
#include "progression/foundprogression.h"
#include "progression/narrowing.h"
#include "progression/progressionbudget.h"
#include "search/search.h"
#include "symbol/symbol.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace tavrin {

namespace {

// How many ways the song's chords could be voiced, as a sum of logarithms:
// what the choice has to search through.
double choiceSpace(const std::vector<std::uint64_t>& counts)
{
    double space = 0.0;
    for (const std::uint64_t count : counts)
        space += std::log2(static_cast<double>(count));
    return space;
}

FoundSong failed(FoundSong found, FoundSong::Problem problem, std::string message)
{
    found.problem = problem;
    found.message = std::move(message);
    return found;
}

std::string linePlace(std::string_view fileName, std::size_t line)
{
    return std::string(fileName) + " line " + std::to_string(line) + ": ";
}

// The symbol moved up `semitones`: what a shape named `symbol` sounds under
// a capo at that fret.
ChordSymbol transposed(ChordSymbol symbol, int semitones)
{
    symbol.root = (symbol.root + semitones) % 12;
    if (symbol.bass)
        symbol.bass = (*symbol.bass + semitones) % 12;
    return symbol;
}

// Whether a pinned shape sounds one tone of the chord it is named for; a
// shape of nothing at all is warned about as it is read.
bool soundsAChordTone(const Voicing& shape, const SearchSettings& chord)
{
    bool sounds = false;
    bool soundsATone = false;
    for (int s = 1; s <= shape.stringCount(); ++s)
        if (shape.at(s) != Muted) {
            sounds = true;
            soundsATone = soundsATone || chord.toneSelected[static_cast<std::size_t>(
                                             chord.instrument.toneAt(chord.key, s, shape.at(s)))];
        }
    return !sounds || soundsATone;
}

} // namespace

const Voicing& FoundSong::voicing(std::size_t chord) const
{
    return chords.chords[chord].voicings[choice.choices[chord]];
}

std::vector<Voicing> FoundSong::voicings() const
{
    std::vector<Voicing> all;
    for (std::size_t c = 0; c < chords.chords.size(); ++c)
        all.push_back(voicing(c));
    return all;
}

std::vector<Voicing> FoundSong::changeVoicings() const
{
    std::vector<Voicing> all;
    for (const std::size_t chord : song.changes)
        all.push_back(voicing(chord));
    return all;
}

Instrument songInstrument(const Song& song, Instrument instrument)
{
    instrument.capo = song.capo;
    return instrument;
}

FoundSong findSong(Song song, std::string_view fileName, const SearchSettings& settings,
                   const Tables& tables, int easeWeight, NoteNames names)
{
    FoundSong found;
    found.easeWeight = easeWeight;
    found.song = std::move(song);
    std::vector<std::string> sungNames;
    for (const SongChord& sung : found.song.chords)
        sungNames.push_back(sung.name);
    found.germanNamesRead = readsGermanAutomatically(names, sungNames);
    names = noteNamesFor(names, sungNames);
    SearchSettings base = progressionBase(settings);
    base.instrument = songInstrument(found.song, settings.instrument);
    for (const SongChord& sung : found.song.chords) {
        const SymbolParse parsed = parseSymbol(sung.name, names);
        if (!parsed.symbol)
            return failed(std::move(found), FoundSong::Problem::UnknownChord,
                          linePlace(fileName, sung.line) + "unknown chord '" +
                              shownLine(sung.name) + "': " + parsed.error.message);
        ProgressionChord chord;
        chord.symbol = sung.name;
        chord.chord = matchSymbol(transposed(*parsed.symbol, found.song.capo), tables.chords);
        chord.settings = chordSettings(chord.chord, base);
        if (sung.pin) {
            if (!soundsAChordTone(*sung.pin, chord.settings))
                found.song.warnings.push_back(linePlace(fileName, sung.pinLine) + "define of '" +
                                              shownLine(sung.name) + "' sounds no tone of " +
                                              shownLine(sung.name));
            chord.voicings = {*sung.pin};
            chord.pin = 0;
        } else {
            const SearchResult result = runSearch(chord.settings, tables.muting);
            if (result.stoppedAtLimit)
                return failed(std::move(found), FoundSong::Problem::TooMany,
                              std::string(NarrowSearchText) + ": " + sung.name);
            if (result.rows.empty())
                return failed(std::move(found), FoundSong::Problem::NoVoicing,
                              linePlace(fileName, sung.line) + "no voicing for " + sung.name +
                                  "; narrowed by " +
                                  narrowingSettings(chord.settings, tables.muting));
            chord.voicings = result.rows;
        }
        found.chords.chords.push_back(std::move(chord));
    }
    const Candidates candidates = found.chords.candidates();
    found.choice = chooseSongVoicings(candidates, found.song.changes, base.instrument,
                                      easeCosts(candidates, base.instrument, easeWeight));
    if (found.choice.tooComplex) {
        const std::optional<std::string> option =
            shrinkingOption(found.chords, tables.muting, choiceSpace);
        return failed(std::move(found), FoundSong::Problem::TooComplex,
                      std::string(fileName) + ": song too complex: " +
                          (option ? "try " + *option + " (or pin chords)" : "pin chords"));
    }
    return found;
}

} // namespace tavrin
