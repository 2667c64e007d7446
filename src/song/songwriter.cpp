#include "song/songwriter.h"

#include "data/textfile.h"
#include "song/songdefine.h"

#include <set>

namespace tavrin {

std::string songWithDefines(std::string_view text, const Song& song,
                            const std::vector<Voicing>& voicings, bool withFingers)
{
    std::string defines;
    // A name the song defines keeps its own define, and a name sung under two
    // transposes gets one; a name no define can name (an unknown chord) none.
    std::set<std::string_view> defined;
    for (const SongChord& chord : song.chords)
        if (chord.pin)
            defined.insert(chord.name);
    for (std::size_t c = 0; c < song.chords.size(); ++c)
        if (!song.chords[c].pin && canDefineName(song.chords[c].name) &&
            defined.insert(song.chords[c].name).second)
            defines +=
                defineLine(song.chords[c].name, voicings[c], withFingers, song.defineSelector) +
                song.lineEnding;
    if (song.latin1)
        defines = asLatin1(defines);
    std::string written(text.substr(0, song.defineOffset));
    written += defines;
    written += text.substr(song.defineOffset);
    return written;
}

std::optional<std::string> writtenSongError(std::string_view written)
{
    if (written.size() <= MaxSongBytes)
        return std::nullopt;
    return "the song with its defines would be " + std::to_string(written.size()) +
           " bytes, past the " + std::to_string(MaxSongBytes >> 20) +
           " MiB a song may hold to be read again";
}

} // namespace tavrin
