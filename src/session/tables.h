#pragma once

// The data files and what is read from them, as the front ends show them:
// the chord and muting tables, the tunings, the instrument, and the text
// helpers every message about a file uses.
#include "data/datadir.h"
#include "data/instrument.h"
#include "data/tables.h"
#include "data/textfile.h"
#include "data/tunings.h"
#include "data/tuningstore.h"
