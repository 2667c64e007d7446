#pragma once

#include "board/chordbox.h"
#include "board/fretboard.h"
#include "board/sheet.h"
#include "search/voicing.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

enum class FileFormat { Svg, Png, Pdf };

// The format a file name's extension asks for, in any case; none for another
// extension or none at all.
std::optional<FileFormat> formatOfFile(std::string_view fileName);

// PNG and PDF need a painter this library does not link (Qt GUI): a front end
// that can draw them passes one in, and without one only SVG is written.
class RasterPictures {
public:
    virtual ~RasterPictures() = default;
    virtual std::string boardPng(const Voicing* voicing, const BoardStyle& style) const = 0;
    virtual std::string boardPdf(const Voicing* voicing, const BoardStyle& style) const = 0;
    virtual std::string chordBoxPng(const ChordBoxInput& input) const = 0;
    virtual std::string chordBoxPdf(const ChordBoxInput& input) const = 0;
    virtual std::string sheetPdf(const SheetInput& input) const = 0;
};

// Why `format` cannot be written by a front end with `raster` (nullptr when
// it draws no PNG or PDF): the message, or nothing when it can.
std::optional<std::string> unavailableFormat(FileFormat format, const RasterPictures* raster);

// The bytes of a file of `format`; PNG and PDF through `raster`, which must
// then be given (see unavailableFormat). A sheet has no PNG: it gives a PDF.
std::string boardFile(FileFormat format, const Voicing* voicing, const BoardStyle& style,
                      const RasterPictures* raster);
std::string chordBoxFile(FileFormat format, const ChordBoxInput& input,
                         const RasterPictures* raster);
std::string sheetFile(FileFormat format, const SheetInput& input, const RasterPictures* raster);

} // namespace tavrin
