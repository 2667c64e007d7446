#pragma once

// What the front ends play: the synthesiser's voicings and strums, and WAV bytes.
#include "sound/synth.h"
#include "sound/wav.h"
