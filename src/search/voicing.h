#pragma once

#include "search/settings.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace tavrin {

inline constexpr int Muted = -1;

// One fret or a mute on each string: a line of the found list, a byte a
// string (frets reach MaxNeckFrets). The slots past the instrument's strings stay
// muted, so voicings of one instrument compare by their strings alone.
class Voicing {
public:
    // Every string of a guitar muted.
    Voicing() = default;
    // Every one of `stringCount` strings muted.
    explicit Voicing(int stringCount) : m_stringCount(static_cast<std::int8_t>(stringCount)) {}
    // The frets of strings 1, 2, ... in order: as many strings as frets.
    Voicing(std::initializer_list<int> fretsFromString1);

    int stringCount() const { return m_stringCount; }
    int at(int string) const { return m_frets[static_cast<std::size_t>(string - 1)]; }
    void set(int string, int fret)
    {
        m_frets[static_cast<std::size_t>(string - 1)] = static_cast<std::int8_t>(fret);
    }
    // The fret of each string, string 1 first.
    std::span<const std::int8_t> frets() const
    {
        return {m_frets.data(), static_cast<std::size_t>(m_stringCount)};
    }

    bool operator==(const Voicing&) const = default;

private:
    static constexpr std::array<std::int8_t, MaxStringCount> allMuted()
    {
        std::array<std::int8_t, MaxStringCount> frets{};
        frets.fill(Muted);
        return frets;
    }

    std::array<std::int8_t, MaxStringCount> m_frets = allMuted();
    std::int8_t m_stringCount = GuitarStringCount;
};

// A short text for each string, index string - 1; empty past the strings.
using StringLabels = std::array<std::string, MaxStringCount>;

namespace detail {

// The field of each fret, -1 (muted) to MaxNeckFrets, with its trailing space.
struct Field {
    std::array<char, 3> chars;
    std::uint8_t length;
};

constexpr std::array<Field, MaxNeckFrets + 2> makeFields()
{
    std::array<Field, MaxNeckFrets + 2> fields{};
    fields[0] = {{'x', ' ', ' '}, 2};
    for (int fret = 0; fret <= MaxNeckFrets; ++fret) {
        Field& field = fields[static_cast<std::size_t>(fret + 1)];
        if (fret < 10)
            field = {{static_cast<char>('0' + fret), ' ', ' '}, 2};
        else
            field = {{static_cast<char>('0' + fret / 10), static_cast<char>('0' + fret % 10), ' '},
                     3};
    }
    return fields;
}

inline constexpr std::array<Field, MaxNeckFrets + 2> Fields = makeFields();

} // namespace detail

// The found-list line of a voicing: its strings from the highest number down to 1, "x " for a mute
// or the fret number and a space, e.g. "x 3 2 0 1 0 ". Kept in a fixed buffer so that recording a
// voicing allocates nothing.
class VoicingText {
public:
    // Every string at a two-digit fret takes three characters a string; one more
    // leaves room to copy every field as three.
    static constexpr std::size_t Capacity = 3 * MaxStringCount + 1;

    explicit VoicingText(const Voicing& voicing);
    // From characters already laid out; `length` at most Capacity - 1.
    VoicingText(const std::array<char, Capacity>& chars, std::size_t length)
        : m_chars(chars), m_length(static_cast<std::uint8_t>(length))
    {
    }

    // Writes the field of `fret` (its number or "x", and a space) at `at`,
    // which must leave room for three characters; returns the field's length.
    // Inline: the search writes a field for every string it tries.
    static std::size_t writeField(std::array<char, Capacity>& chars, std::size_t at, int fret)
    {
        const detail::Field& field = detail::Fields[static_cast<std::size_t>(fret + 1)];
        for (std::size_t i = 0; i < field.chars.size(); ++i)
            chars[at + i] = field.chars[i];
        return field.length;
    }

    std::string_view view() const { return {m_chars.data(), m_length}; }
    std::string str() const { return std::string(view()); }

private:
    std::array<char, Capacity> m_chars{};
    std::uint8_t m_length = 0;
};

// Reads a voicing written as its found-list line, one field for each of
// `voicing`'s strings; accepts the text without its final space too. Returns
// false when `text` is not such a line.
bool parseVoicing(std::string_view text, Voicing& voicing);

} // namespace tavrin
