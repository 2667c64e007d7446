#pragma once

#include "symbol/symbol.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrin {

// The key a song is written in, which spells its chord names.
struct SongKey {
    int tonic = 0;  // pitch class, C = 0
    int letter = 0; // of the tonic: 0 C, 1 D, ... 6 B
    bool minor = false;

    bool operator==(const SongKey&) const = default;
};

// A key as {key} writes it ("Db", "Bbm", "F#m", "Es"): the root of a
// symbol, minor when the symbol has a minor third and no major one.
std::optional<SongKey> keyOfName(std::string_view name, NoteNames names);

// The key `semitones` higher, spelled with the fewest accidentals (F# for
// six, and D#m its relative minor); unmoved, as it was.
SongKey movedKey(const SongKey& key, int semitones);

// How a name writes its notes: German H and B, German endings (Fis, Es)
// rather than signs, and ♯ ♭ rather than # b.
struct NoteStyle {
    bool german = false;
    // B for B flat, as German writes it; "Bb" reads the same in German and
    // is kept for a song whose names would no longer show they are German.
    bool germanB = true;
    bool germanEndings = false;
    bool unicodeSigns = false;
};

// Pitch class `pitch` as key `key` spells it: the scale's own letters, and
// the flat 2nd, 3rd, 6th and 7th and the sharp 4th between them (the sharp
// 7th in a minor key), unless that would take a double sign or B#, E#, Cb
// or Fb, when it is the key's kind of sign on the nearest letter.
std::string noteInKey(int pitch, const SongKey& key, NoteStyle style = {});

// The key's name as {key} writes it: "Db", "Bbm".
std::string keyName(const SongKey& key, NoteStyle style = {});

// How the symbols among `symbols` write their notes, read with `names`
// (Automatic: German when one writes H): signs as ♯ ♭ when one writes
// them so, German endings when one writes its root or bass so.
NoteStyle noteStyleOf(std::span<const std::string> symbols, NoteNames names);

// `name` sounding `semitones` higher, its root and slash bass spelled in
// `key` in `style`, the rest as written: nothing when it is no symbol.
std::optional<std::string> transposedName(std::string_view name, int semitones, const SongKey& key,
                                          NoteStyle style);

} // namespace tavrin
