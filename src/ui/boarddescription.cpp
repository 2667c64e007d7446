/*
 * Turns a voicing into one sentence for a screen reader. It lists the sounding strings first and
 * gathers the muted ones into a tail. appendSeparated and the `firstSounding` flag each put ", "
 * between items but not before the first.
 */
#include "ui/boarddescription.h"

#include "session/searching.h"

namespace tavrin {

namespace {

// `first` belongs to the caller and is cleared here, so one flag carries across every call made
// for the same list.
void appendSeparated(std::string& text, bool& first, std::string_view part)
{
    if (!first)
        text += ", ";
    first = false;
    text += part;
}

} // namespace

std::string describeVoicing(const Voicing& voicing, const Instrument& instrument,
                            const ChordSpelling& chord)
{
    // The voicing's text may end in padding spaces, which are trimmed so the colon follows the
    // last fret.
    std::string line = VoicingText(voicing).str();
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    std::string text = line + ":";
    std::string muted;
    bool firstSounding = true;
    bool firstMuted = true;
    // Walks from the highest string number down to 1, so both the sounding list and the muted list
    // come out in that order.
    for (int string = voicing.stringCount(); string >= 1; --string) {
        const int fret = voicing.at(string);
        if (fret == Muted) {
            appendSeparated(muted, firstMuted, std::to_string(string));
            continue;
        }
        const std::string note = spelledNote(instrument.noteAt(string, fret), chord);
        // A fret of 0 is spoken as "open", any other fret as its number.
        const std::string where = fret == 0 ? "open" : "fret " + std::to_string(fret);
        text += firstSounding ? " " : ", ";
        firstSounding = false;
        text += "string " + std::to_string(string) + " " + where + " " + note;
    }
    if (!muted.empty())
        text += "; muted: " + muted;
    return text;
}

} // namespace tavrin
