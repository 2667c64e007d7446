#pragma once

#include "board/chordbox.h"
#include "board/fretboard.h"
#include "board/sheet.h"
#include "data/instrument.h"
#include "search/settings.h"
#include "search/spelling.h"
#include "search/voicing.h"
#include "sound/synth.h"

#include <string>
#include <vector>

namespace tavrin {

// How found voicings are shown: the instrument and chord of the search that
// found them (not whatever is chosen since), and the view's own choices.
struct VoicingView {
    const Instrument& instrument;
    const ChordSpelling& chord;
    DotLabels labels = DotLabels::None;
    bool leftHanded = false;
};

// The board for `voicing` (nullptr: the empty board): capo, hand and dot labels.
BoardStyle boardStyleOf(const Voicing* voicing, const VoicingView& view);
// The empty board of `instrument`: its capo, strings and frets, and the hand.
BoardStyle emptyBoardStyle(const Instrument& instrument, bool leftHanded);

// A chord box titled `title`, with its fingering; note names go below the
// strings when the dots are labelled with notes, as on a printed chord chart.
ChordBoxInput chordBoxOf(const Voicing& voicing, const VoicingView& view, std::string title);

// A sheet of one box per voicing, its title line the chord's title and the
// settings of the search in a few words.
SheetInput sheetOf(const std::vector<Voicing>& voicings, const VoicingView& view,
                   const std::string& chordTitle, const SearchSettings& settings, Paper paper);

// The rate the window plays and tavrin-find writes sound at.
inline constexpr int VoicingSampleRate = 48000;

// The voicing struck as `strum` says on the instrument, at VoicingSampleRate;
// empty when every string is muted.
std::vector<float> voicingSound(const Voicing& voicing, const Instrument& instrument, Strum strum);

// The same sound as the bytes of a mono WAV file.
std::string voicingWav(const Voicing& voicing, const Instrument& instrument, Strum strum);

} // namespace tavrin
