/*
 * Re-derives the search's rules and its combination order without using the search's code, so
 * tests can compare the two. plainRejections builds a list of sounding notes with pitch and tone
 * worked out from open notes, capo and key. It then writes one bit per rule, evaluating every rule
 * with no short-circuit between them. forEachCombination and combinationCount both use the same
 * per-window choice lists: the first walks them as an odometer, the second multiplies their sizes.
 */
#include "plainrules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tavrin::test {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

struct Note {
    int string;
    int fret;
    int pitch; // MIDI note, the capo included
    int tone;  // semitones above the key, 0..11
};

int pitchOf(const Instrument& instrument, int string, int fret)
{
    // openNotes holds string 1 at position 0.
    return instrument.openNotes[idx(string - 1)] + instrument.capo + fret;
}

// The second modulo fixes negative remainders. For pitch 1 and key 5, (1 - 5) % 12 is -4, and
// adding 12 and taking % 12 gives 8.
int toneOf(int pitch, int key) { return ((pitch - key) % 12 + 12) % 12; }

// Some string tuned higher than the string numbered one below it.
bool reEntrant(const Instrument& instrument)
{
    // openNotes[s] is string s + 1. Standard tuning and DADGAD descend and give false; a tuning
    // with string 5 below string 6 gives true.
    for (int s = 1; s < instrument.stringCount(); ++s)
        if (instrument.openNotes[idx(s)] > instrument.openNotes[idx(s - 1)])
            return true;
    return false;
}

// The sounding strings, string 1 first, and which lies above which.
struct Sounding {
    std::vector<Note> notes;
    bool byPitch = false;

    bool above(const Note& a, const Note& b) const
    {
        return byPitch ? a.pitch > b.pitch : a.string < b.string;
    }
    // The melody: the top note (one of them, by pitch).
    const Note& top() const
    {
        // Needs at least one note, so callers test for silence first. Ties keep the earlier note,
        // so among unisons the lowest-numbered string wins.
        const Note* top = &notes.front();
        for (const Note& n : notes)
            if (above(n, *top))
                top = &n;
        return *top;
    }
    const Note& bottom() const
    {
        // Mirrors top with the comparison reversed, again keeping the first of any equal notes.
        const Note* bottom = &notes.front();
        for (const Note& n : notes)
            if (above(*bottom, n))
                bottom = &n;
        return *bottom;
    }
    const Note* onString(int string) const
    {
        for (const Note& n : notes)
            if (n.string == string)
                return &n;
        return nullptr;
    }
    bool sounds(int tone) const
    {
        return std::any_of(notes.begin(), notes.end(),
                           [&](const Note& n) { return n.tone == tone; });
    }
};

bool twoAlike(const Sounding& s, int Note::*field)
{
    // Each unordered pair is compared once through the pointer-to-member. The same function
    // therefore finds unisons by pitch and doublings by tone.
    for (std::size_t a = 0; a < s.notes.size(); ++a)
        for (std::size_t b = a + 1; b < s.notes.size(); ++b)
            if (s.notes[a].*field == s.notes[b].*field)
                return true;
    return false;
}

bool inMutingSet(const Voicing& voicing, const MutingPatterns& patterns)
{
    // Character 1 is the highest-numbered string: 'o' sounds, '.' is muted.
    std::string pattern;
    // For example, x32010, read from string 6 to string 1, becomes .ooooo.
    for (int s = voicing.stringCount(); s >= 1; --s)
        pattern += voicing.at(s) == Muted ? '.' : 'o';
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

bool playsTopFret(const Voicing& voicing, int windowStart, int windowSpan)
{
    for (int s = 1; s <= voicing.stringCount(); ++s)
        if (voicing.at(s) == windowStart + windowSpan)
            return true;
    return false;
}

bool melodyOnString(const Sounding& s, int string)
{
    const Note* note = s.onString(string);
    if (!note)
        return false;
    // By pitch, a note in unison with the top counts as the melody even on another string. By
    // string, the string must be the top one itself.
    return s.byPitch ? note->pitch == s.top().pitch : note->string == s.top().string;
}

// The note right below the top one: on the next string down, or by pitch
// whatever its string.
bool minorSecondOnTop(const Sounding& s)
{
    const Note& top = s.top();
    if (s.byPitch)
        return std::any_of(s.notes.begin(), s.notes.end(),
                           [&](const Note& n) { return n.pitch == top.pitch - 1; });
    const Note* below = s.onString(top.string + 1);
    // By string, only the next higher-numbered string is examined, and a muted neighbour means no
    // minor second.
    return below && top.pitch - below->pitch == 1;
}

// `passedOver`, a slash symbol's bass, is never the lower note.
bool toneAbove(const Sounding& s, int upper, int lower, const Note* passedOver)
{
    for (const Note& a : s.notes)
        for (const Note& b : s.notes)
            if (&b != passedOver && a.tone == upper && b.tone == lower && s.above(a, b))
                return true;
    return false;
}

// A finger for each fret pressed, and another wherever a string sounding a
// lower fret (or open) lies between two strings of that fret, breaking the
// barre.
int fingers(const Voicing& voicing)
{
    int count = 0;
    for (int fret = 1; fret <= MaxNeckFrets; ++fret) {
        int last = 0;
        for (int s = 1; s <= voicing.stringCount(); ++s) {
            if (voicing.at(s) != fret)
                continue;
            bool broken = last == 0;
            // Scans only the strings strictly between the previous string on this fret and this
            // one. A sounding lower fret or open string breaks the barre; a muted string or a
            // higher fret does not. For x x x 1 0 1, the open B gives 2 fingers.
            for (int between = last + 1; last != 0 && between < s; ++between)
                broken = broken || (voicing.at(between) != Muted && voicing.at(between) < fret);
            count += broken ? 1 : 0;
            // Each later string is checked against the nearest earlier string on the same fret,
            // not the first.
            last = s;
        }
    }
    return count;
}

} // namespace

RuleBits plainRejections(const Voicing& voicing, int windowStart, const SearchSettings& settings,
                         const MutingPatterns& patterns)
{
    const Instrument& instrument = settings.instrument;
    Sounding s;
    s.byPitch = reEntrant(instrument);
    // Notes are added from string 1 upward, so notes.front() is string 1 and ties in top and
    // bottom favour lower string numbers.
    for (int string = 1; string <= instrument.stringCount(); ++string) {
        const int fret = voicing.at(string);
        if (fret == Muted)
            continue;
        const int pitch = pitchOf(instrument, string, fret);
        s.notes.push_back({string, fret, pitch, toneOf(pitch, settings.key)});
    }
    const bool silent = s.notes.empty();
    // Gives -1 for a silent voicing, so top() and bottom() are never called with no notes.
    const auto tone = [&](bool top) { return silent ? -1 : (top ? s.top() : s.bottom()).tone; };
    RuleBits rejected;
    // Every rule writes its own bit, so one voicing can be rejected by several rules at once.
    const auto reject = [&](Rule rule, bool rejects) {
        rejected[idx(static_cast<int>(rule))] = rejects;
    };
    reject(Rule::Unison,
           (!settings.allowUnisons || settings.doublingOff) && twoAlike(s, &Note::pitch));
    reject(Rule::NoStringSounds, silent);
    reject(Rule::MutingPattern, settings.standardMuting && !inMutingSet(voicing, patterns));
    // The window at 0 is exempt; every higher window must play its top fret.
    reject(Rule::TopFret,
           windowStart > 0 && !playsTopFret(voicing, windowStart, settings.windowSpan));
    reject(Rule::MelodyTone, settings.melodyTone != AnyTone && tone(true) != settings.melodyTone);
    reject(Rule::BassTone, settings.bassTone != AnyTone && tone(false) != settings.bassTone);
    reject(Rule::MelodyString, settings.melodyString != AnyString &&
                                   (silent || !melodyOnString(s, settings.melodyString)));
    bool essentialMissing = false;
    for (int t = 0; t < 12; ++t)
        essentialMissing = essentialMissing || (settings.toneEssential[idx(t)] && !s.sounds(t));
    reject(Rule::EssentialTones, essentialMissing);
    reject(Rule::Doubling, settings.doublingOff && twoAlike(s, &Note::tone));
    reject(Rule::NoMin2Top, settings.noMinorSecondOnTop && !silent && minorSecondOnTop(s));
    // When slash bass is on and the requested bass tone is the lowest note, that note is excluded
    // as the lower tone in the three ordering rules below.
    const bool slashBassSounds =
        settings.slashBass && settings.bassTone != AnyTone && tone(false) == settings.bassTone;
    const Note* bass = slashBassSounds ? &s.bottom() : nullptr;
    reject(Rule::NoRootAboveMaj7, settings.noRootAboveMajorSeventh && toneAbove(s, 0, 11, bass));
    reject(Rule::NoMaj3AboveSharp9,
           settings.noMajorThirdAboveSharpNinth && toneAbove(s, 4, 3, bass));
    reject(Rule::No7Above13, settings.noSeventhAboveThirteenth && toneAbove(s, 10, 9, bass));
    // Four fingers pass, as in 1 3 2 3 1 x; five or more reject.
    reject(Rule::Fingers, fingers(voicing) > 4);
    return rejected;
}

namespace {

// The neck's frets above the capo.
int highestFret(const Instrument& instrument) { return instrument.neckFrets - instrument.capo; }

// A string's choices in the window at `start`: the mute, the open string
// when every window offers it, then the window's frets, each only where it
// sounds a selected tone.

std::vector<int> choices(const SearchSettings& settings, int string, int start)
{
    const auto selected = [&](int fret) {
        const int pitch = pitchOf(settings.instrument, string, fret);
        return settings.toneSelected[idx(toneOf(pitch, settings.key))];
    };
    std::vector<int> frets{Muted};
    // Open strings are added only above the first window, because the window at 0 already includes
    // fret 0.
    if (settings.openAnywhere && start > 0 && selected(0))
        frets.push_back(0);
    // The window's frets are inclusive, windowSpan + 1 of them from start.
    for (int fret = start; fret <= start + settings.windowSpan; ++fret)
        if (selected(fret))
            frets.push_back(fret);
    return frets;
}

} // namespace

void forEachCombination(const SearchSettings& settings,
                        const std::function<void(const Voicing&, int windowStart)>& visit)
{
    const int strings = settings.instrument.stringCount();
    for (int start = 0; start + settings.windowSpan <= highestFret(settings.instrument); ++start) {
        std::vector<std::vector<int>> options;
        for (int s = 1; s <= strings; ++s)
            options.push_back(choices(settings, s, start));
        // One counter per string; index 0 is string 1, which changes fastest.
        std::vector<std::size_t> at(idx(strings), 0);
        // Every list begins with the mute, so each window visits at least the all-muted voicing.
        for (;;) {
            Voicing voicing(strings);
            for (int s = 1; s <= strings; ++s)
                voicing.set(s, options[idx(s - 1)][at[idx(s - 1)]]);
            visit(voicing, start);
            std::size_t s = 0;
            // Bumps the lowest counter and carries on overflow. With choice counts 2 and 3 the
            // visits are (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); then every counter wraps and
            // the window ends.
            while (s < at.size() && ++at[s] == options[s].size())
                at[s++] = 0;
            if (s == at.size())
                break;
        }
    }
}

long long combinationCount(const SearchSettings& settings)
{
    long long total = 0;
    for (int start = 0; start + settings.windowSpan <= highestFret(settings.instrument); ++start) {
        long long inWindow = 1;
        for (int s = 1; s <= settings.instrument.stringCount(); ++s)
            inWindow *= static_cast<long long>(choices(settings, s, start).size());
        total += inWindow;
    }
    return total;
}

} // namespace tavrin::test
