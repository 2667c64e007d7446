/*
 * Names a shape by every chord of the table, in every key, that it fits. soundingOf gathers the
 * pitch classes heard and the lowest note by pitch; for each of the twelve keys tonesAbove
 * restates those classes as tones above the key, and missingWhenNamed checks them against each
 * chord's skeleton. Each fit becomes a ShapeName carrying the key, bass, count of missing tones
 * and printed text, and the list is then stably sorted by rank.
 */
#include "search/naming.h"

#include "search/spelling.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <tuple>

namespace tavrin {

namespace {

using ToneSet = std::bitset<ToneCountPerOctave>;

std::size_t idx(int i) { return static_cast<std::size_t>(i); }
int pitchClass(int note) { return note % ToneCountPerOctave; }

// The pitch classes a shape sounds and the lowest note's, by pitch rather
// than by string: a retuned string may sound below the one above it.
struct Sounding {
    ToneSet pitchClasses;
    std::optional<int> bassNote;
};

Sounding soundingOf(const Voicing& shape, const Instrument& instrument)
{
    Sounding sounding;
    for (int s = 1; s <= shape.stringCount(); ++s) {
        if (shape.at(s) == Muted)
            continue;
        const int note = instrument.noteAt(s, shape.at(s));
        sounding.pitchClasses.set(idx(pitchClass(note)));
        // The first sounding note seeds the minimum through value_or, so no sentinel value is
        // needed.
        sounding.bassNote = std::min(note, sounding.bassNote.value_or(note));
    }
    return sounding;
}

// The sounding pitch classes as tones above `key`.
ToneSet tonesAbove(const ToneSet& pitchClasses, int key)
{
    ToneSet tones;
    for (int pc = 0; pc < ToneCountPerOctave; ++pc)
        if (pitchClasses[idx(pc)])
            tones.set(idx((pc - key + ToneCountPerOctave) % ToneCountPerOctave));
    return tones;
}

// The chord's tones missing from `tones`, or nothing when it does not name them.
std::optional<int> missingWhenNamed(const Skeleton& skeleton, const ToneSet& tones)
{
    // Fails on a sounding tone the chord does not select or on an essential tone that is silent;
    // otherwise counts the selected tones that do not sound.
    int missing = 0;
    for (std::size_t t = 0; t < SkeletonLength; ++t) {
        const bool inChord = skeletonSelects(skeleton[t]);
        if (tones[t] && !inChord)
            return std::nullopt;
        if (!tones[t] && skeletonMakesEssential(skeleton[t]))
            return std::nullopt;
        if (!tones[t] && inChord)
            ++missing;
    }
    return missing;
}

std::string nameText(const std::string& chordName, int key, int bass)
{
    std::string text = std::string(chordKeyName(key)) + chordName;
    // The slash part appears only when the lowest note is not the root.
    if (bass != key)
        text += "/" + std::string(chordKeyName(bass));
    return text;
}

} // namespace

std::vector<ShapeName> nameShape(const Voicing& shape, const ChordTable& chords,
                                 const Instrument& instrument)
{
    const Sounding sounding = soundingOf(shape, instrument);
    std::vector<ShapeName> names;
    // With no sounding string there is no bass, and the result stays empty.
    if (!sounding.bassNote)
        return names;
    const int bass = pitchClass(*sounding.bassNote);
    for (int key = 0; key < ToneCountPerOctave; ++key) {
        const ToneSet tones = tonesAbove(sounding.pitchClasses, key);
        for (std::size_t chord = 0; chord < chords.size(); ++chord) {
            if (const auto missing = missingWhenNamed(chords.skeletons[chord], tones))
                names.push_back(
                    {chord, key, bass, *missing, nameText(chords.names[chord], key, bass)});
        }
    }
    // Tuples compare left to right, and !rootInBass puts root-in-bass names first. The last field
    // is the distance from the bass up to the key: bass 4, key 0 gives (0 - 4 + 12) % 12 = 8.
    const auto rank = [](const ShapeName& n) {
        return std::tuple(!n.rootInBass(), n.missingTones, n.chord,
                          (n.key - n.bass + ToneCountPerOctave) % ToneCountPerOctave);
    };
    // Being stable, equal ranks keep the key-then-chord order in which they were generated.
    std::ranges::stable_sort(
        names, [&](const ShapeName& a, const ShapeName& b) { return rank(a) < rank(b); });
    return names;
}

} // namespace tavrin
