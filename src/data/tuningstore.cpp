/*
 * Packs tunings for TuningStore. push_back turns each open string into one byte through
 * openStringByte and stores the names end to end with their end offsets. operator[] rebuilds an
 * Instrument from those bytes and takes kind, scale and frets from m_bodies when the tuning has an
 * entry there. The byte layout relies on OpenNames, OctaveCount and parseNote agreeing on names
 * and octaves, and truncate keeps all four containers in step.
 */
#include "data/tuningstore.h"

#include "data/tunings.h"

#include <algorithm>
#include <stdexcept>

namespace tavrin {

namespace {

// An open string's byte: the index of its name among these, times OctaveCount,
// plus its octave.
constexpr std::array<std::string_view, 21> OpenNames{"A",  "A#", "Ab", "B",  "B#", "Bb", "C",
                                                     "C#", "Cb", "D",  "D#", "Db", "E",  "E#",
                                                     "Eb", "F",  "F#", "Fb", "G",  "G#", "Gb"};
// Octaves 0 to 7, as parseNote reads them; 21 names times 8 gives bytes up to 167, all below
// NoString.
constexpr int OctaveCount = 8;

// The note an open name has in octave 0 (Cb0 lies below C0).
int noteInOctaveZero(std::string_view name) { return *parseNote(std::string(name) + "0"); }

std::uint8_t openStringByte(const std::string& name, int note)
{
    const auto found = std::find(OpenNames.begin(), OpenNames.end(), name);
    if (found == OpenNames.end())
        throw std::invalid_argument("not an open string name: " + name);
    // For "D" (index 9) with note 38: octave zero gives 14, so the octave is (38 - 14) / 12 = 2
    // and the byte 9 * 8 + 2 = 74.
    const int octave = (note - noteInOctaveZero(name)) / 12;
    return static_cast<std::uint8_t>((found - OpenNames.begin()) * OctaveCount + octave);
}

} // namespace

TuningStore::TuningStore(std::initializer_list<Instrument> tunings)
{
    for (const Instrument& tuning : tunings)
        push_back(tuning);
}

std::string_view TuningStore::name(std::size_t index) const
{
    // Names "Drop D" and "Open G" give ends 6 and 12, so name(1) is the 6 bytes starting at 6.
    const std::size_t start = index == 0 ? 0 : m_nameEnds[index - 1];
    return std::string_view(m_names).substr(start, m_nameEnds[index] - start);
}

int TuningStore::stringCount(std::size_t index) const
{
    const OpenStrings& strings = m_openStrings[index];
    // A tuning with MaxStringCount strings has no NoString, and find then gives MaxStringCount.
    return static_cast<int>(std::find(strings.begin(), strings.end(), NoString) - strings.begin());
}

Instrument TuningStore::operator[](std::size_t index) const
{
    Instrument tuning;
    tuning.name = std::string(name(index));
    tuning.openNames.clear();
    tuning.openNotes.clear();
    for (const std::uint8_t byte : m_openStrings[index]) {
        if (byte == NoString)
            break;
        const std::string_view openName = OpenNames[static_cast<std::size_t>(byte / OctaveCount)];
        tuning.openNames.emplace_back(openName);
        // Byte 74 decodes to OpenNames[9], "D", and octave 74 % 8 = 2, so the note is 14 + 24 =
        // 38.
        tuning.openNotes.push_back(noteInOctaveZero(openName) + 12 * (byte % OctaveCount));
    }
    // m_bodies is in index order because push_back appends in tuning order; a tuning without a
    // Body keeps a default Instrument's kind, scale and frets.
    const auto body =
        std::lower_bound(m_bodies.begin(), m_bodies.end(), index,
                         [](const Body& b, std::size_t wanted) { return b.index < wanted; });
    if (body != m_bodies.end() && body->index == index) {
        tuning.kind = body->kind;
        tuning.scaleLengthMm = body->scaleLengthMm;
        tuning.neckFrets = body->neckFrets;
    }
    return tuning;
}

Instrument TuningStore::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("no tuning " + std::to_string(index));
    return (*this)[index];
}

void TuningStore::reserve(std::size_t count, std::size_t nameBytes)
{
    m_names.reserve(m_names.size() + nameBytes);
    m_nameEnds.reserve(size() + count);
    m_openStrings.reserve(size() + count);
}

void TuningStore::push_back(const Instrument& tuning)
{
    // Every check and throw, openStringByte's included, comes before any member changes, so a
    // rejected tuning leaves the store as it was.
    if (tuning.stringCount() < MinStringCount || tuning.stringCount() > MaxStringCount)
        throw std::invalid_argument("tuning '" + tuning.name + "' has " +
                                    std::to_string(tuning.stringCount()) + " strings");
    OpenStrings openStrings{};
    openStrings.fill(NoString);
    for (std::size_t at = 0; at < tuning.openNotes.size(); ++at)
        openStrings[at] = openStringByte(tuning.openNames[at], tuning.openNotes[at]);
    // Only an instrument differing from a default Instrument gets a Body; size() is read before
    // m_nameEnds grows, so it is the new tuning's index.
    const Instrument guitar;
    if (tuning.kind != guitar.kind || tuning.scaleLengthMm != guitar.scaleLengthMm ||
        tuning.neckFrets != guitar.neckFrets)
        m_bodies.push_back({static_cast<std::uint32_t>(size()), tuning.kind, tuning.scaleLengthMm,
                            tuning.neckFrets});
    m_openStrings.push_back(openStrings);
    m_names += tuning.name;
    m_nameEnds.push_back(static_cast<std::uint32_t>(m_names.size()));
}

void TuningStore::truncate(std::size_t count)
{
    if (count >= size())
        return;
    // Names are kept up to where tuning count - 1 ends; dropped tunings' bodies are all at the
    // back, since bodies are in index order.
    m_names.resize(count == 0 ? 0 : m_nameEnds[count - 1]);
    m_nameEnds.resize(count);
    m_openStrings.resize(count);
    while (!m_bodies.empty() && m_bodies.back().index >= count)
        m_bodies.pop_back();
}

std::optional<std::size_t> TuningStore::find(std::string_view wanted) const
{
    for (std::size_t i = 0; i < size(); ++i)
        if (name(i) == wanted)
            return i;
    return std::nullopt;
}

} // namespace tavrin
