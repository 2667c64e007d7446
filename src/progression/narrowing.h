#pragma once

#include "data/tables.h"
#include "search/settings.h"

#include <string>

namespace tavrin {

// Why settings that find no voicing find none, in the player's words: the
// restrictions switched on that, each switched off alone, would let a
// voicing through ("doubling off, standard muting"); when none does alone,
// every restriction switched on; when even none at all would, "its essential
// tones". Only called when the search found nothing.
std::string narrowingSettings(const SearchSettings& settings, const MutingPatterns& patterns);

} // namespace tavrin
