#pragma once

#include "data/tables.h"
#include "search/notegrid.h"
#include "search/settings.h"
#include "search/voicing.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tavrin {

// The combination under test: the window and, per string 1..stringCount
// (index 0 unused), the fret chosen (-1 muted), the tone it sounds (-1 muted)
// and its MIDI note (-1 muted). Slots past the strings stay muted. In a
// re-entrant tuning (byPitch) top, bottom, above and below speak of pitch.
struct Combination {
    using PerString = std::array<int, MaxStringCount + 1>;
    static constexpr PerString allMuted()
    {
        PerString muted{};
        muted.fill(Muted);
        return muted;
    }

    int windowStart = 0;
    int windowSpan = NormalSpan;
    int stringCount = GuitarStringCount;
    bool byPitch = false;
    PerString fretAt = allMuted();
    PerString toneAt = allMuted();
    PerString pitchAt = allMuted();

    static Combination of(const Voicing& voicing, const NoteGrid& grid, int windowStart,
                          int windowSpan);
};

// Bit s-1 set when string s sounds. Pattern text "..oooo" (the highest
// string number first) is mask 0b001111.
using SoundMask = std::uint8_t;
inline constexpr int SoundMaskCount = 1 << MaxStringCount;
static_assert(SoundMaskCount - 1 <= std::numeric_limits<SoundMask>::max());

// The muting patterns as a table over the sound masks of `stringCount`
// strings; a pattern that is not one character of 'o' or '.' per string
// matches no combination.
std::bitset<SoundMaskCount> allowedSoundMasks(const MutingPatterns& patterns, int stringCount);

SoundMask soundMaskOf(const Combination& combination);

// The settings and the muting table in the form the rules read them.
struct RuleSet {
    RuleSet(const SearchSettings& settings, const MutingPatterns& patterns);

    SearchSettings settings;
    std::bitset<SoundMaskCount> allowedPatterns;
};

// The sounding string with the smallest number, or 0 when all are muted;
// by pitch, the smallest-numbered string sounding the highest pitch.
int topString(const Combination& c);
// The sounding string with the largest number, or 0 when all are muted; by
// pitch, the largest-numbered string sounding the lowest pitch.
int bottomString(const Combination& c);
// Whether `string` sounds the melody: it is the top string, or by pitch one
// of the strings sounding the highest pitch.
bool soundsMelody(const Combination& c, int string);
// The string that sounds right below the top a semitone under it, or 0.
int minorSecondBelowTop(const Combination& c);
// The string sounding `tone` that lies highest (smallest number, or by
// pitch highest note), or -1.
int highestStringSounding(const Combination& c, int tone);
// The string sounding `tone` that lies lowest, or -1.
int lowestStringSounding(const Combination& c, int tone);
// Fingers the fretted notes need, one finger holding a barre where it can.
int fingersNeeded(const Combination& c);

// No two sounding strings at the same pitch.
bool passesUnisonRule(const Combination& c);
// Unisons are what a re-entrant tuning is made for, so they are allowed
// there until the player says otherwise.
inline bool unisonsByDefault(const Instrument& instrument) { return instrument.isReEntrant(); }
// With doubling on, the player may let two strings share a pitch.
inline bool unisonsAllowed(const SearchSettings& settings)
{
    return settings.allowUnisons && !settings.doublingOff;
}
bool passesTopFretRule(const Combination& c);
// Rejects when the string right below the top sounding string sounds a
// semitone below the top note.
bool passesNoMin2Top(const Combination& c);
// Rejects when a string sounding `upperTone` lies above (has a smaller
// number than) a string sounding `lowerTone`, string `passedOver` aside.
bool passesToneOrder(const Combination& c, int upperTone, int lowerTone, int passedOver = 0);
// The bottom string when it sounds the bass a slash symbol wrote, which the
// interval filters pass over; otherwise 0.
int slashBassString(const Combination& c, const SearchSettings& settings);
// The string sounding `tone` that lies lowest, string `passedOver` aside, or -1.
int lowestStringSoundingBut(const Combination& c, int tone, int passedOver);
// Every essential tone sounds.
bool passesEssential(const Combination& c, const SearchSettings& settings);
// No tone sounds on two strings.
bool passesDoubling(const Combination& c);

// Every rule a combination must pass to be listed, in the order they are
// tried. A rule switched off in the settings rejects nothing. Each has its
// row in ruleTable() (search/ruletable.h) with its names and its test.
enum class Rule : int {
    Unison,
    NoStringSounds,
    MutingPattern,
    TopFret,
    MelodyTone,
    BassTone,
    MelodyString,
    EssentialTones,
    Doubling,
    NoMin2Top,
    NoRootAboveMaj7,
    NoMaj3AboveSharp9,
    No7Above13,
    Fingers, // the last one
};
inline constexpr int RuleCount = static_cast<int>(Rule::Fingers) + 1;
inline constexpr std::array<Rule, RuleCount> AllRules = [] {
    std::array<Rule, RuleCount> rules{};
    for (int i = 0; i < RuleCount; ++i)
        rules[static_cast<std::size_t>(i)] = static_cast<Rule>(i);
    return rules;
}();

// The rule's name in the rule funnel: "unison", "no string sounds", ...
std::string_view ruleLabel(Rule rule);

// Whether `rule` rejects the combination, whatever the other rules say.
bool rejects(Rule rule, const Combination& c, const RuleSet& rules);

// The first rule, in AllRules' order, that rejects the combination.
std::optional<Rule> firstRejectingRule(const Combination& c, const RuleSet& rules);

// No rule rejects the combination: it is listed.
bool passesRules(const Combination& c, const RuleSet& rules);

inline constexpr int MaxFingers = 4;

} // namespace tavrin
