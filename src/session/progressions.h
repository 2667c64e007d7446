#pragma once

// What the front ends need of progressions: reading symbols into chords, the
// best path and its ranking, and the path as sound and as a MIDI file.
#include "progression/foundprogression.h"
#include "progression/path.h"
#include "progression/progression.h"
#include "session/progressionsheet.h"
#include "sound/midi.h"
#include "sound/sequence.h"
#include "sound/wav.h"
