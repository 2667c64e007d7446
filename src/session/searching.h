#pragma once

// A search, its settings and its result, with what a front end shows of a
// found voicing: its fingering, its ease and the spelling of its notes.
#include "search/ease.h"
#include "search/fingering.h"
#include "search/melodystring.h"
#include "search/rules.h"
#include "search/ruletable.h"
#include "search/search.h"
#include "search/settings.h"
#include "search/spelling.h"
#include "search/voicing.h"
