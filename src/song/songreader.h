#pragma once

#include "data/instrument.h"
#include "search/voicing.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// A song has at most this many distinct chords: the choice of their voicings
// grows with each one.
inline constexpr std::size_t MaxSongChords = 24;
// A {transpose} moves the sound at most this many semitones either way.
inline constexpr int MaxTranspose = 24;
// Songs are a few kilobytes; anything this large is not one.
inline constexpr std::size_t MaxSongBytes = std::size_t{1} << 20;

// Bytes [begin, end) of a song's file.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const TextSpan&) const = default;
};

// One chord name of a song, as written in its brackets.
struct SongChord {
    std::string name;
    std::size_t line = 0;       // where it is first sung, from 1
    std::optional<Voicing> pin; // the shape a {define} or {chord} gives it
    std::size_t pinLine = 0;    // of that define
    // Semitones its sound is moved by the {transpose} it is sung under: the
    // same name under another transpose is another chord.
    int transpose = 0;
};

// What a ChordPro song says about its chords.
struct Song {
    std::string title;                // of its first {title}, empty without one
    int capo = 0;                     // of its {capo}
    std::vector<SongChord> chords;    // distinct, in order of first appearance
    std::vector<std::size_t> changes; // into chords, as sung, a repeat once
    // Where new {define} lines go: the byte after the song's opening run of
    // directives, comments and blank lines.
    std::size_t defineOffset = 0;
    std::string lineEnding = "\n"; // of the song's first line: LF, CR LF or CR
    // What the instrument's defines are marked with (defineSelector); the
    // song's defines marked for another instrument are not read.
    std::string defineSelector;
    // The file is not UTF-8 and was read as Latin-1: names and title above
    // are in UTF-8, and lines added to the file go back to Latin-1.
    bool latin1 = false;
    // Where the file says what a rewrite changes, as its bytes are (Latin-1
    // or UTF-8), spaces around a value left out: each chord name in
    // brackets, the first {key}'s value, each {capo} value and its whole
    // line with the line ending, and the text after each define's colon
    // (a define read for this instrument). A name or value that runs on
    // past a backslash joining two lines has no place.
    std::vector<TextSpan> namePlaces;
    std::optional<TextSpan> keyValue;
    struct DirectivePlace {
        TextSpan value;
        TextSpan line;
    };
    std::vector<DirectivePlace> capoPlaces;
    std::vector<DirectivePlace> definePlaces;
    // What is read but likely not meant ("FILE line N: …"): a define that
    // gives no frets or sounds nothing a chord holds.
    std::vector<std::string> warnings;
};

struct SongRead {
    std::optional<Song> song;
    std::string error; // "FILE line N: what is wrong"
};

// Reads a ChordPro song from `text` for `instrument` (its strings and neck;
// the capo is the song's). `fileName` is how messages name the file. Text
// past MaxSongBytes or with a NUL byte is refused; text not in UTF-8 is read
// as Latin-1 (ISO 8859-1), as ChordPro readers do, with a warning.
SongRead readSong(std::string_view text, std::string_view fileName, const Instrument& instrument);

} // namespace tavrin
