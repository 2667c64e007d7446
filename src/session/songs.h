#pragma once

// What the front ends need of songs: reading a ChordPro song, choosing one
// voicing per chord, its define lines, the song written back and its sheet.
#include "session/capochoice.h"
#include "session/songsession.h"
#include "session/songsheet.h"
#include "song/foundsong.h"
#include "song/songchoice.h"
#include "song/songdefine.h"
#include "song/songreader.h"
#include "song/songtranspose.h"
#include "song/songwriter.h"
