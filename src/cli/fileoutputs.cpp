#include "cli/fileoutputs.h"

#include "board/chordbox.h"
#include "board/sheet.h"
#include "board/svgsurface.h"
#include "cli/optionvalues.h"
#include "data/textfile.h"
#include "export/export.h"
#include "search/chordtitle.h"
#include "search/fingering.h"
#include "search/spelling.h"
#include "sound/synth.h"
#include "sound/wav.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr int WavSampleRate = 48000;

std::string beyondMessage(const FindOptions& options, const SearchResult& result,
                          std::string_view output)
{
    if (!options.drawIndex)
        return std::string(output) + " needs a voicing to draw, and none was found";
    return "--draw " + std::to_string(*options.drawIndex) + " is beyond the " +
           std::to_string(result.foundCount()) + " voicings found";
}

ChordBoxInput boxOf(const FileOutputs& outputs, const Voicing& voicing)
{
    const Fingering fingering = fingerVoicing(voicing);
    ChordBoxInput box;
    box.voicing = voicing;
    for (int string = 1; string <= voicing.stringCount(); ++string)
        box.fingers[static_cast<std::size_t>(string - 1)] = fingering.at(string);
    box.title = outputs.title;
    if (outputs.options.labels == DotLabels::Notes)
        box.bottomLabels = dotLabels(voicing, fingering, outputs.settings.instrument, outputs.chord,
                                     DotLabels::Notes);
    box.leftHanded = outputs.options.leftHanded;
    return box;
}

std::string boardFile(const FileOutputs& outputs, const Voicing* voicing)
{
    BoardStyle style{outputs.settings.instrument.capo,
                     outputs.options.leftHanded,
                     {},
                     outputs.settings.instrument.stringCount()};
    const DotLabels labels = outputs.options.labels.value_or(DotLabels::None);
    if (voicing && labels != DotLabels::None)
        style.labels = dotLabels(*voicing, fingerVoicing(*voicing), outputs.settings.instrument,
                                 outputs.chord, labels);
    return fretboardSvg(voicing, style);
}

std::string boxFile(const FileOutputs& outputs, const std::string& file, const Voicing& voicing)
{
    const ChordBoxInput box = boxOf(outputs, voicing);
    const std::string extension = extensionOf(file);
    if (extension == ".png")
        return chordBoxPng(box);
    if (extension == ".pdf")
        return chordBoxPdf(box);
    return chordBoxSvg(box);
}

std::string sheetFile(const FileOutputs& outputs, const std::string& file)
{
    SheetInput sheet;
    sheet.title = sheetTitle(outputs.title, outputs.settings);
    sheet.paper = outputs.options.paper.value_or(Paper::A4);
    const int count = outputs.result.foundCount();
    for (const int line : voicingLines(outputs.options.voicings.value_or(VoicingList{}), count))
        sheet.boxes.push_back(
            boxOf(outputs, outputs.result.rows[static_cast<std::size_t>(line - 1)]));
    return extensionOf(file) == ".pdf" ? sheetPdf(sheet) : sheetSvg(sheet);
}

std::string wavFile(const FileOutputs& outputs, const Voicing& voicing)
{
    RenderOptions render;
    render.sampleRate = WavSampleRate;
    render.strum = outputs.options.strum.value_or(Strum::Down);
    return wavBytes(renderVoicing(voicing, outputs.settings.instrument, render), WavSampleRate, 1);
}

std::optional<std::string> checkSheet(const FindOptions& options, const SearchResult& result)
{
    const int count = result.foundCount();
    if (count == 0)
        return std::string("--sheet needs voicings to show, and none was found");
    if (!options.voicings)
        return std::nullopt;
    for (const auto& [first, last] : options.voicings->ranges)
        if (last > count)
            return "--voicings: line " + std::to_string(last) + " is beyond the " +
                   std::to_string(count) + " voicings found";
    return std::nullopt;
}

} // namespace

DrawnVoicing pickDrawn(const FindOptions& options, const SearchResult& result, bool showsEmptyBoard)
{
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
    return options.boxFile || options.wavFile || options.sheetFile;
}

std::optional<std::string> checkDistinctOutputs(const FindOptions& options)
{
    const std::pair<const std::optional<std::string>*, const char*> files[] = {
        {&options.svgFile, "--svg"},
        {&options.boxFile, "--box"},
        {&options.wavFile, "--wav"},
        {&options.sheetFile, "--sheet"}};
    for (std::size_t i = 0; i < std::size(files); ++i)
        for (std::size_t j = i + 1; j < std::size(files); ++j)
            if (*files[i].first && *files[j].first && sameFile(**files[i].first, **files[j].first))
                return std::string(files[i].second) + " and " + files[j].second +
                       " name the same file '" + shownLine(**files[j].first) + "'";
    return std::nullopt;
}

std::optional<std::string> stageFileOutputs(const FileOutputs& outputs, FileTransaction& files)
{
    const FindOptions& options = outputs.options;
    const Voicing* drawn = pickDrawn(options, outputs.result, true).voicing;
    std::optional<std::string> failed;
    if (options.svgFile)
        failed = files.stage(*options.svgFile, boardFile(outputs, drawn));
    if (!failed && options.boxFile)
        failed = files.stage(*options.boxFile, boxFile(outputs, *options.boxFile, *drawn));
    if (!failed && options.wavFile)
        failed = files.stage(*options.wavFile, wavFile(outputs, *drawn));
    if (!failed && options.sheetFile)
        failed = files.stage(*options.sheetFile, sheetFile(outputs, *options.sheetFile));
    return failed;
}

} // namespace tavrin
