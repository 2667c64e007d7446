/*
 * Moves a guitar between its live form, its remembered form keyed by tuning name, and the search
 * settings it imposes. A name missing from the store resolves to index 0 with the unison choice
 * dropped. Remembering stores the effective unison choice explicitly.
 */
#include "session/guitarchoice.h"

#include "search/rules.h"

namespace tavrin {

ResolvedGuitar resolveGuitar(const RememberedGuitar& remembered, const TuningStore& tunings)
{
    const std::optional<std::size_t> found = tunings.find(remembered.tuning);
    const std::size_t index = found.value_or(0);
    Instrument instrument = tunings[index];
    instrument.capo = remembered.capo;
    return {
        {std::move(instrument), found ? remembered.unisons : std::nullopt, remembered.leftHanded},
        index};
}

RememberedGuitar rememberedOf(const GuitarChoice& guitar)
{
    return {guitar.instrument.name, guitar.instrument.capo, allowsUnisons(guitar),
            guitar.leftHanded};
}

GuitarChoice withTuning(GuitarChoice guitar, const Instrument& tuning)
{
    // Saved because assigning the tuning overwrites the whole instrument, capo included.
    const int capo = guitar.instrument.capo;
    guitar.instrument = tuning;
    guitar.instrument.capo = capo;
    guitar.unisons.reset();
    return guitar;
}

bool allowsUnisons(const GuitarChoice& guitar)
{
    return guitar.unisons.value_or(unisonsByDefault(guitar.instrument));
}

std::variant<SearchSettings, NoStandardMuting> settingsOnGuitar(SearchSettings settings,
                                                                const GuitarChoice& guitar,
                                                                const Tables& tables,
                                                                bool mutingAsked)
{
    settings.instrument = guitar.instrument;
    settings.allowUnisons = allowsUnisons(guitar);
    const int strings = guitar.instrument.stringCount();
    if (settings.standardMuting && !hasStandardMuting(tables, strings)) {
        // With mutingAsked the caller gets the string count back as the problem. Otherwise the
        // request is silently dropped and the search runs with standard muting off.
        if (mutingAsked)
            return NoStandardMuting{strings};
        settings.standardMuting = false;
    }
    return settings;
}

} // namespace tavrin
