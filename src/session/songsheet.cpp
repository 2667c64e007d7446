/*
 * Builds a song's chord sheet by viewing its distinct chords and chosen voicings as a path, so
 * each box is drawn by pathBox, titled with the song's title or else its symbols, under the song's
 * capo.
 */
#include "session/songsheet.h"

#include "search/chordtitle.h"

namespace tavrin {

SheetInput songSheet(const FoundSong& found, const SearchSettings& base, const ChordTable& chords,
                     const PathBoxStyle& style, Paper paper)
{
    // The boxes are a path's, one a distinct chord.
    const FoundProgression asPath{found.chords, {found.choice.choices, {}, found.choice.total}};
    SearchSettings played = base;
    played.instrument.capo = found.song.capo;
    SheetInput sheet;
    sheet.title =
        sheetTitle(found.song.title.empty() ? symbolsText(found.chords) : found.song.title, played);
    sheet.paper = paper;
    for (std::size_t c = 0; c < found.chords.chords.size(); ++c)
        sheet.boxes.push_back(pathBox(asPath, c, chords, style));
    return sheet;
}

} // namespace tavrin
