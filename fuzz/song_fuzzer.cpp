// The song reader fed arbitrary bytes: either a short, readable message that
// names the file, or a song whose chords and changes hold together; a song
// written back with a define for each chord reads again as the same song,
// every chord now pinned to the shape written for it.

#include "data/instrument.h"
#include "fuzzcheck.h"
#include "song/songdefine.h"
#include "song/songreader.h"
#include "song/songwriter.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tavrin::fuzz {
namespace {

// A whole line of input quoted back, a hundred characters of up to four
// bytes, and the words around it.
constexpr std::size_t MessageLimit = 800;
constexpr std::string_view FileName = "fuzz.cho";

void checkMessage(const std::string& message)
{
    require(message.starts_with(FileName), "the message names the file", message);
    require(message.size() <= MessageLimit, "the message stays short", message);
    require(isWellFormedUtf8(message), "the message is UTF-8", message);
    for (const char c : message)
        require(static_cast<unsigned char>(c) >= 0x20 || c == '\t', "no control character",
                message);
}

void checkSong(const Song& song, std::size_t textSize)
{
    require(!song.chords.empty() && song.chords.size() <= MaxSongChords, "1 to 24 chords");
    require(song.defineOffset <= textSize, "the defines go inside the text");
    require(song.capo >= 0 && song.capo <= MaxCapo, "a capo on the neck");
    for (std::size_t t = 0; t < song.changes.size(); ++t) {
        require(song.changes[t] < song.chords.size(), "a change is one of the chords");
        require(t == 0 || song.changes[t] != song.changes[t - 1], "a repeat is one change");
    }
    for (const SongChord& chord : song.chords)
        require(!chord.pin || chord.pin->stringCount() == GuitarStringCount,
                "a pin has the guitar's strings", chord.name);
}

// Each chord's pin, or a shape of its own so that the defines differ.
std::vector<Voicing> shapesFor(const Song& song)
{
    std::vector<Voicing> shapes;
    for (std::size_t c = 0; c < song.chords.size(); ++c) {
        Voicing shape;
        shape.set(1 + static_cast<int>(c % GuitarStringCount), static_cast<int>(c % 10));
        shapes.push_back(song.chords[c].pin.value_or(shape));
    }
    return shapes;
}

void checkWrittenBack(std::string_view text, const Song& song)
{
    const std::vector<Voicing> shapes = shapesFor(song);
    const std::string written = songWithDefines(text, song, shapes, true);
    const SongRead again = readSong(written, FileName, StandardTuning);
    if (!again.song) {
        // Only the defines' bytes can push a song past the size limit.
        require(written.size() > MaxSongBytes, "the written song reads", again.error);
        return;
    }
    require(again.song->changes == song.changes, "the same changes");
    require(again.song->capo == song.capo && again.song->title == song.title,
            "the same capo and title");
    for (std::size_t c = 0; c < song.chords.size(); ++c) {
        const SongChord& chord = song.chords[c];
        require(again.song->chords[c].name == chord.name, "the same chords");
        // A name is defined once, by the song or for its first chord; a name no
        // define can name is an unknown chord and gets none.
        const auto first =
            std::find_if(song.chords.begin(), song.chords.end(),
                         [&](const SongChord& other) { return other.name == chord.name; });
        const bool pinnedBySong =
            std::any_of(song.chords.begin(), song.chords.end(), [&](const SongChord& other) {
                return other.name == chord.name && other.pin;
            });
        if (chord.pin || (!pinnedBySong && canDefineName(chord.name)))
            require(again.song->chords[c].pin ==
                        (chord.pin ? *chord.pin
                                   : shapes[static_cast<std::size_t>(first - song.chords.begin())]),
                    "each chord pinned to its shape", chord.name);
    }
}

} // namespace
} // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SongRead read = readSong(text, fuzz::FileName, StandardTuning);
    if (!read.song) {
        fuzz::checkMessage(read.error);
        return 0;
    }
    fuzz::checkSong(*read.song, size);
    fuzz::checkWrittenBack(text, *read.song);
    return 0;
}
