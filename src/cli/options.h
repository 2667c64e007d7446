#pragma once

#include "session/capochoice.h"
#include "session/foundvoicing.h"
#include "session/playingstyle.h"
#include "session/searching.h"
#include "symbol/symbol.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin {

// Line numbers of the output as --voicings writes them: "all", or ranges
// "1,3,5-9" (a single number is a range of one).
struct VoicingList {
    bool all = true;
    std::vector<std::pair<int, int>> ranges; // first <= last, both from 1
};

enum class ListOrder { Search, Ease };

// What the command line asked for, before the data files are read.
struct FindOptions {
    enum class Action {
        Search,
        ListChords,
        ListTunings,
        Name,
        Explain,
        Stats,
        ChordInfo,
        Progression,
        Song,
        Help,
        Version
    };

    Action action = Action::Search;
    std::string shape; // of --name and --explain
    std::optional<std::string> dataDir;
    std::optional<std::string> chord;
    // A chord symbol, read once the chord table is known; it sets the key,
    // the tones and the bass instead of the options that do.
    std::optional<std::string> symbol;
    // How the notes of --symbol and a song's chords are named.
    NoteNames noteNames = NoteNames::Automatic;
    std::optional<std::vector<int>> tones;     // replaces the chord's tones
    std::optional<std::vector<int>> essential; // replaces "every selected tone"
    std::optional<int> melodyTone;             // absent: any
    std::optional<int> bassTone;               // absent: any
    // A letter naming an open string ("D", "Eb"); read once the tuning is known.
    // A number or "any" goes straight into settings.melodyString.
    std::optional<std::string> melodyStringName;
    std::optional<std::string> tuning; // a tuning's name or its notes
    // --unisons on or off; absent (auto): on for a re-entrant tuning.
    std::optional<bool> unisons;
    std::optional<int> capo;
    bool leftHanded = false;
    SearchSettings settings; // key, string, window, doubling, muting, filters
    ListOrder order = ListOrder::Search;
    bool showFingers = false;
    std::optional<DotLabels> labels;
    std::optional<std::string> svgFile;
    std::optional<std::string> boxFile;
    std::optional<std::string> sheetFile;
    std::optional<std::string> wavFile;
    std::optional<int> drawIndex; // 1-based line of the output
    // Chord symbols, "Dm7 G7=x3x433 | Cmaj7", the path through them instead of the list.
    std::optional<std::string> progression;
    bool showCosts = false;
    bool showScores = false;
    // --style; absent: Strummed for --progression and --song, the options
    // as given for the list.
    std::optional<PlayingStyle> style;
    std::optional<int> easeWeight; // hundredths
    std::optional<std::string> midiFile;
    std::optional<int> tempoBpm;
    std::optional<int> beatsPerChord;
    std::optional<VoicingList> voicings;
    // A ChordPro song: one voicing chosen per chord, and the song written back.
    std::optional<std::string> songFile;
    std::optional<std::string> chordproFile;
    bool chordproFingers = false;
    bool skipUnknown = false;
    int transpose = 0; // semitones, with --song or --progression
    CapoAsk capoAsk = CapoAsk::AsWritten;
    std::optional<Paper> paper;
    std::optional<Strum> strum;
    // Every option as given, in order, with its value ("" for a flag): what
    // the checks of which options go together read.
    std::vector<std::pair<std::string_view, std::string>> given;
};

struct ParsedOptions {
    std::optional<FindOptions> options;
    std::string error; // names the option and the bad value
};

// Parses the arguments after the program name.
ParsedOptions parseFindOptions(const std::vector<std::string>& args);

// "1,3,5-9" or "all"; nullopt with `error` naming the bad item otherwise.
std::optional<VoicingList> parseVoicingList(std::string_view text, std::string& error);

// The style --style names (else `fallback`), and the options given that
// override its row.
StyleChoice styleChoice(const FindOptions& options, PlayingStyle fallback);

// A value from the command line as messages show it: escaped, cut short and
// in single quotes.
std::string quoted(std::string_view text);

std::string findUsage();

// "--suggest-capo" or "--capo-auto", as given.
std::string_view capoOptionName(const FindOptions& options);

} // namespace tavrin
