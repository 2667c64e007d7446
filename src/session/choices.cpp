/*
 * Derives a search's tone choices from a chord picked in the table, tones ticked by hand, a chord
 * symbol, or tone lists from the command line. Picking a chord or symbol and ticking a tone all
 * pass through withSelectedMelodyAndBass, which sends a melody or bass tone that is no longer
 * selected back to AnyTone. chooseTones and unselectedTone do not reset anything; they report the
 * offending tone as ToneNotSelected.
 */
#include "session/choices.h"

namespace tavrin {

namespace {

bool selected(const SearchSettings& settings, int tone)
{
    // AnyTone counts as selected whatever is ticked; any other tone must be a valid index into the
    // twelve tones.
    return tone == AnyTone || settings.toneSelected[static_cast<std::size_t>(tone)];
}

// A melody or bass tone no longer selected goes back to any tone.
Choices withSelectedMelodyAndBass(Choices choices)
{
    SearchSettings& settings = choices.settings;
    if (!selected(settings, settings.melodyTone))
        settings.melodyTone = AnyTone;
    if (!selected(settings, settings.bassTone))
        settings.bassTone = AnyTone;
    return choices;
}

std::bitset<12> toneSet(const std::vector<int>& tones)
{
    std::bitset<12> set;
    // std::bitset::set throws std::out_of_range for a tone outside 0 to 11, and duplicate tones
    // simply set the same bit again.
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

} // namespace

Choices firstChoices(const ChordTable& chords)
{
    // An empty table gives default choices with no chord picked.
    return chords.size() > 0 ? pickChord({}, 0, chords) : Choices{};
}

Choices pickChord(Choices choices, std::size_t chord, const ChordTable& chords)
{
    // The index is not checked, so it must be below the table's size.
    const Skeleton& skeleton = chords.skeletons[chord];
    choices.chord = chord;
    choices.settings.toneSelected = chordTones(skeleton);
    // Essential tones are limited to the selected ones.
    choices.settings.toneEssential = essentialTones(skeleton) & choices.settings.toneSelected;
    return withSelectedMelodyAndBass(std::move(choices));
}

Choices tickTone(Choices choices, int tone, bool on)
{
    const auto i = static_cast<std::size_t>(tone);
    // Ticking a tone makes it essential too, and unticking clears both.
    choices.settings.toneSelected[i] = on;
    choices.settings.toneEssential[i] = on;
    return withSelectedMelodyAndBass(std::move(choices));
}

Choices pickSymbol(Choices choices, const ChordSymbol& written, const ChordTable& chords)
{
    const SymbolChord symbol = matchSymbol(written, chords);
    choices.chord = symbol.chord;
    applySymbolChord(symbol, choices.settings);
    return withSelectedMelodyAndBass(std::move(choices));
}

std::variant<Choices, ToneNotSelected> chooseTones(Choices choices,
                                                   const std::optional<std::vector<int>>& tones,
                                                   const std::optional<std::vector<int>>& essential)
{
    SearchSettings& settings = choices.settings;
    if (tones) {
        settings.toneSelected = toneSet(*tones);
        settings.toneEssential = settings.toneSelected;
    }
    if (essential) {
        // The check runs against the tones just set when `tones` was given. The first unselected
        // tone is returned, and none of the choices are.
        for (const int tone : *essential)
            if (!selected(settings, tone))
                return ToneNotSelected{ToneNotSelected::Role::Essential, tone};
        settings.toneEssential = toneSet(*essential);
    }
    return choices;
}

std::optional<ToneNotSelected> unselectedTone(const SearchSettings& settings)
{
    if (!selected(settings, settings.melodyTone))
        return ToneNotSelected{ToneNotSelected::Role::Melody, settings.melodyTone};
    if (!selected(settings, settings.bassTone))
        return ToneNotSelected{ToneNotSelected::Role::Bass, settings.bassTone};
    return std::nullopt;
}

} // namespace tavrin
