/*
 * Reads tunings.txt into a TuningStore, where each entry is a name line, a line of space-separated
 * notes, and an optional instrument line. appendTunings walks the text with a LineCursor and
 * checks each name with tuningNameError. It turns the notes into an Instrument through
 * parseTuningNotes and parseNote, and when a copy of the cursor sees an instrument line next, it
 * fills kind, scale and frets through parseInstrumentLine. Every message goes through entryError,
 * which adds the file name and line, and the first one cuts the store back to its size before the
 * call.
 */
#include "data/tunings.h"

#include "data/textfile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tavrin {

namespace {

// Semitones above C of the letters A..G.
constexpr std::array<int, 7> LetterSemitones{9, 11, 0, 2, 4, 5, 7};

// Appended to the message for anything parseNote rejects.
constexpr std::string_view NoteForm =
    "(a capital letter A to G, an optional # or b, and an octave 0 to 7)";

// Every quoted piece of a message goes through shownLine, so a bad byte or control character from
// the file is written out rather than printed.
std::string quoted(std::string_view text) { return "\"" + shownLine(text) + "\""; }

// The note's error, or nothing when it is a note an open string can have.
std::optional<std::string> noteError(std::string_view note, int& midi)
{
    // The range is checked only after parsing, so a well-formed note such as A0 (21) gets the
    // range message, not the form message; `midi` is written only on success.
    const std::optional<int> parsed = parseNote(note);
    if (!parsed)
        return quoted(note) + " is not a note " + std::string(NoteForm);
    if (*parsed < LowestOpenNote || *parsed > HighestOpenNote)
        return quoted(note) + " lies outside B0 to C6, where an open string can be tuned";
    midi = *parsed;
    return std::nullopt;
}

// Used both for a missing note between spaces and for a count outside MinStringCount to
// MaxStringCount, so the whole line is quoted rather than one note.
std::string wrongCountError(std::string_view text)
{
    return quoted(text) + " is not " + std::to_string(MinStringCount) + " to " +
           std::to_string(MaxStringCount) +
           " notes separated by single spaces, the highest-numbered string first";
}

// A tuning is chosen by its name, so it needs one, and Standard is built in.
std::optional<std::string> tuningNameError(std::string_view name)
{
    if (name.empty())
        return "the name is empty";
    // An exact byte comparison, so a name differing only in case is accepted.
    if (name == StandardTuning.name)
        return "the name Standard is taken by standard tuning, which is built in";
    return std::nullopt;
}

} // namespace

std::optional<int> parseNote(std::string_view text)
{
    // Only two or three bytes pass: letter and octave, or letter, accidental and octave; a
    // lowercase letter or 'H' fails here.
    if (text.size() < 2 || text.size() > 3 || text.front() < 'A' || text.front() > 'G')
        return std::nullopt;
    int semitone = LetterSemitones[static_cast<std::size_t>(text.front() - 'A')];
    if (text.size() == 3) {
        if (text[1] != '#' && text[1] != 'b')
            return std::nullopt;
        // A sharp adds one and a flat takes one, so a flat can fall below C of its octave: "Cb0"
        // gives 12 * 1 - 1 = 11.
        semitone += text[1] == '#' ? 1 : -1;
    }
    const char octave = text.back();
    if (octave < '0' || octave > '7')
        return std::nullopt;
    // Octave 0 starts at 12, so "E2" is 12 * 3 + 4 = 40 and "Eb4" is 12 * 5 + 3 = 63.
    return 12 * (octave - '0' + 1) + semitone;
}

std::vector<std::string> openStringNames()
{
    std::vector<std::string> names;
    // Each letter bare, then with '#', then with 'b' (A, A#, Ab, B, ...), 21 names in the same
    // order as OpenNames in tuningstore.cpp.
    for (char letter = 'A'; letter <= 'G'; ++letter)
        for (const std::string_view accidental : {"", "#", "b"})
            names.push_back(letter + std::string(accidental));
    return names;
}

std::optional<Instrument> parseTuningNotes(std::string_view text, std::string& error)
{
    Instrument tuning;
    // Cleared so that only the notes of `text` end up in the tuning, whatever a default Instrument
    // holds.
    tuning.name.clear();
    tuning.openNotes.clear();
    tuning.openNames.clear();
    // Read the highest-numbered string first; reversed below.
    for (std::string_view rest = text;;) {
        const std::size_t space = rest.find(' ');
        const std::string_view note = rest.substr(0, space);
        // An empty piece means a leading, trailing or doubled space or an empty line; reaching
        // MaxStringCount with a piece still to read means too many notes.
        if (note.empty() || tuning.openNotes.size() == MaxStringCount) {
            error = wrongCountError(text);
            return std::nullopt;
        }
        int midi = 0;
        if (auto noteProblem = noteError(note, midi)) {
            error = std::move(*noteProblem);
            return std::nullopt;
        }
        tuning.openNotes.push_back(midi);
        // The octave is always the last byte, so dropping one byte keeps letter and accidental:
        // "Eb4" is kept as "Eb".
        tuning.openNames.emplace_back(note.substr(0, note.size() - 1));
        if (space == std::string_view::npos)
            break;
        rest.remove_prefix(space + 1);
    }
    // Too few notes can only be known once the last one has been read.
    if (tuning.stringCount() < MinStringCount) {
        error = wrongCountError(text);
        return std::nullopt;
    }
    // Both lists are reversed together so index 0 is string 1, the note written last: "E2 A2 D3 G3
    // B3 E4" starts with E4 (64).
    std::reverse(tuning.openNotes.begin(), tuning.openNotes.end());
    std::reverse(tuning.openNames.begin(), tuning.openNames.end());
    return tuning;
}

namespace {

constexpr std::array<std::pair<std::string_view, InstrumentKind>, 4> KindNames{{
    {"guitar", InstrumentKind::Guitar},
    {"ukulele", InstrumentKind::Ukulele},
    {"mandolin", InstrumentKind::Mandolin},
    {"bass", InstrumentKind::Bass},
}};

// Scale lengths from a soprano ukulele's to beyond a long-scale bass's.
constexpr int ShortestScaleMm = 200;
constexpr int LongestScaleMm = 1000;

constexpr std::string_view InstrumentLineForm =
    "the instrument line is \"instrument KIND SCALE-MM FRETS\", KIND guitar, ukulele, mandolin "
    "or bass";

// A whole number from `low` to `high` written in plain digits.
std::optional<int> numberIn(std::string_view text, int low, int high)
{
    // At most four digits and nothing else, so std::stoi cannot overflow or throw, and signs,
    // spaces or "1e3" fail; leading zeros are accepted.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int value = std::stoi(std::string(text));
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        // Splits at every single space, so two spaces in a row give an empty word and the word
        // count no longer matches.
        words.push_back(text.substr(start, space - start));
        if (space == std::string_view::npos)
            return words;
        start = space + 1;
    }
}

} // namespace

std::string_view instrumentKindName(InstrumentKind kind)
{
    for (const auto& [name, named] : KindNames)
        if (named == kind)
            return name;
    // A kind missing from KindNames is written as "guitar".
    return KindNames[0].first;
}

bool parseInstrumentLine(std::string_view text, Instrument& instrument, std::string& error)
{
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.size() != 4 || words[0] != InstrumentLineWord) {
        error = quoted(text) + ": " + std::string(InstrumentLineForm);
        return false;
    }
    const auto kind = std::find_if(KindNames.begin(), KindNames.end(),
                                   [&](const auto& named) { return named.first == words[1]; });
    if (kind == KindNames.end()) {
        error =
            quoted(words[1]) + " is not a kind of instrument: " + std::string(InstrumentLineForm);
        return false;
    }
    const std::optional<int> scale = numberIn(words[2], ShortestScaleMm, LongestScaleMm);
    if (!scale) {
        error = quoted(words[2]) + " is not a scale length, a whole number of millimetres from " +
                std::to_string(ShortestScaleMm) + " to " + std::to_string(LongestScaleMm);
        return false;
    }
    const std::optional<int> frets = numberIn(words[3], MinNeckFrets, MaxNeckFrets);
    if (!frets) {
        error = quoted(words[3]) + " is not a number of frets from " +
                std::to_string(MinNeckFrets) + " to " + std::to_string(MaxNeckFrets);
        return false;
    }
    // The fields are set only after all three checks pass, which is what leaves `instrument`
    // unchanged on failure.
    instrument.kind = kind->second;
    instrument.scaleLengthMm = *scale;
    instrument.neckFrets = *frets;
    return true;
}

namespace {

struct Entry {
    std::string_view name;
    std::string_view notes;
    std::size_t nameLine = 0;
};

// Whether `line` is an instrument line rather than the next tuning's name.
bool startsInstrumentLine(std::string_view line)
{
    // The word must stand alone or be followed by a space, so a tuning named "instruments" is read
    // as a name.
    return line.starts_with(InstrumentLineWord) &&
           (line.size() == InstrumentLineWord.size() || line[InstrumentLineWord.size()] == ' ');
}

std::string entryError(const Entry& entry, std::size_t problemLine, const std::string& problem)
{
    std::string error = std::string(TuningsFileName) + " line " + std::to_string(problemLine) +
                        ": Wrong tuning at " + shownLine(entry.name) + ": " + problem;
    // LineCursor strips only a CR right before a newline, so a CR still inside the name or notes
    // is a lone one; the note points at whichever line holds it.
    if (entry.name.find('\r') != std::string_view::npos)
        error += loneCrNote(TuningsFileName, entry.nameLine);
    else if (entry.notes.find('\r') != std::string_view::npos)
        error += loneCrNote(TuningsFileName, entry.nameLine + 1);
    return error;
}

} // namespace

std::optional<std::string> appendTunings(std::string_view text, TuningStore& tunings)
{
    text = withoutByteOrderMark(text);
    if (auto error = nulByteError(text, TuningsFileName))
        return error;
    const std::size_t before = tunings.size();
    // Every error return goes through this, so the call adds all of the file's entries or none of
    // them.
    const auto fail = [&tunings, before](std::string error) {
        tunings.truncate(before);
        return std::optional<std::string>(std::move(error));
    };
    LineCursor cursor(text);
    Entry entry;
    while (cursor.next(entry.name)) {
        entry.nameLine = cursor.number();
        entry.notes = {};
        const bool hasNotes = cursor.next(entry.notes);
        // The notes line is already taken, but a name error is reported on the name's own line.
        if (auto nameProblem = tuningNameError(entry.name))
            return fail(entryError(entry, entry.nameLine, *nameProblem));
        // Stays the problem only when the file ends after the name; parseTuningNotes overwrites it
        // otherwise.
        std::string problem = "no line of notes follows";
        std::optional<Instrument> tuning;
        if (hasNotes)
            tuning = parseTuningNotes(entry.notes, problem);
        // cursor.number() is the notes line when one was read, and still the name line when it was
        // not.
        if (!tuning)
            return fail(entryError(entry, cursor.number(), problem));
        // Looking ahead on a copy leaves a line that is not an instrument line unread, so it
        // becomes the next entry's name.
        LineCursor ahead = cursor;
        std::string_view instrumentLine;
        if (ahead.next(instrumentLine) && startsInstrumentLine(instrumentLine)) {
            cursor = ahead;
            if (!parseInstrumentLine(instrumentLine, *tuning, problem))
                return fail(entryError(entry, cursor.number(), problem));
        }
        // Named last because parseTuningNotes leaves the name empty; duplicate names are stored as
        // they come, and TuningStore::find gives the first.
        tuning->name = std::string(entry.name);
        tunings.push_back(*tuning);
    }
    return std::nullopt;
}

TuningsResult parseTunings(std::string_view text)
{
    TuningStore tunings;
    // A fresh store, so a failing file yields only the message, never some of its tunings.
    if (auto error = appendTunings(text, tunings))
        return {std::nullopt, std::move(*error)};
    return {std::move(tunings), {}};
}

} // namespace tavrin
