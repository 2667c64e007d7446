/*
 * Checks and writes a search's file outputs: board SVG, chord box, WAV and sheet. pickDrawn
 * chooses the voicing at the --draw line, the first by default; the check functions turn a line
 * beyond the voicings found, files that clash and formats that cannot be written into messages
 * before anything is written. stageFileOutputs then builds each file's contents and stages it in
 * the FileTransaction, stopping at the first failure. voicingLines turns the --voicings list into
 * 1-based lines that index the result's rows.
 */
#include "cli/fileoutputs.h"

#include "session/foundvoicing.h"
#include "session/tables.h"

#include <algorithm>

namespace tavrin {

namespace {

std::string beyondMessage(const FindOptions& options, const SearchResult& result,
                          std::string_view output)
{
    // Without --draw the default first line was beyond, so nothing at all was found.
    if (!options.drawIndex)
        return std::string(output) + " needs a voicing to draw, and none was found";
    return "--draw " + std::to_string(*options.drawIndex) + " is beyond the " +
           std::to_string(result.foundCount()) + " voicings found";
}

VoicingView viewOf(const FileOutputs& outputs)
{
    return {outputs.settings.instrument, outputs.chord,
            outputs.options.labels.value_or(DotLabels::None), outputs.options.leftHanded};
}

std::string boxFile(const FileOutputs& outputs, const std::string& file, const Voicing& voicing)
{
    const ChordBoxInput box = chordBoxOf(voicing, viewOf(outputs), outputs.title);
    // The format follows the file's extension, SVG when it names none that is known.
    return chordBoxFile(formatOfFile(file).value_or(FileFormat::Svg), box, outputs.raster);
}

std::string sheetFileOf(const FileOutputs& outputs, const std::string& file)
{
    std::vector<Voicing> voicings;
    const int count = outputs.result.foundCount();
    for (const int line : voicingLines(outputs.options.voicings.value_or(VoicingList{}), count))
        voicings.push_back(outputs.result.rows[static_cast<std::size_t>(line - 1)]);
    const SheetInput sheet = sheetOf(voicings, viewOf(outputs), outputs.title, outputs.settings,
                                     outputs.options.paper.value_or(Paper::A4));
    return sheetFile(formatOfFile(file).value_or(FileFormat::Svg), sheet, outputs.raster);
}

std::optional<std::string> checkSheet(const FindOptions& options, const SearchResult& result)
{
    const int count = result.foundCount();
    // An empty result fails even when --voicings is given.
    if (count == 0)
        return std::string("--sheet needs voicings to show, and none was found");
    if (!options.voicings)
        return std::nullopt;
    // Only each range's last line is checked, since that is the farthest it reaches.
    for (const auto& [first, last] : options.voicings->ranges)
        if (last > count)
            return "--voicings: line " + std::to_string(last) + " is beyond the " +
                   std::to_string(count) + " voicings found";
    return std::nullopt;
}

} // namespace

DrawnVoicing pickDrawn(const FindOptions& options, const SearchResult& result, bool showsEmptyBoard)
{
    // For the SVG an empty result is not an error: the default is returned and the empty board
    // drawn.
    if (result.rows.empty() && showsEmptyBoard)
        return {};
    const int line = options.drawIndex.value_or(1);
    if (line > result.foundCount())
        return {nullptr, true};
    return {&result.rows[static_cast<std::size_t>(line - 1)], false};
}

std::vector<int> voicingLines(const VoicingList& list, int count)
{
    std::vector<int> lines;
    if (list.all) {
        for (int line = 1; line <= count; ++line)
            lines.push_back(line);
        return lines;
    }
    // Indexed by line, 1 to count: overlapping or repeated ranges add each line once, in
    // first-seen order, and lines past the count are dropped, so 3-5 and 4-9 with 6 found give 3,
    // 4, 5, 6.
    std::vector<bool> taken(static_cast<std::size_t>(count) + 1, false);
    for (const auto& [first, last] : list.ranges)
        for (int line = first; line <= std::min(last, count); ++line)
            if (!taken[static_cast<std::size_t>(line)]) {
                taken[static_cast<std::size_t>(line)] = true;
                lines.push_back(line);
            }
    return lines;
}

std::optional<std::string> checkFileOutputs(const FileOutputs& outputs)
{
    const FindOptions& options = outputs.options;
    const SearchResult& result = outputs.result;
    // The SVG may show the empty board; box and WAV need a voicing, so only they fail on an empty
    // result.
    if (options.svgFile && pickDrawn(options, result, true).beyondFound)
        return beyondMessage(options, result, "--svg");
    for (const auto& [file, name] :
         {std::pair{&options.boxFile, "--box"}, std::pair{&options.wavFile, "--wav"}})
        if (*file && pickDrawn(options, result, false).beyondFound)
            return beyondMessage(options, result, name);
    if (options.sheetFile)
        return checkSheet(options, result);
    return std::nullopt;
}

bool outputNeedsVoicing(const FindOptions& options)
{
    // The SVG is left out because it can draw the empty board.
    return options.boxFile || options.wavFile || options.sheetFile;
}

std::optional<std::string> checkOutputFormats(const FindOptions& options,
                                              const RasterPictures* raster)
{
    for (const auto& [file, name] :
         {std::pair{&options.boxFile, "--box"}, std::pair{&options.sheetFile, "--sheet"}}) {
        if (!*file)
            continue;
        const std::optional<FileFormat> format = formatOfFile(**file);
        if (!format)
            continue; // the option's own check names the extensions it takes
        if (auto message = unavailableFormat(*format, raster))
            return std::string(name) + " '" + shownLine(**file) + "': " + *message;
    }
    return std::nullopt;
}

std::optional<std::string> checkDistinctOutputs(const FindOptions& options)
{
    const std::pair<const std::optional<std::string>*, const char*> files[] = {
        {&options.svgFile, "--svg"},   {&options.boxFile, "--box"},
        {&options.wavFile, "--wav"},   {&options.sheetFile, "--sheet"},
        {&options.midiFile, "--midi"}, {&options.chordproFile, "--chordpro"}};
    // Each pair is compared once; the message shows the later option's path.
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (*files[i].first && *files[j].first && sameFile(**files[i].first, **files[j].first))
                return std::string(files[i].second) + " and " + files[j].second +
                       " name the same file '" + shownPath(**files[j].first) + "'";
    if (!options.songFile)
        return std::nullopt;
    // Only the song written back may take the song's place.
    for (const auto& [file, name] : files)
        if (*file && file != &options.chordproFile && sameFile(**file, *options.songFile))
            return std::string(name) + " names the song file '" + shownPath(**file) +
                   "'; only --chordpro may write over it";
    return std::nullopt;
}

std::optional<std::string> stageFileOutputs(const FileOutputs& outputs, FileTransaction& files)
{
    const FindOptions& options = outputs.options;
    // Relies on checkFileOutputs having passed: the box and WAV stages dereference the drawn
    // voicing.
    const Voicing* drawn = pickDrawn(options, outputs.result, true).voicing;
    std::optional<std::string> failed;
    if (options.svgFile)
        failed = files.stage(*options.svgFile,
                             boardFile(FileFormat::Svg, drawn, boardStyleOf(drawn, viewOf(outputs)),
                                       outputs.raster));
    // Once a stage fails, no later file is built or staged, and its message is returned.
    if (!failed && options.boxFile)
        failed = files.stage(*options.boxFile, boxFile(outputs, *options.boxFile, *drawn));
    if (!failed && options.wavFile)
        failed = files.stage(*options.wavFile, voicingWav(*drawn, outputs.settings.instrument,
                                                          options.strum.value_or(Strum::Down)));
    if (!failed && options.sheetFile)
        failed = files.stage(*options.sheetFile, sheetFileOf(outputs, *options.sheetFile));
    return failed;
}

} // namespace tavrin
