/*
 * Answers a request for a song or a progression. It transposes first when asked, then either
 * chooses voicings at the written capo or tries every capo from 0 up to the instrument's highest
 * suggested one. Songs are rebuilt per capo by songAtCapo after their symbol defines are removed,
 * and progressions by moving their pins, and each capo is searched in turn. A failure other than a
 * missing voicing ends the comparison at once and becomes the answer. Otherwise orderCapos puts
 * the best row first, and since one row is pushed per capo from 0 upward with no gaps, that row's
 * capo number is also its index in the per-capo results.
 */
#include "session/capochoice.h"

#include "data/textfile.h"
#include "search/shape.h"
#include "song/songreader.h"
#include "song/songtranspose.h"

#include <algorithm>

namespace tavrin {

namespace {

// Single spaces go between words and none lead, so an empty vector gives an empty string; while
// the text built so far is still empty, the next word also gets no space.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

// `text` with bytes [span) replaced.
std::string replaced(std::string_view text, const TextSpan& span, std::string_view with)
{
    // Needs span.begin <= span.end <= text.size(); substr throws std::out_of_range when span.end
    // is past the end. For example, "abcdef" with {2,4} replaced by "X" gives "abXef".
    return std::string(text.substr(0, span.begin)) + std::string(with) +
           std::string(text.substr(span.end));
}

// The song's {capo} set to `capo`: each one's value replaced, or its lines
// removed at capo 0; without one, one added after the opening directives.
std::string withCapoDirective(std::string_view text, const Song& song, int capo)
{
    // Spans in song.capoPlaces index into `text`, so the song must have been read from this same
    // text.
    std::string moved(text);
    if (song.capoPlaces.empty()) {
        if (capo == 0)
            return moved;
        // An empty span at defineOffset is a pure insertion: at capo 3 with "\n" endings, "{capo:
        // 3}\n" goes in there.
        return replaced(moved, {song.defineOffset, song.defineOffset},
                        "{capo: " + std::to_string(capo) + "}" + song.lineEnding);
    }
    // From the last, so that the places before stay where they were.
    for (auto place = song.capoPlaces.rbegin(); place != song.capoPlaces.rend(); ++place)
        moved = capo == 0 ? replaced(moved, place->line, "")
                          : replaced(moved, place->value, std::to_string(capo));
    return moved;
}

// The text comes back as given, with no warnings and the read error set.
MovedText unreadable(std::string text, std::string error)
{
    return {std::move(text), {}, std::move(error)};
}

// The symbols renamed `semitones` higher, spelled in the first one's key so moved.
std::vector<std::string> renamedSymbols(const std::vector<std::string>& symbols, int semitones)
{
    // The key is taken from the first symbol that names one; later symbols never change it.
    std::optional<SongKey> key;
    for (const std::string& symbol : symbols)
        if (!key)
            key = keyOfName(symbol, NoteNames::English);
    const NoteStyle style = noteStyleOf(symbols, NoteNames::English);
    std::vector<std::string> renamed;
    for (const std::string& symbol : symbols) {
        // With no key found, or when a name cannot be transposed, the symbol is kept exactly as
        // written.
        const auto name = key ? transposedName(symbol, semitones, movedKey(*key, semitones), style)
                              : std::nullopt;
        renamed.push_back(name.value_or(symbol));
    }
    return renamed;
}

// The progression's pins moved `frets` along the neck, or dropped when off it.
MovedText movedPins(std::string text, int frets, const Instrument& instrument)
{
    MovedText moved{std::move(text), {}, {}};
    const ProgressionParse parsed = parseProgression(moved.text);
    // Walks the entries from last to first, so editing a later word never shifts the offsets of
    // earlier ones; progressionWords is run on the current text each time.
    for (std::size_t c = parsed.entries.size(); c-- > 0;) {
        const ProgressionEntry& entry = parsed.entries[c];
        // At zero frets every pin stays as it is.
        if (!entry.shape || frets == 0)
            continue;
        const ShapeParse shape = parseShape(*entry.shape, instrument);
        if (!shape.shape)
            continue; // refused with its message when the progression is found
        if (const auto pin = movedShape(*shape.shape, frets, instrument)) {
            moved.text = pinnedText(moved.text, c, *pin);
            continue;
        }
        // Warnings are inserted at the front because the walk runs backwards, so they end up in
        // text order.
        moved.warnings.insert(moved.warnings.begin(),
                              "the pin " + entry.symbol + "=" + *entry.shape + " moved " +
                                  std::to_string(frets) +
                                  " frets would leave the neck; it is dropped");
        // The whole word at index c becomes the bare symbol, which drops its "=shape" part.
        const ProgressionWord word = progressionWords(moved.text).at(c);
        moved.text = replaced(moved.text, {word.begin, word.end}, entry.symbol);
    }
    return moved;
}

CapoTried triedSong(const OpenedSong& opened, int capo, int current, const Instrument& instrument)
{
    CapoTried tried;
    tried.capo = capo;
    // Marks the row whose capo equals the song's own.
    tried.current = capo == current;
    // A song that was not found gets only the problem chord's name: no shapes and a default cost,
    // which orderCapos never compares.
    if (!opened.found.found()) {
        tried.noVoicingFor = opened.found.problemChord;
        return tried;
    }
    for (const SongChord& chord : opened.found.song.chords)
        tried.shapes.push_back(chord.name);
    tried.cost = songPathCost(opened.found, songInstrument(opened.found.song, instrument));
    return tried;
}

// Whether a song not found at some capo fails there for want of a voicing,
// which only that capo's row shows; anything else fails at every capo.
bool failsOnlyThere(const OpenedSong& opened)
{
    return opened.read && opened.found.problem == FoundSong::Problem::NoVoicing;
}

// The song without the defines of chord symbols: a shape pinned at one capo
// says nothing of the shapes at another, so each capo chooses afresh. A
// define of a name that is no symbol stays, and moves with the capo.
std::string withoutSymbolDefines(const std::string& text, const Song& song, NoteNames names)
{
    // Works from the last define so that each earlier span in `kept` still matches `text`, from
    // which every value is read unchanged.
    std::string kept = text;
    for (auto define = song.definePlaces.rbegin(); define != song.definePlaces.rend(); ++define) {
        const std::string value = asUtf8(std::string_view(text).substr(
            define->value.begin, define->value.end - define->value.begin));
        // Only the value's first word, up to a space or tab, is tested as a chord symbol; a
        // matching define loses its whole line.
        if (parseSymbol(value.substr(0, value.find_first_of(" \t")), names).symbol)
            kept = replaced(kept, define->line, "");
    }
    return kept;
}

SongAnswer compareCapos(SongAnswer answer, const SongRequest& request, const Tables& tables)
{
    // The capo as written, so that its row can be marked current.
    const int current = answer.song.found.song.capo;
    std::vector<std::string> sung;
    for (const SongChord& chord : answer.song.found.song.chords)
        sung.push_back(chord.name);
    const std::string afresh = withoutSymbolDefines(answer.song.text, answer.song.found.song,
                                                    noteNamesFor(request.names, sung));
    // Passed to every findSong so that searches repeated across capos can be shared.
    SharedSearches shared;
    std::vector<OpenedSong> atCapo;
    std::vector<std::vector<std::string>> warnings;
    for (int capo = 0; capo <= highestSuggestedCapo(request.settings.instrument); ++capo) {
        MovedText moved =
            songAtCapo(afresh, request.shownName, request.settings.instrument, capo, request.names);
        // Indexed by capo, like atCapo, so the best row can find its warnings.
        warnings.push_back(std::move(moved.warnings));
        OpenedSong opened;
        opened.fileName = request.shownName;
        opened.text = std::move(moved.text);
        SongRead read = readSong(opened.text, opened.fileName, request.settings.instrument);
        opened.read = read.song.has_value();
        if (read.song)
            opened.found =
                findSong(std::move(*read.song), opened.fileName, request.settings, tables,
                         request.easeWeight, request.names, request.unknown, &shared);
        // Any failure but a missing voicing fails at every capo, so it is returned at once with
        // its message. That is the search's message when the text was read, and the read error
        // otherwise.
        if (!opened.found.found() && !failsOnlyThere(opened)) {
            answer.song.error = opened.read ? opened.found.message : read.error;
            answer.song.found = std::move(opened.found);
            return answer;
        }
        answer.capos.push_back(triedSong(opened, capo, current, request.settings.instrument));
        atCapo.push_back(std::move(opened));
    }
    orderCapos(answer.capos);
    // Empty only when the loop tried no capo.
    if (answer.capos.empty())
        return answer;
    // Rows were pushed for capos 0, 1, 2 and so on, so a capo number is its own index.
    const auto bestCapo = static_cast<std::size_t>(answer.capos.front().capo);
    OpenedSong& best = atCapo[bestCapo];
    answer.warnings.insert(answer.warnings.end(), warnings[bestCapo].begin(),
                           warnings[bestCapo].end());
    // Even the best row may lack a voicing, which happens when every capo does; its search message
    // then becomes the song's error.
    if (!best.found.found())
        best.error = best.found.message;
    best.unknown = request.unknown;
    answer.song = std::move(best);
    return answer;
}

} // namespace

// A negative result means no capo is suggested, and callers then keep the song as written.
int highestSuggestedCapo(const Instrument& instrument)
{
    switch (instrument.kind) {
    case InstrumentKind::Ukulele:
        return 5;
    case InstrumentKind::Bass:
        return -1;
    default:
        return 7;
    }
}

std::string capoLine(const CapoTried& tried)
{
    std::string line = "capo " + std::to_string(tried.capo) + "  ";
    // A row without a voicing shows no cost and no shapes.
    if (!tried.found())
        return line + "no voicing for " + tried.noVoicingFor;
    line += "cost " + decimalText(tried.cost.cost, 5) + "  " + joined(tried.shapes);
    return tried.current ? line + "  (current)" : line;
}

void orderCapos(std::vector<CapoTried>& capos)
{
    // Found rows come before unfound ones, cheaper found rows first, and ties go by lower capo.
    // Rows that were not found are ordered by capo alone. For example, capo 3 at cost 10, capo 1
    // at cost 10 and capo 0 with no voicing order as 1, 3, 0.
    std::ranges::stable_sort(capos, [](const CapoTried& a, const CapoTried& b) {
        if (a.found() != b.found())
            return a.found();
        if (a.found() && a.cost.cost != b.cost.cost)
            return a.cost.cost < b.cost.cost;
        return a.capo < b.capo;
    });
}

MovedText transposedSong(std::string text, std::string_view fileName, const Instrument& instrument,
                         int semitones, NoteNames names)
{
    // The text is read first so that transposeSongText gets the parsed song.
    SongRead read = readSong(text, fileName, instrument);
    if (!read.song)
        return unreadable(std::move(text), std::move(read.error));
    TransposedSong moved = transposeSongText(text, *read.song, semitones, names,
                                             songInstrument(*read.song, instrument), fileName);
    return {std::move(moved.text), std::move(moved.warnings), {}};
}

MovedText songAtCapo(std::string text, std::string_view fileName, const Instrument& instrument,
                     int capo, NoteNames names)
{
    // A song that cannot be read comes back unchanged, carrying its error.
    SongRead read = readSong(text, fileName, instrument);
    if (!read.song)
        return unreadable(std::move(text), std::move(read.error));
    // The shapes move as far down as the capo moves up, at the new capo's neck.
    Instrument atNewCapo = instrument;
    atNewCapo.capo = capo;
    TransposedSong moved =
        transposeSongText(text, *read.song, read.song->capo - capo, names, atNewCapo, fileName);
    // The moved text is read again because the {capo} places have to be found at their offsets in
    // the new text.
    SongRead again = readSong(moved.text, fileName, instrument);
    // On failure the original text, not the moved one, is returned with the error.
    if (!again.song)
        return unreadable(std::move(text), std::move(again.error));
    return {withCapoDirective(moved.text, *again.song, capo), std::move(moved.warnings), {}};
}

MovedText transposedProgression(std::string_view text, int semitones, NoteNames names,
                                const Instrument& instrument)
{
    // Pins are moved by as many frets as the semitones first, and the result is parsed again for
    // its symbols.
    MovedText moved = movedPins(std::string(text), semitones, instrument);
    const ProgressionParse parsed = parseProgression(moved.text);
    std::vector<std::string> symbols;
    for (const ProgressionEntry& entry : parsed.entries)
        symbols.push_back(entry.symbol);
    (void)names; // progressions read English names
    const std::vector<std::string> renamed = renamedSymbols(symbols, semitones);
    // Backwards again, because a renamed symbol may differ in length. Only the symbol's own bytes
    // at the start of each word are replaced, which keeps any pin after them.
    for (std::size_t c = parsed.entries.size(); c-- > 0;) {
        const ProgressionWord word = progressionWords(moved.text).at(c);
        moved.text = replaced(moved.text, {word.begin, word.begin + symbols[c].size()}, renamed[c]);
    }
    return moved;
}

SongAnswer answerSong(std::string text, const SongRequest& request, const Tables& tables)
{
    SongAnswer answer;
    // Transposing comes before everything else, and its warnings are kept whatever happens next.
    if (request.transpose != 0) {
        MovedText moved =
            transposedSong(std::move(text), request.shownName, request.settings.instrument,
                           request.transpose, request.names);
        text = std::move(moved.text);
        answer.warnings = std::move(moved.warnings);
    }
    // Asked as written, or on an instrument that takes no capo, the song is chosen once at its own
    // capo.
    if (request.capo == CapoAsk::AsWritten ||
        highestSuggestedCapo(request.settings.instrument) < 0) {
        answer.song = chooseSong(std::move(text), request.shownName, request.settings, tables,
                                 request.easeWeight, request.names, request.unknown);
        return answer;
    }
    // Each capo chooses its own voicings; the song as written is only read.
    SongRead read = readSong(text, request.shownName, request.settings.instrument);
    answer.song.fileName = request.shownName;
    answer.song.text = std::move(text);
    answer.song.unknown = request.unknown;
    if (!read.song) {
        answer.song.error = std::move(read.error);
        return answer;
    }
    answer.song.read = true;
    answer.song.found.song = std::move(*read.song);
    return compareCapos(std::move(answer), request, tables);
}

SongAnswer answerSongFile(const std::filesystem::path& path, const SongRequest& request,
                          const Tables& tables)
{
    // Without the file's text, the answer carries only its error.
    FileText file = readWholeFile(path, "song");
    if (!file.text) {
        SongAnswer failed;
        failed.song.error = file.error;
        return failed;
    }
    return answerSong(std::move(*file.text), request, tables);
}

ProgressionAnswer answerProgression(std::string_view text, const SearchSettings& base,
                                    const Tables& tables, int easeWeight, NoteNames names,
                                    int transpose, CapoAsk capo)
{
    ProgressionAnswer answer;
    MovedText moved = transposedProgression(text, transpose, names, base.instrument);
    answer.warnings = std::move(moved.warnings);
    answer.settings = base;
    // The search at the written capo; it is the answer when capos are not compared.
    answer.found = findProgression(moved.text, base, tables, easeWeight);
    if (capo == CapoAsk::AsWritten || highestSuggestedCapo(base.instrument) < 0)
        return answer;
    std::vector<FoundProgression> atCapo;
    for (int c = 0; c <= highestSuggestedCapo(base.instrument); ++c) {
        SearchSettings settings = base;
        settings.instrument.capo = c;
        // Pins are frets from the capo: the same sound lies c frets lower.
        const MovedText pinned =
            movedPins(moved.text, base.instrument.capo - c, settings.instrument);
        FoundProgression found = findProgression(pinned.text, settings, tables, easeWeight);
        CapoTried tried;
        tried.capo = c;
        tried.current = c == base.instrument.capo;
        // Only a missing voicing leaves a capo's row in the list; any other failure is returned at
        // once with no rows.
        if (!found.found() && found.progression.problem != Progression::Problem::NoVoicing) {
            answer.found = std::move(found);
            answer.capos.clear();
            return answer;
        }
        std::vector<std::string> symbols;
        for (const ProgressionChord& chord : found.progression.chords)
            symbols.push_back(chord.symbol);
        // Symbols as they sound are renamed as the shapes played at capo c, so at capo 2 a
        // sounding D is named C.
        const std::vector<std::string> shapes = renamedSymbols(symbols, -c);
        for (std::size_t k = 0; k < shapes.size(); ++k)
            found.progression.chords[k].symbol = shapes[k];
        if (found.found()) {
            tried.cost = progressionCost(found, settings.instrument);
            for (const std::string& shape : shapes)
                if (std::ranges::find(tried.shapes, shape) == tried.shapes.end())
                    tried.shapes.push_back(shape);
        } else {
            tried.noVoicingFor =
                found.progression.chords.size() > found.progression.problemChord
                    ? found.progression.chords[found.progression.problemChord].symbol
                    : found.progression.message;
        }
        answer.capos.push_back(std::move(tried));
        atCapo.push_back(std::move(found));
    }
    orderCapos(answer.capos);
    // At least capo 0 was pushed, since the highest suggested capo is not negative here, so
    // front() exists.
    const int best = answer.capos.front().capo;
    answer.found = std::move(atCapo[static_cast<std::size_t>(best)]);
    // The settings returned carry the chosen capo.
    answer.settings.instrument.capo = best;
    return answer;
}

} // namespace tavrin
