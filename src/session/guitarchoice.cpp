#include "session/guitarchoice.h"

#include "search/rules.h"

namespace tavrin {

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
        if (mutingAsked)
            return NoStandardMuting{strings};
        settings.standardMuting = false;
    }
    return settings;
}

} // namespace tavrin
