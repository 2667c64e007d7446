#include "search/voicing.h"

#include <algorithm>
#include <charconv>

namespace tavrin {

namespace {

// The field of each fret, -1 (muted) to 22, with its trailing space.
struct Field {
    std::array<char, 3> chars;
    std::uint8_t length;
};

constexpr std::array<Field, FretCount + 2> makeFields()
{
    std::array<Field, FretCount + 2> fields{};
    fields[0] = {{'x', ' ', ' '}, 2};
    for (int fret = 0; fret <= FretCount; ++fret) {
        Field& field = fields[static_cast<std::size_t>(fret + 1)];
        if (fret < 10)
            field = {{static_cast<char>('0' + fret), ' ', ' '}, 2};
        else
            field = {{static_cast<char>('0' + fret / 10), static_cast<char>('0' + fret % 10), ' '},
                     3};
    }
    return fields;
}

constexpr std::array<Field, FretCount + 2> Fields = makeFields();

} // namespace

std::size_t VoicingText::writeField(std::array<char, Capacity>& chars, std::size_t at, int fret)
{
    const Field& field = Fields[static_cast<std::size_t>(fret + 1)];
    std::copy_n(field.chars.begin(), field.chars.size(),
                chars.begin() + static_cast<std::ptrdiff_t>(at));
    return field.length;
}

VoicingText::VoicingText(const Voicing& voicing)
{
    std::size_t length = 0;
    for (int s = StringCount; s >= 1; --s)
        length += writeField(m_chars, length, voicing.at(s));
    m_length = static_cast<std::uint8_t>(length);
}

bool parseVoicing(std::string_view text, Voicing& voicing)
{
    Voicing parsed;
    for (int s = StringCount; s >= 1; --s) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view field = text.substr(0, end);
        int fret = Muted;
        if (field != "x") {
            const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), fret);
            if (ec != std::errc() || ptr != field.data() + field.size() || fret < 0 ||
                fret > FretCount)
                return false;
        }
        parsed.set(s, fret);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (!text.empty())
        return false;
    voicing = parsed;
    return true;
}

} // namespace tavrin
