/*
 * Turns found voicings into what the drawing and sound code takes: board styles, chord boxes,
 * sheets, and rendered or WAV-encoded audio. The drawing functions read instrument, chord, label
 * kind and hand from a VoicingView, and dot labels come from a fingering computed here by
 * fingerVoicing. sheetOf builds one box per voicing through chordBoxOf.
 */
#include "session/foundvoicing.h"

#include "search/chordtitle.h"
#include "search/fingering.h"
#include "sound/wav.h"

#include <algorithm>

namespace tavrin {

namespace {

// Takes the label kind separately from view.labels, so chordBoxOf can ask for note labels for the
// bottom row.
StringLabels labelsOf(const Voicing& voicing, const Fingering& fingering, const VoicingView& view,
                      DotLabels labels)
{
    return dotLabels(voicing, fingering, view.instrument, view.chord, labels);
}

} // namespace

BoardStyle boardStyleOf(const Voicing* voicing, const VoicingView& view)
{
    BoardStyle style;
    style.capo = view.instrument.capo;
    style.leftHanded = view.leftHanded;
    style.stringCount = view.instrument.stringCount();
    style.neckFrets = view.instrument.neckFrets;
    // Without a voicing no fingering is computed, and style.labels keeps its default.
    if (voicing)
        style.labels = labelsOf(*voicing, fingerVoicing(*voicing), view, view.labels);
    return style;
}

BoardStyle emptyBoardStyle(const Instrument& instrument, bool leftHanded)
{
    const ChordSpelling noChord;
    return boardStyleOf(nullptr, {instrument, noChord, DotLabels::None, leftHanded});
}

ChordBoxInput chordBoxOf(const Voicing& voicing, const VoicingView& view, std::string title)
{
    const Fingering fingering = fingerVoicing(voicing);
    ChordBoxInput box;
    box.voicing = voicing;
    // Copies every finger of the fingering into box.fingers from its start, so box.fingers must
    // have room for all of them.
    std::copy(fingering.fingers.begin(), fingering.fingers.end(), box.fingers.begin());
    box.title = std::move(title);
    box.leftHanded = view.leftHanded;
    // Only note labels go below the strings; any other kind leaves bottomLabels at its default.
    if (view.labels == DotLabels::Notes)
        box.bottomLabels = labelsOf(voicing, fingering, view, DotLabels::Notes);
    return box;
}

SheetInput sheetOf(const std::vector<Voicing>& voicings, const VoicingView& view,
                   const std::string& chordTitle, const SearchSettings& settings, Paper paper)
{
    SheetInput sheet;
    sheet.title = sheetTitle(chordTitle, settings);
    sheet.paper = paper;
    sheet.boxes.reserve(voicings.size());
    for (const Voicing& voicing : voicings)
        sheet.boxes.push_back(chordBoxOf(voicing, view, chordTitle));
    return sheet;
}

std::vector<float> voicingSound(const Voicing& voicing, const Instrument& instrument, Strum strum)
{
    RenderOptions render;
    render.sampleRate = VoicingSampleRate;
    render.strum = strum;
    return renderVoicing(voicing, instrument, render);
}

std::string voicingWav(const Voicing& voicing, const Instrument& instrument, Strum strum)
{
    return wavBytes(voicingSound(voicing, instrument, strum), VoicingSampleRate, 1);
}

} // namespace tavrin
