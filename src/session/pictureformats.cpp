/*
 * Picks a picture format from a file name and produces a file's bytes. SVG comes from this
 * library's own writers; PNG and PDF come from a RasterPictures painter that the front end
 * supplies. Callers check unavailableFormat first, because the file functions throw logic_error
 * for PNG or PDF without a painter.
 */
#include "session/pictureformats.h"

#include "board/svgsurface.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace tavrin {

namespace {

const RasterPictures& painter(const RasterPictures* raster)
{
    if (!raster)
        throw std::logic_error("PNG and PDF need a painter; check unavailableFormat first");
    return *raster;
}

} // namespace

std::optional<FileFormat> formatOfFile(std::string_view fileName)
{
    // Only the last extension counts, and the match ignores ASCII case: "Board.SVG" gives Svg,
    // while "a.svg.bak" gives none.
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    if (extension == ".svg")
        return FileFormat::Svg;
    if (extension == ".png")
        return FileFormat::Png;
    if (extension == ".pdf")
        return FileFormat::Pdf;
    return std::nullopt;
}

std::optional<std::string> unavailableFormat(FileFormat format, const RasterPictures* raster)
{
    // SVG needs no painter; with a painter every format can be written.
    if (format == FileFormat::Svg || raster)
        return std::nullopt;
    return std::string("this build writes SVG only");
}

std::string boardFile(FileFormat format, const Voicing* voicing, const BoardStyle& style,
                      const RasterPictures* raster)
{
    switch (format) {
    case FileFormat::Svg:
        return fretboardSvg(voicing, style);
    case FileFormat::Png:
        return painter(raster).boardPng(voicing, style);
    case FileFormat::Pdf:
        return painter(raster).boardPdf(voicing, style);
    }
    // Reached only for a value outside the enum, and gives empty bytes.
    return {};
}

std::string chordBoxFile(FileFormat format, const ChordBoxInput& input,
                         const RasterPictures* raster)
{
    switch (format) {
    case FileFormat::Svg:
        return chordBoxSvg(input);
    case FileFormat::Png:
        return painter(raster).chordBoxPng(input);
    case FileFormat::Pdf:
        return painter(raster).chordBoxPdf(input);
    }
    return {};
}

std::string sheetFile(FileFormat format, const SheetInput& input, const RasterPictures* raster)
{
    // Any non-SVG format, PNG included, asks the painter for a PDF.
    return format == FileFormat::Svg ? sheetSvg(input) : painter(raster).sheetPdf(input);
}

} // namespace tavrin
