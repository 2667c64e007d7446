#include "data/tunings.h"

#include "data/textfile.h"

namespace tavrin {

namespace {

// Semitones above C of the letters A..G.
constexpr std::array<int, 7> LetterSemitones{9, 11, 0, 2, 4, 5, 7};

constexpr std::string_view NoteForm =
    "(a capital letter A to G, an optional # or b, and an octave 0 to 7)";

std::string quoted(std::string_view text) { return "\"" + shownLine(text) + "\""; }

// The note's error, or nothing when it is a note an open string can have.
std::optional<std::string> noteError(std::string_view note, int& midi)
{
    const std::optional<int> parsed = parseNote(note);
    if (!parsed)
        return quoted(note) + " is not a note " + std::string(NoteForm);
    if (*parsed < LowestOpenNote || *parsed > HighestOpenNote)
        return quoted(note) + " lies outside C1 to C6, where an open string can be tuned";
    midi = *parsed;
    return std::nullopt;
}

std::string wrongCountError(std::string_view text)
{
    return quoted(text) + " is not six notes separated by single spaces, string 6 first";
}

// A tuning is chosen by its name, so it needs one, and Standard is built in.
std::optional<std::string> tuningNameError(std::string_view name)
{
    if (name.empty())
        return "the name is empty";
    if (name == StandardTuning.name)
        return "the name Standard is taken by standard tuning, which is built in";
    return std::nullopt;
}

} // namespace

std::optional<int> parseNote(std::string_view text)
{
    if (text.size() < 2 || text.size() > 3 || text.front() < 'A' || text.front() > 'G')
        return std::nullopt;
    int semitone = LetterSemitones[static_cast<std::size_t>(text.front() - 'A')];
    if (text.size() == 3) {
        if (text[1] != '#' && text[1] != 'b')
            return std::nullopt;
        semitone += text[1] == '#' ? 1 : -1;
    }
    const char octave = text.back();
    if (octave < '0' || octave > '7')
        return std::nullopt;
    return 12 * (octave - '0' + 1) + semitone;
}

std::vector<std::string> openStringNames()
{
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'G'; ++letter)
        for (const std::string_view accidental : {"", "#", "b"})
            names.push_back(letter + std::string(accidental));
    return names;
}

std::optional<Instrument> parseTuningNotes(std::string_view text, std::string& error)
{
    // tunings.txt and --tuning tune a guitar.
    Instrument tuning;
    tuning.name.clear();
    std::string_view rest = text;
    for (int string = GuitarStringCount; string >= 1; --string) {
        const std::size_t space = rest.find(' ');
        const std::string_view note = rest.substr(0, space);
        const bool last = string == 1;
        if (last != (space == std::string_view::npos) || note.empty()) {
            error = wrongCountError(text);
            return std::nullopt;
        }
        int midi = 0;
        if (auto noteProblem = noteError(note, midi)) {
            error = std::move(*noteProblem);
            return std::nullopt;
        }
        const auto at = static_cast<std::size_t>(string - 1);
        tuning.openNotes[at] = midi;
        tuning.openNames[at] = std::string(note.substr(0, note.size() - 1));
        rest.remove_prefix(last ? rest.size() : space + 1);
    }
    return tuning;
}

namespace {

struct Entry {
    std::string_view name;
    std::string_view notes;
    std::size_t nameLine = 0;
};

std::string entryError(const Entry& entry, std::size_t problemLine, const std::string& problem)
{
    std::string error = std::string(TuningsFileName) + " line " + std::to_string(problemLine) +
                        ": Wrong tuning at " + shownLine(entry.name) + ": " + problem;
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
        if (auto nameProblem = tuningNameError(entry.name))
            return fail(entryError(entry, entry.nameLine, *nameProblem));
        std::string problem = "no line of notes follows";
        std::optional<Instrument> tuning;
        if (hasNotes)
            tuning = parseTuningNotes(entry.notes, problem);
        if (!tuning)
            return fail(entryError(entry, cursor.number(), problem));
        tuning->name = std::string(entry.name);
        tunings.push_back(*tuning);
    }
    return std::nullopt;
}

TuningsResult parseTunings(std::string_view text)
{
    TuningStore tunings;
    if (auto error = appendTunings(text, tunings))
        return {std::nullopt, std::move(*error)};
    return {std::move(tunings), {}};
}

} // namespace tavrin
