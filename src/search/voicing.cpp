/*
 * Builds voicings from frets and turns them to and from the found-list line. The line is written
 * from the highest-numbered string down, so parseVoicing reads its fields in that same order.
 */
#include "search/voicing.h"

#include <algorithm>
#include <charconv>

namespace tavrin {

Voicing::Voicing(std::initializer_list<int> fretsFromString1)
    : m_stringCount(static_cast<std::int8_t>(fretsFromString1.size()))
{
    // The first value goes to string 1.
    int string = 1;
    for (const int fret : fretsFromString1)
        set(string++, fret);
}

VoicingText::VoicingText(const Voicing& voicing)
{
    std::size_t length = 0;
    // Each field is written at the running length; writeField returns 2 or 3.
    for (int s = voicing.stringCount(); s >= 1; --s)
        length += writeField(m_chars, length, voicing.at(s));
    m_length = static_cast<std::uint8_t>(length);
}

bool parseVoicing(std::string_view text, Voicing& voicing)
{
    // Parsing goes into a copy, so `voicing` keeps its frets when the text is rejected.
    Voicing parsed(voicing.stringCount());
    for (int s = parsed.stringCount(); s >= 1; --s) {
        // With no space left, the rest of the text is the last field.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view field = text.substr(0, end);
        int fret = Muted;
        if (field != "x") {
            const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), fret);
            if (ec != std::errc() || ptr != field.data() + field.size() || fret < 0 ||
                fret > MaxNeckFrets)
                return false;
        }
        parsed.set(s, fret);
        // Skips the field and its space; past the last field without a space, this leaves the text
        // empty.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // Text left over means more fields than strings. Fewer fields fail earlier, because an empty
    // field is not a number.
    if (!text.empty())
        return false;
    voicing = parsed;
    return true;
}

} // namespace tavrin
