#pragma once

#include "data/tables.h"
#include "progression/foundprogression.h"
#include "search/settings.h"
#include "song/foundsong.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// A song opened in the window: the file as read, to be written back, and its
// chords chosen.
struct OpenedSong {
    std::string fileName; // how messages name it
    std::string text;
    FoundSong found;
    std::string error; // why it could not be read or chosen; empty when it was
    bool read = false; // read as a song: `found` says what was chosen
    UnknownChords unknown = UnknownChords::Refuse; // what it was chosen with

    bool opened() const { return error.empty(); }
};

// Reads the song `text` and chooses its voicings on `settings` (the guitar
// and the filters; the capo is the song's), each change's ease counting
// `easeWeight` hundredths, with tavrin-find's messages.
OpenedSong chooseSong(std::string text, std::string_view fileName, const SearchSettings& settings,
                      const Tables& tables, int easeWeight = 0,
                      NoteNames names = NoteNames::Automatic,
                      UnknownChords unknown = UnknownChords::Refuse);

// As chooseSong, the song read from the file at `path`, named `shownName`
// (tavrin-find shows the path as given, the window the file's name).
OpenedSong openSong(const std::filesystem::path& path, std::string_view shownName,
                    const SearchSettings& settings, const Tables& tables, int easeWeight = 0,
                    NoteNames names = NoteNames::Automatic,
                    UnknownChords unknown = UnknownChords::Refuse);

// The song's changes as a path, each playing the voicing chosen for its
// chord, with the cost of each change and the song's total movement.
FoundProgression songAsPath(const FoundSong& found, const Instrument& instrument);

// A song written back with a define for each chord's chosen voicing, or why
// it is refused: the reader would not read it again.
struct SongWithDefines {
    std::string text;
    std::optional<std::string> refused;
};
SongWithDefines songToWrite(std::string_view text, const FoundSong& found, bool fingers);

// The name a {define} gives voicing `voicing` of a search titled `title`:
// the title when a define can hold it, else the first chord the shape is
// named, else the title's root.
std::string defineName(std::string_view title, const Voicing& voicing, const ChordTable& chords,
                       const Instrument& instrument);

// Voicings of a search titled `title` on `instrument` as define lines, one a
// line, each marked for the instrument as a written song's are: each named by
// defineName, a name given before getting _2, _3 … so that no define
// overrides another.
std::string defineLinesOf(std::string_view title, const std::vector<Voicing>& voicings,
                          const ChordTable& chords, const Instrument& instrument);

} // namespace tavrin
