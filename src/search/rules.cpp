/*
 * Holds the tests the search applies to a Combination, the frets, tones and pitches of each string
 * for one window, and the helpers they share. On a re-entrant instrument byPitch is set and above
 * or below means higher or lower pitch; otherwise it means string order, string 1 being the top.
 * extremeString is the one lookup behind topString, bottomString and the tone-specific searches,
 * which return -1 or 0 when nothing matches. allowedSoundMasks turns the muting patterns into a
 * bitset indexed by the mask soundMaskOf computes, and RuleSet keeps that bitset together with the
 * settings.
 */
#include "search/rules.h"

#include <algorithm>

namespace tavrin {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

// Every note an instrument can sound is a MIDI note.
constexpr std::size_t MidiNoteCount = 128;

// Whether string a sounds above string b: a smaller number, or by pitch a
// higher note; -1 never lies above anything.
bool liesAbove(const Combination& c, int a, int b)
{
    // -1 is what the lookups return when no string matched, so any comparison with it is false.
    if (a == -1 || b == -1)
        return false;
    if (c.byPitch)
        return c.pitchAt[idx(a)] > c.pitchAt[idx(b)];
    return a < b;
}

// The sounding string found first from `first` towards `last` that no later
// one lies above: (`above` true) or below (false); `passedOver` is not looked at.
int extremeString(const Combination& c, int first, int last, bool above, int tone,
                  int passedOver = 0)
{
    // In string order the first match in scan order is the answer and the loop stops there; by
    // pitch every string is scanned and a later one replaces the found one only when it is
    // strictly higher (or lower), so ties keep the earlier string.
    const int step = first <= last ? 1 : -1;
    int found = -1;
    for (int s = first; s != last + step; s += step) {
        if (s == passedOver || c.fretAt[idx(s)] == Muted ||
            (tone != Muted && c.toneAt[idx(s)] != tone))
            continue;
        if (found == -1 || (above ? liesAbove(c, s, found) : liesAbove(c, found, s)))
            found = s;
        if (!c.byPitch)
            break;
    }
    return found;
}

} // namespace

bool passesEssential(const Combination& c, const SearchSettings& settings)
{
    std::bitset<12> sounded;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] != Muted)
            sounded.set(idx(c.toneAt[idx(s)]));
    // Passes when no essential tone is left out of the sounded set.
    return (settings.toneEssential & ~sounded).none();
}

bool passesDoubling(const Combination& c)
{
    // Fails as soon as a second string plays a tone already counted.
    std::array<int, 12> toneCount{};
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.toneAt[idx(s)] != Muted && ++toneCount[idx(c.toneAt[idx(s)])] > 1)
            return false;
    return true;
}

// Fills the same fields FunnelCounter::descend fills, so a voicing found by the search can be
// checked again against the rules.
Combination Combination::of(const Voicing& voicing, const NoteGrid& grid, int windowStart,
                            int windowSpan)
{
    Combination c;
    c.stringCount = voicing.stringCount();
    c.byPitch = grid.instrument().isReEntrant();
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
    // Patterns of another length are skipped, and any character other than 'o' or '.' drops the
    // pattern; "..oooo" on six strings sets bits 0 to 3, mask 15.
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

// Bit s - 1 is set for each sounding string s, the same layout allowedSoundMasks builds.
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
    // max turns -1 into 0, which the callers read as no sounding string.
    return std::max(extremeString(c, 1, c.stringCount, true, Muted), 0);
}

int bottomString(const Combination& c)
{
    return std::max(extremeString(c, c.stringCount, 1, false, Muted), 0);
}

bool soundsMelody(const Combination& c, int string)
{
    const int top = topString(c);
    // By pitch, any sounding string at the top string's pitch carries the melody, since a unison
    // at the top cannot be told apart.
    if (!c.byPitch || top == 0)
        return top == string;
    return c.fretAt[idx(string)] != Muted && c.pitchAt[idx(string)] == c.pitchAt[idx(top)];
}

int highestStringSounding(const Combination& c, int tone)
{
    return extremeString(c, 1, c.stringCount, true, tone);
}

int lowestStringSounding(const Combination& c, int tone)
{
    return extremeString(c, c.stringCount, 1, false, tone);
}

int lowestStringSoundingBut(const Combination& c, int tone, int passedOver)
{
    return extremeString(c, c.stringCount, 1, false, tone, passedOver);
}

int slashBassString(const Combination& c, const SearchSettings& settings)
{
    // Nonzero only when slash bass is on, a bass tone is asked for and the bottom string plays it;
    // the tone-order checks then pass over that string.
    if (!settings.slashBass || settings.bassTone == AnyTone)
        return 0;
    const int bottom = bottomString(c);
    return bottom != 0 && c.toneAt[idx(bottom)] == settings.bassTone ? bottom : 0;
}

int minorSecondBelowTop(const Combination& c)
{
    const int top = topString(c);
    if (top == 0)
        return 0;
    // In string order only the next string down is compared, one semitone below the top.
    if (!c.byPitch)
        return top < c.stringCount && c.pitchAt[idx(top + 1)] != Muted &&
                       c.pitchAt[idx(top)] - c.pitchAt[idx(top + 1)] == 1
                   ? top + 1
                   : 0;
    // Nothing sounds between the top and a semitone below it.
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.fretAt[idx(s)] != Muted && c.pitchAt[idx(top)] - c.pitchAt[idx(s)] == 1)
            return s;
    return 0;
}

// One finger per fret, scanning up from string 1; a later string on an already held fret shares
// that finger as a barre unless a string between them sounds at a lower fret, open included.
// String 1 at fret 1, string 2 open and string 3 at fret 1 need two fingers, since the open string
// at 0 lies below fret 1.
int fingersNeeded(const Combination& c)
{
    int fingerCount = 0;
    std::array<int, MaxNeckFrets + 1> fingerAtFret{}; // last string fretted there, 0 none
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
        // Updated even when the barre was broken, so the next string on this fret is compared from
        // here.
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
    // Windows at the nut are exempt; otherwise some string must sit on the top fret: start 5, span
    // 3 needs a string on fret 8.
    if (c.windowStart == 0)
        return true;
    const int topFret = c.windowStart + c.windowSpan;
    for (int s = 1; s <= c.stringCount; ++s)
        if (c.fretAt[idx(s)] == topFret)
            return true;
    return false;
}

bool passesNoMin2Top(const Combination& c) { return minorSecondBelowTop(c) == 0; }

// Fails only when the highest string playing upperTone lies above the lowest string playing
// lowerTone; when either tone is absent the lookup gives -1 and the rule passes.
bool passesToneOrder(const Combination& c, int upperTone, int lowerTone, int passedOver)
{
    return !liesAbove(c, highestStringSounding(c, upperTone),
                      lowestStringSoundingBut(c, lowerTone, passedOver));
}

} // namespace tavrin
