#include "search/rules.h"

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Every note an instrument can sound is a MIDI note.
constexpr std::size_t MidiNoteCount = 128;

// Highest string (smallest number) sounding `tone`, or -1.
int highestStringSounding(const Combination& c, int tone)
{
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] == tone)
            return s;
    return -1;
}

// Lowest string (largest number) sounding `tone`, or -1.
int lowestStringSounding(const Combination& c, int tone)
{
    for (int s = c.stringCount; s >= 1; --s)
        if (c.toneAt[idx(s)] == tone)
            return s;
    return -1;
}

} // namespace

bool passesEssential(const Combination& c, const SearchSettings& settings)
{
    std::bitset<12> sounded;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] != Muted)
            sounded.set(idx(c.toneAt[idx(s)]));
    return (settings.toneEssential & ~sounded).none();
}

bool passesDoubling(const Combination& c)
{
    std::array<int, 12> toneCount{};
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] != Muted && ++toneCount[idx(c.toneAt[idx(s)])] > 1)
            return false;
    return true;
}

Combination Combination::of(const Voicing& voicing, const NoteGrid& grid, int windowStart,
                            int windowSpan)
{
    Combination c;
    c.stringCount = voicing.stringCount();
    c.windowStart = windowStart;
    c.windowSpan = windowSpan;
    for (int s = 1; s <= c.stringCount; ++s) {
        c.fretAt[idx(s)] = voicing.at(s);
        c.toneAt[idx(s)] = voicing.at(s) == Muted ? Muted : grid.at(voicing.at(s), s);
        c.pitchAt[idx(s)] = voicing.at(s) == Muted ? Muted : grid.pitch(voicing.at(s), s);
    }
    return c;
}

std::bitset<SoundMaskCount> allowedSoundMasks(const MutingPatterns& patterns, int stringCount)
{
    const auto length = static_cast<std::size_t>(stringCount);
    std::bitset<SoundMaskCount> allowed;
    for (const std::string& pattern : patterns) {
        if (pattern.size() != length)
            continue;
        std::size_t mask = 0;
        bool valid = true;
        for (std::size_t i = 0; i < length; ++i) {
            // Character 0 is the highest-numbered string, the last is string 1.
            if (pattern[i] == 'o')
                mask |= std::size_t{1} << (length - 1 - i);
            else if (pattern[i] != '.')
                valid = false;
        }
        if (valid)
            allowed.set(mask);
    }
    return allowed;
}

SoundMask soundMaskOf(const Combination& c)
{
    unsigned mask = 0;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.fretAt[idx(s)] != Muted)
            mask |= 1u << (s - 1);
    return static_cast<SoundMask>(mask);
}

RuleSet::RuleSet(const SearchSettings& searchSettings, const MutingPatterns& patterns)
    : settings(searchSettings),
      allowedPatterns(allowedSoundMasks(patterns, searchSettings.instrument.stringCount()))
{
}

int topString(const Combination& c)
{
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.fretAt[idx(s)] != Muted)
            return s;
    return 0;
}

int bottomString(const Combination& c)
{
    for (int s = c.stringCount; s >= 1; --s)
        if (c.fretAt[idx(s)] != Muted)
            return s;
    return 0;
}

int fingersNeeded(const Combination& c)
{
    int fingerCount = 0;
    std::array<int, FretCount + 1> fingerAtFret{}; // last string fretted there, 0 none
    for (int s = 1; s <= c.stringCount; ++s) {
        const int f = c.fretAt[idx(s)];
        if (f <= 0)
            continue;
        int& lastString = fingerAtFret[idx(f)];
        if (lastString == 0) {
            ++fingerCount;
        } else if (lastString != s - 1) {
            // A barre at f cannot hold down a string between that sounds lower.
            for (int between = lastString + 1; between < s; ++between) {
                const int g = c.fretAt[idx(between)];
                if (g != Muted && g < f) {
                    ++fingerCount;
                    break;
                }
            }
        }
        lastString = s;
    }
    return fingerCount;
}

bool passesUnisonRule(const Combination& c)
{
    // Two strings at one pitch only make one note louder.
    std::bitset<MidiNoteCount> sounding;
    for (int s = 1; s <= c.stringCount; ++s) {
        const int pitch = c.pitchAt[idx(s)];
        if (pitch == Muted)
            continue;
        if (sounding[idx(pitch)])
            return false;
        sounding.set(idx(pitch));
    }
    return true;
}

bool passesTopFretRule(const Combination& c)
{
    if (c.windowStart == 0)
        return true;
    const int topFret = c.windowStart + c.windowSpan;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.fretAt[idx(s)] == topFret)
            return true;
    return false;
}

bool passesNoMin2Top(const Combination& c)
{
    const int top = topString(c);
    if (top == 0 || top >= c.stringCount || c.pitchAt[idx(top + 1)] == Muted)
        return true;
    return c.pitchAt[idx(top)] - c.pitchAt[idx(top + 1)] != 1;
}

bool passesToneOrder(const Combination& c, int upperTone, int lowerTone)
{
    const int upper = highestStringSounding(c, upperTone);
    const int lower = lowestStringSounding(c, lowerTone);
    return upper == -1 || lower == -1 || lower <= upper;
}

} // namespace tavrin
