/*
 * Searches each distinct chord of a read song and chooses one voicing for each, returning a
 * FoundSong that carries either the choice or a problem with its message. findSong names the
 * chords, refusing or dropping unknown ones, turns each into search settings moved by the capo and
 * any transpose, takes a define's pinned shape as the only candidate or else runs a search, then
 * hands every candidate and the change order to chooseSongVoicings. Each failure returns early
 * through failed(), so `choice` is filled only when there is no problem. The accessors index the
 * chosen voicing by distinct chord.
 */
#include "song/foundsong.h"

#include "data/textfile.h"
#include "progression/foundprogression.h"
#include "progression/narrowing.h"
#include "progression/progressionbudget.h"
#include "search/search.h"
#include "song/songdefine.h"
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
    // Summing log2 of each count gives log2 of their product without overflow: counts 8, 4 and 16
    // give 3 + 2 + 4 = 9, that is 512 combinations.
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
// a capo at that fret, or a {transpose} of that many.
ChordSymbol transposed(ChordSymbol symbol, int semitones)
{
    // The second modulo keeps negative shifts in 0 to 11: tone 2 moved by -5 gives (-3 % 12 + 12)
    // % 12 = 9.
    const auto moved = [semitones](int tone) { return ((tone + semitones) % 12 + 12) % 12; };
    symbol.root = moved(symbol.root);
    if (symbol.bass)
        symbol.bass = moved(*symbol.bass);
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
            // The tone is taken relative to the chord's key and indexes its selected tones.
            soundsATone = soundsATone || chord.toneSelected[static_cast<std::size_t>(
                                             chord.instrument.toneAt(chord.key, s, shape.at(s)))];
        }
    // True when nothing sounds; otherwise true only when some sounding string lands on a selected
    // tone.
    return !sounds || soundsATone;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : "\n") + line;
    return joined;
}

// The song without the chords that have no symbol (and no define): their
// changes dropped, the changes on either side of one becoming one when they
// are the same chord.
void dropUnknownChords(Song& song, std::vector<std::optional<ChordSymbol>>& symbols)
{
    // Maps each old chord index to its new one; the old size marks a dropped chord, since no new
    // index can reach it.
    std::vector<std::size_t> kept(song.chords.size(), song.chords.size());
    std::vector<SongChord> chords;
    std::vector<std::optional<ChordSymbol>> keptSymbols;
    for (std::size_t c = 0; c < song.chords.size(); ++c)
        if (symbols[c] || song.chords[c].pin) {
            kept[c] = chords.size();
            chords.push_back(std::move(song.chords[c]));
            keptSymbols.push_back(std::move(symbols[c]));
        }
    std::vector<std::size_t> changes;
    // Changes A, X, A with X dropped become one A, because the second A would repeat the last
    // change; A, X, B become A, B.
    for (const std::size_t chord : song.changes)
        if (kept[chord] < chords.size() && (changes.empty() || changes.back() != kept[chord]))
            changes.push_back(kept[chord]);
    song.chords = std::move(chords);
    song.changes = std::move(changes);
    // The symbols stay parallel to song.chords, as the settings loop in findSong reads them by the
    // same index.
    symbols = std::move(keptSymbols);
}

// What a pinned shape whose name is no symbol sounds: its lowest note as the
// key, every tone it sounds essential.
SymbolChord shapeChord(const Voicing& shape, const Instrument& instrument)
{
    SymbolChord chord;
    // The lowest sounding pitch by noteAt, with -1 meaning nothing has sounded yet.
    int lowest = -1;
    for (int s = 1; s <= shape.stringCount(); ++s)
        if (shape.at(s) != Muted && (lowest < 0 || instrument.noteAt(s, shape.at(s)) < lowest))
            lowest = instrument.noteAt(s, shape.at(s));
    // A shape with every string muted is keyed at 0 and gets no tones.
    chord.key = lowest < 0 ? 0 : lowest % 12;
    for (int s = 1; s <= shape.stringCount(); ++s)
        if (shape.at(s) != Muted)
            chord.tones.set(static_cast<std::size_t>(instrument.toneAt(chord.key, s, shape.at(s))));
    // Every tone sounded counts as essential, so the chord asks for all of them.
    chord.essential = chord.tones;
    return chord;
}

} // namespace

const Voicing& FoundSong::voicing(std::size_t chord) const
{
    // choice.choices holds one candidate index per distinct chord; it is meaningful only when the
    // song was found.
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

// The song's capo replaces the one given; the tuning and strings stay.
Instrument songInstrument(const Song& song, Instrument instrument)
{
    instrument.capo = song.capo;
    return instrument;
}

FoundSong findSong(Song song, std::string_view fileName, const SearchSettings& settings,
                   const Tables& tables, int easeWeight, NoteNames names, UnknownChords unknown,
                   SharedSearches* shared)
{
    FoundSong found;
    found.easeWeight = easeWeight;
    found.song = std::move(song);
    std::vector<std::string> sungNames;
    for (const SongChord& sung : found.song.chords)
        sungNames.push_back(sung.name);
    // Decided from all the names as sung before any is parsed, so the whole song is read with one
    // kind of note names.
    found.germanNamesRead = readsGermanAutomatically(names, sungNames);
    names = noteNamesFor(names, sungNames);
    std::vector<std::optional<ChordSymbol>> symbols;
    for (const SongChord& sung : found.song.chords) {
        SymbolParse parsed = parseSymbol(sung.name, names);
        // A name a define cannot name could not be written back.
        if (!canDefineName(sung.name)) {
            // A name that cannot be written back is treated as unknown even when it parses.
            parsed.symbol.reset();
            parsed.error.message = "it holds a space or a brace, which a {define} cannot name";
        }
        // A name a define pins is a chord of the song, symbol or not.
        if (!parsed.symbol && !sung.pin)
            found.unknownChords.push_back(linePlace(fileName, sung.line) + "unknown chord '" +
                                          shownLine(sung.name) + "': " + parsed.error.message);
        symbols.push_back(std::move(parsed.symbol));
    }
    if (!found.unknownChords.empty()) {
        if (unknown == UnknownChords::Refuse)
            return failed(std::move(found), FoundSong::Problem::UnknownChord,
                          joinedLines(found.unknownChords));
        // In Skip mode each unknown chord becomes a warning before its changes are dropped.
        for (const std::string& skipped : found.unknownChords)
            found.song.warnings.push_back(skipped + "; skipped");
        dropUnknownChords(found.song, symbols);
        if (found.song.chords.empty()) {
            found.unknownChords.clear(); // listed as skipped already
            return failed(std::move(found), FoundSong::Problem::UnknownChord,
                          std::string(fileName) + ": every chord of the song is unknown");
        }
    }
    SearchSettings base = progressionBase(settings);
    base.instrument = songInstrument(found.song, settings.instrument);
    for (std::size_t c = 0; c < found.song.chords.size(); ++c) {
        const SongChord& sung = found.song.chords[c];
        ProgressionChord chord;
        chord.symbol = sung.name;
        // The shape's name is moved up by the capo plus the chord's transpose before matching:
        // under capo 2, a shape named G (tone 7) is searched as tone 9.
        chord.chord = symbols[c]
                          ? matchSymbol(transposed(*symbols[c], found.song.capo + sung.transpose),
                                        tables.chords)
                          : shapeChord(*sung.pin, base.instrument);
        chord.settings = chordSettings(chord.chord, base);
        // A pinned chord is not searched: its define's shape is its one candidate, index 0, and
        // its settings serve only the tone check.
        if (sung.pin) {
            if (!soundsAChordTone(*sung.pin, chord.settings))
                found.song.warnings.push_back(linePlace(fileName, sung.pinLine) + "define of '" +
                                              shownLine(sung.name) + "' sounds no tone of " +
                                              shownLine(sung.name));
            chord.voicings = {*sung.pin};
            chord.pin = 0;
        } else {
            // With shared searches, the same settings met again, as for the song at another capo,
            // reuse the earlier result.
            const SearchResult result = shared ? shared->search(chord.settings, tables.muting)
                                               : runSearch(chord.settings, tables.muting);
            // Reaching the search limit fails the whole song rather than choosing from a partial
            // list.
            if (result.stoppedAtLimit)
                return failed(std::move(found), FoundSong::Problem::TooMany,
                              std::string(NarrowSearchText) + ": " + sung.name);
            if (result.rows.empty()) {
                // The name as sung, kept for the caller apart from the message.
                found.problemChord = sung.name;
                return failed(std::move(found), FoundSong::Problem::NoVoicing,
                              linePlace(fileName, sung.line) + "no voicing for " + sung.name +
                                  "; narrowed by " +
                                  narrowingSettings(chord.settings, tables.muting));
            }
            chord.voicings = result.rows;
        }
        found.chords.chords.push_back(std::move(chord));
    }
    // Candidates are per distinct chord; the changes give the order they are played in, so the
    // movement between neighbours and each change's ease can be costed.
    const Candidates candidates = found.chords.candidates();
    found.choice = chooseSongVoicings(candidates, found.song.changes, base.instrument,
                                      easeCosts(candidates, base.instrument, easeWeight));
    if (found.choice.tooComplex) {
        // shrinkingOption, measured by choiceSpace, may suggest a narrower setting; without one
        // the message suggests pinning chords only.
        const std::optional<std::string> option =
            shrinkingOption(found.chords, tables.muting, choiceSpace);
        return failed(std::move(found), FoundSong::Problem::TooComplex,
                      std::string(fileName) + ": song too complex: " +
                          (option ? "try " + *option + " (or pin chords)" : "pin chords"));
    }
    return found;
}

} // namespace tavrin
