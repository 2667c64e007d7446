#include "search/shape.h"

#include "data/textfile.h"

#include <array>
#include <charconv>
#include <vector>

namespace tavrin {

namespace {

std::string fieldError(std::size_t field, std::string_view text, std::string_view why)
{
    return "field " + std::to_string(field) + ": '" + shownLine(text) + "' " + std::string(why);
}

// Reads field number `field` (1 is the highest-numbered string); false with `error` set when it
// is not "x" or a fret on this instrument.
bool readField(std::string_view text, std::size_t field, const Instrument& instrument, int& fret,
               std::string& error)
{
    if (text == "x") {
        fret = Muted;
        return true;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fret);
    if (text.empty() || text.front() == '-' || ec != std::errc() ||
        end != text.data() + text.size()) {
        error = fieldError(field, text, "is not a fret or x");
        return false;
    }
    if (fret > instrument.highestFret()) {
        error = fieldError(
            field, text, "is above the highest fret, " + std::to_string(instrument.highestFret()));
        return false;
    }
    return true;
}

// The characters of `text`, each whole: a UTF-8 sequence is one character.
std::vector<std::string_view> charactersOf(std::string_view text)
{
    const bool utf8 = isUtf8(text);
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        const std::size_t length = utf8 ? utf8SequenceLength(text) : 1;
        characters.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return characters;
}

// The fields of a shape: split at single spaces, or one character each in
// the compact form. A byte a string without a space is meant as the compact
// form even when one of them is part of a wider character ("x32é0").
std::vector<std::string_view> fieldsOf(std::string_view text, std::size_t stringCount)
{
    std::vector<std::string_view> fields;
    if (text.find(' ') == std::string_view::npos) {
        std::vector<std::string_view> characters = charactersOf(text);
        if (characters.size() == stringCount || text.size() == stringCount)
            return characters;
    }
    if (text.ends_with(' '))
        text.remove_suffix(1);
    for (std::size_t start = 0;;) {
        const std::size_t space = text.find(' ', start);
        fields.push_back(text.substr(start, space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

// What the message of a shape with the wrong number of fields says a shape is.
std::string shapeForm(int stringCount)
{
    static constexpr std::array<std::string_view, MaxStringCount - MinStringCount + 1> Words{
        "four", "five", "six", "seven", "eight"};
    const std::string count = std::to_string(stringCount);
    // Other instruments get every string open as their example.
    std::string example = "'x 3 2 0 1 0' or 'x32010'";
    if (stringCount != GuitarStringCount) {
        example = "'0";
        for (int s = 2; s <= stringCount; ++s)
            example += " 0";
        example += "'";
    }
    return std::string(Words[static_cast<std::size_t>(stringCount - MinStringCount)]) +
           ", strings " + count + " to 1, each x or a fret, like " + example;
}

} // namespace

ShapeParse parseShape(std::string_view text, const Instrument& instrument)
{
    const auto stringCount = static_cast<std::size_t>(instrument.stringCount());
    const std::vector<std::string_view> fields = fieldsOf(text, stringCount);
    ShapeParse parsed{Voicing(instrument.stringCount()), {}};
    // A byte a string but fewer characters: the first wide character is what
    // is wrong, rather than the count.
    const bool compactBytes =
        text.size() == stringCount && text.find(' ') == std::string_view::npos;
    for (std::size_t i = 0; compactBytes && i < fields.size(); ++i) {
        int fret = Muted;
        if (fields[i].size() > 1 && !readField(fields[i], i + 1, instrument, fret, parsed.error))
            return {std::nullopt, parsed.error};
    }
    if (fields.size() != stringCount)
        return {std::nullopt, "'" + shownLine(text) + "' has " + std::to_string(fields.size()) +
                                  (fields.size() == 1 ? " field" : " fields") + "; a shape is " +
                                  shapeForm(instrument.stringCount())};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int fret = Muted;
        if (!readField(fields[i], i + 1, instrument, fret, parsed.error))
            return {std::nullopt, parsed.error};
        parsed.shape->set(instrument.stringCount() - static_cast<int>(i), fret);
    }
    return parsed;
}

} // namespace tavrin
