/*
 * Opens a song for the window by reading its text, from a file or as given, parsing it against the
 * guitar and choosing voicings through findSong, with every failure folded into OpenedSong.error.
 * The remaining functions turn a found song into other forms: a progression path with the movement
 * cost of each change, the song text written back with define lines, and define lines for a
 * search's voicings with names made distinct.
 */
#include "session/songsession.h"

#include "data/textfile.h"
#include "progression/movement.h"
#include "search/naming.h"
#include "song/songdefine.h"
#include "song/songreader.h"
#include "song/songwriter.h"

#include <map>

namespace tavrin {

OpenedSong chooseSong(std::string text, std::string_view fileName, const SearchSettings& settings,
                      const Tables& tables, int easeWeight, NoteNames names, UnknownChords unknown)
{
    OpenedSong opened;
    opened.fileName = std::string(fileName);
    opened.text = std::move(text);
    opened.unknown = unknown;
    SongRead read = readSong(opened.text, opened.fileName, settings.instrument);
    // A parse failure leaves `read` false, so callers can tell an unreadable song from one whose
    // chords could not be chosen.
    if (!read.song) {
        opened.error = read.error;
        return opened;
    }
    opened.read = true;
    opened.found = findSong(std::move(*read.song), opened.fileName, settings, tables, easeWeight,
                            names, unknown);
    // `read` stays true here even on failure; the found song's message becomes the error, so
    // opened() is false.
    if (!opened.found.found())
        opened.error = opened.found.message;
    return opened;
}

OpenedSong openSong(const std::filesystem::path& path, std::string_view shownName,
                    const SearchSettings& settings, const Tables& tables, int easeWeight,
                    NoteNames names, UnknownChords unknown)
{
    FileText file = readWholeFile(path, "song");
    if (!file.text) {
        OpenedSong failed;
        failed.error = file.error;
        return failed;
    }
    return chooseSong(std::move(*file.text), shownName, settings, tables, easeWeight, names,
                      unknown);
}

FoundProgression songAsPath(const FoundSong& found, const Instrument& instrument)
{
    FoundProgression path;
    path.path.total = found.choice.total;
    path.path.cost = found.choice.cost;
    path.easeWeight = found.easeWeight;
    const Voicing* previous = nullptr;
    // Walks the changes as sung, not the distinct chords, so a chord played twice appears twice in
    // the path with its one chosen voicing.
    for (const std::size_t chord : found.song.changes) {
        path.progression.chords.push_back(found.chords.chords[chord]);
        path.path.choices.push_back(found.choice.choices[chord]);
        const Voicing& voicing = found.voicing(chord);
        // The first change has no predecessor and costs 0; changes C, G, C give steps 0, cost(C to
        // G), cost(G to C).
        path.path.steps.push_back(previous ? movementCost(*previous, voicing, instrument) : 0);
        previous = &voicing;
    }
    return path;
}

SongWithDefines songToWrite(std::string_view text, const FoundSong& found, bool fingers)
{
    SongWithDefines written{songWithDefines(text, found.song, found.voicings(), fingers), {}};
    // A refused song keeps only the reason; its text is cleared.
    written.refused = writtenSongError(written.text);
    if (written.refused)
        written.text.clear();
    return written;
}

std::string defineName(std::string_view title, const Voicing& voicing, const ChordTable& chords,
                       const Instrument& instrument)
{
    if (canDefineName(title))
        return std::string(title);
    const std::vector<ShapeName> names = nameShape(voicing, chords, instrument);
    if (!names.empty() && canDefineName(names.front().text))
        return names.front().text;
    // Takes the title up to its first space; with no space, find gives npos and substr keeps the
    // whole title.
    return std::string(title.substr(0, title.find(' ')));
}

std::string defineLinesOf(std::string_view title, const std::vector<Voicing>& voicings,
                          const ChordTable& chords, const Instrument& instrument)
{
    const std::string selector = defineSelector(instrument);
    std::string lines;
    std::map<std::string, int> given;
    for (const Voicing& voicing : voicings) {
        std::string name = defineName(title, voicing, chords, instrument);
        // Counts each name as it is given: three voicings named C become C, C_2 and C_3.
        if (const int count = ++given[name]; count > 1)
            name += '_' + std::to_string(count);
        lines += defineLine(name, voicing, false, selector) + '\n';
    }
    return lines;
}

} // namespace tavrin
