#pragma once

#include "data/instrument.h"
#include "song/songreader.h"
#include "symbol/keyspelling.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// The most --transpose moves a song or a progression, either way.
inline constexpr int MaxSongTranspose = 11;

// The key a song's names are spelled in: its {key}, else the key of its
// first chord that is a symbol (Am: A minor); none without either.
std::optional<SongKey> songKey(std::string_view text, const Song& song, NoteNames names);

struct TransposedSong {
    std::string text;
    std::vector<std::string> warnings; // "FILE line N: ..."
};

// `text`, the song `song` was read from, every chord sounding `semitones`
// higher: each name that is a symbol has its root and slash bass moved and
// spelled in the song's key moved as far, {key} names that key, and each
// define's shape moves as many frets (a define whose name is no symbol keeps
// its name); a define whose shape would leave the neck of `instrument`
// (whose capo is the one the moved shapes are played at) is dropped with a
// warning. Every other byte stays.
TransposedSong transposeSongText(std::string_view text, const Song& song, int semitones,
                                 NoteNames names, const Instrument& instrument,
                                 std::string_view fileName);

// `shape` moved `semitones` frets up the neck, when it stays on it: every
// sounding string at least at the capo, at most at `instrument`'s last fret.
std::optional<Voicing> movedShape(const Voicing& shape, int semitones,
                                  const Instrument& instrument);

} // namespace tavrin
