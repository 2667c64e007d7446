/*
 * Runs --song: reads a ChordPro file, chooses one voicing per chord through answerSongFile, prints
 * a line per chord and the path cost, and stages the rewritten ChordPro, sheet and MIDI files to
 * commit with the printed lines. ChosenSong holds the options, chord table, settings and song text
 * by reference and owns the FoundSong moved out of the answer, so it lives only inside
 * runSongCommand. Ease and cost use songInstrument's result for the song rather than the settings'
 * instrument directly.
 */
#include "cli/songcommand.h"

#include "cli/fileoutputs.h"
#include "cli/findcommand.h"
#include "cli/pathoutputs.h"
#include "session/pathcost.h"
#include "session/songs.h"
#include "session/tables.h"

#include <ostream>

namespace tavrin {

namespace {

// What the song was chosen with and is written from.
struct ChosenSong {
    const FindOptions& options;
    const ChordTable& chords;
    const SearchSettings& settings; // the guitar and the filters, before any chord
    // Kept so songToWrite can write the song back from its text as read.
    const std::string& text;        // the song's file as read
    FoundSong found;
    const RasterPictures* raster; // none: SVG only
};

std::string chordLine(const ChosenSong& song, std::size_t chord)
{
    const Voicing& voicing = song.found.voicing(chord);
    const VoicingText text(voicing);
    // Unlike a --progression line, no fingering or movement step is shown; --costs only adds the
    // ease.
    std::string line = withControlsEscaped(song.found.song.chords[chord].name) + "  " +
                       std::string(text.view().substr(0, text.view().size() - 1));
    if (song.options.showScores || song.options.showCosts)
        line += "  ease " +
                decimalText(easeThousandths(
                                voicing, songInstrument(song.found.song, song.settings.instrument)),
                            3);
    return line;
}

std::string sheetBytes(const ChosenSong& song, const std::string& file)
{
    const SheetInput sheet =
        songSheet(song.found, song.settings, song.chords, pathBoxStyle(song.options),
                  song.options.paper.value_or(Paper::A4));
    return sheetFile(formatOfFile(file).value_or(FileFormat::Svg), sheet, song.raster);
}

std::optional<std::string> stageFiles(const ChosenSong& song, FileTransaction& files)
{
    const FindOptions& options = song.options;
    std::optional<std::string> failed;
    if (options.chordproFile) {
        // A refused rewrite returns at once, before the sheet and MIDI are staged, with the
        // --chordpro path in the message.
        const SongWithDefines written = songToWrite(song.text, song.found, options.chordproFingers);
        if (written.refused)
            return "--chordpro " + shownPath(*options.chordproFile) + ": " + *written.refused;
        failed = files.stage(*options.chordproFile, written.text);
    }
    if (!failed && options.sheetFile)
        failed = files.stage(*options.sheetFile, sheetBytes(song, *options.sheetFile));
    if (!failed && options.midiFile)
        failed = files.stage(*options.midiFile,
                             midiBytes(song.found.changeVoicings(),
                                       songInstrument(song.found.song, song.settings.instrument),
                                       midiOptions(options)));
    return failed;
}

int writeSong(const ChosenSong& song, std::ostream& out, std::ostream& err)
{
    FileTransaction files;
    const std::optional<std::string> staging = stageFiles(song, files);
    std::vector<std::string> lines;
    for (std::size_t c = 0; c < song.found.song.chords.size(); ++c)
        lines.push_back(chordLine(song, c));
    lines.push_back(costLine(
        songPathCost(song.found, songInstrument(song.found.song, song.settings.instrument))));
    return writeFilesAndLines(files, staging, lines, out, err);
}

int reportProblem(const FoundSong& found, std::ostream& out, std::ostream& err)
{
    if (found.problem == FoundSong::Problem::TooMany) {
        out << withControlsEscaped(found.message) << "\n";
        return ExitLimit;
    }
    // When there are unknown chords, each is named on its own line in place of the general
    // message.
    if (found.unknownChords.empty())
        err << "tavrin-find: " << withControlsEscaped(found.message) << "\n";
    for (const std::string& unknown : found.unknownChords)
        err << "tavrin-find: " << withControlsEscaped(unknown) << "\n";
    return ExitDataError;
}

} // namespace

int runSongCommand(const FindOptions& options, const Tables& tables, std::ostream& out,
                   std::ostream& err, const RasterPictures* raster)
{
    std::string error;
    const std::optional<StyledSettings> styled = pathSettings(options, tables, error);
    // Only the settings part of the styled result is kept here; styled->easeWeight is read again
    // for the request once settings is known to exist.
    const std::optional<SearchSettings> settings =
        styled ? std::optional(styled->settings) : std::nullopt;
    if (!settings) {
        err << "tavrin-find: " << error << "\n"
            << "Try 'tavrin-find --help'.\n";
        return ExitUsage;
    }
    // The same no-capo refusal as --progression, checked before the song file is read.
    if (options.capoAsk != CapoAsk::AsWritten && highestSuggestedCapo(settings->instrument) < 0) {
        err << "tavrin-find: " << capoOptionName(options) << ": a bass takes no capo\n"
            << "Try 'tavrin-find --help'.\n";
        return ExitUsage;
    }
    // The shown path is worked out once and used both in the request and in the notice about
    // German note names.
    const std::string shownSong = shownPath(*options.songFile);
    SongRequest request{shownSong,
                        *settings,
                        styled->easeWeight,
                        options.noteNames,
                        options.skipUnknown ? UnknownChords::Skip : UnknownChords::Refuse,
                        options.transpose,
                        options.capoAsk};
    SongAnswer answer = answerSongFile(*options.songFile, request, tables);
    OpenedSong& opened = answer.song;
    // A file that cannot be read is a data error, reported without the help hint.
    if (!opened.read) {
        err << "tavrin-find: " << opened.error << "\n";
        return ExitDataError;
    }
    FoundSong& found = opened.found;
    if (found.germanNamesRead)
        err << "tavrin-find: " << shownSong << ": " << GermanNamesNotice << "\n";
    for (const std::string& warning : answer.warnings)
        err << "tavrin-find: warning: " << withControlsEscaped(warning) << "\n";
    for (const std::string& warning : found.song.warnings)
        err << "tavrin-find: warning: " << warning << "\n";
    // Capo lines are printed even when no voicing is found afterwards.
    if (options.capoAsk == CapoAsk::Suggest && !answer.capos.empty()) {
        for (const CapoTried& tried : answer.capos)
            out << withControlsEscaped(capoLine(tried)) << "\n";
        out << "\n";
    }
    if (!found.found())
        return reportProblem(found, out, err);
    // opened.text is held by reference, so answer must stay alive while song is written, which it
    // does within this scope.
    const ChosenSong song{options, tables.chords, *settings, opened.text, std::move(found), raster};
    return writeSong(song, out, err);
}

} // namespace tavrin
