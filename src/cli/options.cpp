/*
 * Parses tavrin-find's command line from tables of option rows. Each OptionDef pairs a name and a
 * value shape with a closure that writes into FindOptions, and the same rows print --help.
 * parseFindOptions walks the words, accepts each known option and records it in `given` in order.
 * It then lets --help and --version win, or else checks the combination. actionTable says which
 * options each action takes, and modifierTable which options change nothing without one of their
 * outputs.
 */
#include "cli/options.h"

#include "cli/optionvalues.h"
#include "session/pictureformats.h"
#include "session/searching.h"
#include "session/songs.h"
#include "session/tables.h"
#include "symbol/symbol.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <variant>

namespace tavrin {

namespace {

using Parse = std::function<bool(FindOptions&, std::string_view)>;
// Why a value the parser refused is bad, when "bad value" alone says too little.
using Explain = std::function<std::string(std::string_view)>;

// One option of the command line, with its line of --help. A new option is
// one more row of knownOptions().
struct OptionDef {
    // The full name with its two dashes, matched exactly against the text before any '='.
    std::string_view name;
    // A valueName starting with '[' marks a value that may be left out; see parseFindOptions.
    std::string_view valueName; // empty: a flag without value
    // A parse may write into the options before refusing the value; the refusal ends parsing, so
    // such a write is never used.
    Parse parse;                // false: the value is bad
    std::string_view help;      // lines after the first start with two spaces
    // Left empty, the message is only "bad value 'X' for --NAME".
    Explain explain = {};
};

// Stores a parsed value, or reports it bad.
template <typename T, typename Parser, typename Store>
Parse storeParsed(Parser parser, Store store)
{
    // The store runs only when the parser gives a value, so a refused value leaves the options as
    // they were.
    return [parser, store](FindOptions& o, std::string_view text) {
        const std::optional<T> value = parser(text);
        if (value)
            store(o, *value);
        return value.has_value();
    };
}

// Stores a non-empty file name.
Parse storeFile(std::optional<std::string> FindOptions::*file)
{
    // An empty name is stored and then refused; parsing stops there.
    return [file](FindOptions& o, std::string_view v) {
        o.*file = std::string(v);
        return !v.empty();
    };
}

// Stores a file name whose extension asks for one of `formats`.
Parse storeFileOfType(std::optional<std::string> FindOptions::*file,
                      std::vector<FileFormat> formats)
{
    // The format is read from the name's extension and must be one of `formats`: with {Pdf, Svg},
    // "sheet.png" is refused though PNG is a format --box takes.
    return [file, formats](FindOptions& o, std::string_view v) {
        o.*file = std::string(v);
        const std::optional<FileFormat> format = formatOfFile(v);
        return format && std::find(formats.begin(), formats.end(), *format) != formats.end();
    };
}

Parse setShapeAction(FindOptions::Action action)
{
    // The shape text is stored unchecked; the command that runs the action reads it.
    return [action](FindOptions& o, std::string_view shape) {
        o.action = action;
        o.shape = std::string(shape);
        return true;
    };
}

Parse setAction(FindOptions::Action action)
{
    // The value is ignored; setAction rows are flags.
    return [action](FindOptions& o, std::string_view) {
        o.action = action;
        return true;
    };
}

Parse setFlag(bool FindOptions::*flag)
{
    // Only ever sets true: a flag cannot be turned off again.
    return [flag](FindOptions& o, std::string_view) {
        o.*flag = true;
        return true;
    };
}

bool parseMelodyString(FindOptions& o, std::string_view v)
{
    // The note name is cleared first, so a later --melody-string 2 overrides an earlier
    // --melody-string E. The value is tried as "any", then a number 1..4, then a note letter.
    o.melodyStringName.reset();
    if (v == "any") {
        o.settings.melodyString = AnyString;
        return true;
    }
    if (const std::optional<int> number = parseNumber(v, 1, 4)) {
        o.settings.melodyString = *number;
        return true;
    }
    if (!isNoteLetter(v))
        return false;
    // Only the name is kept; the string it means is found once the tuning is known, by
    // chooseMelodyString.
    o.melodyStringName = std::string(v);
    return true;
}

// A rule of a pair of option buttons, switched by its option's value.
Parse setSwitch(Rule rule)
{
    // parseSwitch decides which values the rule accepts and sets it in the settings.
    return [rule](FindOptions& o, std::string_view v) { return parseSwitch(o.settings, rule, v); };
}

std::string extensionsExplained(std::string_view kinds)
{
    return "the file name must end in " + std::string(kinds);
}

const std::vector<OptionDef>& searchOptions()
{
    // Static because OptionDef::help is a string_view: the text it views must outlive the table.
    static const std::string filtersHelp =
        "interval filters: " + filterNames() + ",\nall (default) or none";
    // Four rows take their names from ruleRow, so the option name is the one the rule table gives.
    static const std::vector<OptionDef> definitions{
        {"--data", "DIR", storeFile(&FindOptions::dataDir),
         "where chords.txt, muting.txt and tunings.txt are\n(default: beside the program)"},
        {"--key", "K",
         storeParsed<int>(parseKey, [](FindOptions& o, int k) { o.settings.key = k; }),
         "root key: C, C#/Db, D, ..., B, C#, Db, ..., or 0..11 (default C)"},
        {"--chord", "NAME",
         [](FindOptions& o, std::string_view v) {
             // Any name is accepted here; choicesOf looks it up in chords.txt.
             o.chord = std::string(v);
             return true;
         },
         "chord of chords.txt (default: its first chord)"},
        {"--tones", "LIST",
         storeParsed<std::vector<int>>(
             parseToneList, [](FindOptions& o, std::vector<int> t) { o.tones = std::move(t); }),
         "tone numbers 0..11 (semitones above the root), e.g. 0,4,7;\nreplaces the chord's "
         "tones and makes every one essential"},
        {ruleRow(Rule::EssentialTones).option, "LIST",
         storeParsed<std::vector<int>>(
             parseToneList, [](FindOptions& o, std::vector<int> t) { o.essential = std::move(t); }),
         "the essential tones, each among the selected tones"},
        {ruleRow(Rule::MelodyTone).option, "T",
         storeParsed<int>(parseToneOrAny, [](FindOptions& o, int t) { o.melodyTone = t; }),
         "melody (top) tone: a selected tone number or any (default)"},
        {ruleRow(Rule::BassTone).option, "T",
         storeParsed<int>(parseToneOrAny, [](FindOptions& o, int t) { o.bassTone = t; }),
         "bass (bottom) tone: a selected tone number or any (default)"},
        {ruleRow(Rule::MelodyString).option, "S", parseMelodyString,
         "any (default), 1..4, or the name of open string 1..4\nin the tuning (E, B, G, "
         "D in standard tuning; Eb in\nHalf step down)"},
        {"--wide", "",
         [](FindOptions& o, std::string_view) {
             o.settings.windowSpan = WideSpan;
             return true;
         },
         "five-fret window (\"Wide (max 5)\") instead of four"},
        {ruleRow(Rule::Doubling).option, "on|off", setSwitch(Rule::Doubling),
         "whether a tone may sound on two strings (default off)"},
        {"--unisons", "on|off|auto",
         [](FindOptions& o, std::string_view v) {
             // Reset first, so "auto" after an earlier on or off leaves the choice open again; the
             // return refuses any other word.
             o.unisons.reset();
             if (v != "auto")
                 o.unisons = v == "on";
             return v == "on" || v == "off" || v == "auto";
         },
         "with doubling on, whether two strings may sound one\npitch; auto (default): on for a "
         "re-entrant tuning\n(a string tuned above the one numbered below it)"},
        {ruleRow(Rule::MutingPattern).option, "standard|any", setSwitch(Rule::MutingPattern),
         "only the muting patterns of muting.txt (muting-N.txt\nfor N strings), or any "
         "(default standard, or any\nwhen the tuning's string count has no such file)"},
        {"--filters", "LIST",
         [](FindOptions& o, std::string_view v) { return parseFilters(o.settings, v); },
         filtersHelp},
        {"--open-anywhere", "[on|off]",
         [](FindOptions& o, std::string_view v) {
             // Anything but "off" turns it on, the bare flag (empty value) included; the return
             // then refuses values other than "", on and off.
             o.settings.openAnywhere = v != "off";
             return v.empty() || v == "on" || v == "off";
         },
         "every window also offers the open strings that sound a\nselected tone (bare: on; "
         "default off, on with --style strum)"},
    };
    return definitions;
}

// A chord symbol instead of --key, --chord, --tones, --essential and --bass.
const std::vector<OptionDef>& symbolOptions()
{
    static const std::vector<OptionDef> definitions{
        // Read once --note-names is known too.
        {"--symbol", "SYMBOL",
         [](FindOptions& o, std::string_view v) {
             o.symbol = std::string(v);
             return true;
         },
         "a chord symbol, F#m7b5/E: sets the key, the tones, the\nessential tones and the bass "
         "instead of --key, --chord,\n--tones, --essential and --bass"},
        {"--note-names", "english|german|auto",
         storeParsed<NoteNames>(parseNoteNames,
                                [](FindOptions& o, NoteNames names) { o.noteNames = names; }),
         "how --symbol and a song name notes: german reads H as B\nand a lone B as Bb; auto "
         "(the default) is german when\nH is a root or a bass"},
        {"--chord-info", "", setAction(FindOptions::Action::ChordInfo),
         "print what --symbol sets, a field a line, and stop"},
    };
    return definitions;
}

const std::vector<OptionDef>& instrumentOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--tuning", "NAME|NOTES",
         [](FindOptions& o, std::string_view v) {
             // An empty tuning is refused; whether the text is a name or notes is settled by
             // chooseInstrument.
             o.tuning = std::string(v);
             return !v.empty();
         },
         "a tuning of --list-tunings, or 4 to 8 notes from the\nhighest-numbered string, "
         "\"D2 A2 D3 G3 A3 D4\" or\n\"G4 C4 E4 A4\" (default Standard)"},
        {"--capo", "N",
         storeParsed<int>([](std::string_view v) { return parseNumber(v, 0, MaxCapo); },
                          [](FindOptions& o, int n) { o.capo = n; }),
         "capo at fret 0..12; frets are then counted from it\n(default 0)"},
    };
    return definitions;
}

const std::vector<OptionDef>& outputOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--sort", "search|ease",
         storeParsed<ListOrder>(parseListOrder, [](FindOptions& o, ListOrder s) { o.order = s; }),
         "search order (default) or easiest first"},
        {"--fingers", "", setFlag(&FindOptions::showFingers),
         "append each voicing's fingering:\n\"x 3 2 0 1 0 | x 3 2 0 1 0\""},
        {"--scores", "", setFlag(&FindOptions::showScores),
         "append each voicing's ease score: \"  ease 2.345\"\n(list, --progression and --song)"},
        {"--svg", "FILE", storeFile(&FindOptions::svgFile),
         "also write the fretboard with voicing N drawn, as SVG"},
        {"--box", "FILE",
         storeFileOfType(&FindOptions::boxFile,
                         {FileFormat::Svg, FileFormat::Png, FileFormat::Pdf}),
         "also write voicing N as a chord box: .svg, .png or .pdf",
         [](std::string_view) { return extensionsExplained(".svg, .png or .pdf"); }},
        {"--wav", "FILE", storeFile(&FindOptions::wavFile),
         "also write voicing N as sound: WAV, 16-bit, 48000 Hz, mono"},
        {"--draw", "N",
         storeParsed<int>([](std::string_view v) { return parseNumber(v, 1, MaxVoicings); },
                          [](FindOptions& o, int n) { o.drawIndex = n; }),
         "which voicing --svg, --box and --wav show, 1 for the\nfirst line (default 1); an N "
         "beyond the voicings found is\na usage error and no file is written, except that --svg\n"
         "writes the empty board when nothing at all is found"},
        {"--labels", "none|fingers|notes|intervals",
         storeParsed<DotLabels>(parseDotLabels, [](FindOptions& o, DotLabels l) { o.labels = l; }),
         "text in the dots of --svg; notes also puts the note names\nunder --box and --sheet "
         "boxes (default none)"},
        {"--left-handed", "", setFlag(&FindOptions::leftHanded),
         "draw the neck and the boxes mirrored (--svg, --box\nand --sheet)"},
        {"--strum", "down|up|arpeggio|block",
         storeParsed<Strum>(parseStrum, [](FindOptions& o, Strum s) { o.strum = s; }),
         "how --wav and --midi strike the strings (default down)"},
        {"--sheet", "FILE",
         storeFileOfType(&FindOptions::sheetFile, {FileFormat::Pdf, FileFormat::Svg}),
         "also write a sheet of chord boxes: .pdf (pages) or .svg\n(one long page)",
         [](std::string_view) { return extensionsExplained(".pdf or .svg"); }},
        {"--voicings", "LIST|all",
         [](FindOptions& o, std::string_view v) {
             // The reason is dropped here; the row's explain parses the value again to get it for
             // the message.
             std::string unused;
             o.voicings = parseVoicingList(v, unused);
             return o.voicings.has_value();
         },
         "the lines --sheet shows, e.g. 1,3,5-9 (default all)",
         [](std::string_view v) {
             std::string why;
             parseVoicingList(v, why);
             return why;
         }},
        {"--paper", "a4|letter",
         storeParsed<Paper>(parsePaper, [](FindOptions& o, Paper p) { o.paper = p; }),
         "the pages of a .pdf --sheet (default a4)"},
    };
    return definitions;
}

// The path through a progression of chord symbols, and what it is written as.
const std::vector<OptionDef>& progressionOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--progression", "SYMBOLS",
         [](FindOptions& o, std::string_view v) {
             // Sets the action itself, like setAction, and keeps the symbols as typed, an empty
             // text included.
             o.action = FindOptions::Action::Progression;
             o.progression = std::string(v);
             return true;
         },
         "instead of the list, the smoothest way through chord\nsymbols, \"Dm7 G7 | Cmaj7\" "
         "(bar lines are ignored): for\neach chord, of all its voicings under the other "
         "options,\nthe one that moves least (see the cost below);\nSYMBOL=SHAPE pins a chord: "
         "Dm7=x5756x, Dm7=\"x 5 7 5 6 x\""},
        {"--style", "strum|voice-leading",
         storeParsed<PlayingStyle>(styleOfOption,
                                   [](FindOptions& o, PlayingStyle p) { o.style = p; }),
         "how the chords are played (default strum with\n--progression and --song): strum "
         "chooses among every\nvoicing a strummed hand holds, easy shapes first;\n"
         "voice-leading among the voicings of the search options,\nby movement only; options "
         "given win over the style's"},
        {"--ease-weight", "W",
         storeParsed<int>(parseEaseWeight, [](FindOptions& o, int w) { o.easeWeight = w; }),
         "what each chord's ease adds to the cost, 0..20 with at\nmost two decimals (default: "
         "the style's, 10 for strum,\n0 for voice-leading)"},
        {"--costs", "", setFlag(&FindOptions::showCosts),
         "each line's ease (as --scores), and with --progression,\nafter each voicing from the "
         "second, \"  +M\", the movement\nfrom the one before"},
        {"--midi", "FILE", storeFile(&FindOptions::midiFile),
         "also write the path, or the song's changes, as a Standard\nMIDI File"},
        {"--tempo", "BPM",
         storeParsed<int>([](std::string_view v) { return parseNumber(v, 20, 300); },
                          [](FindOptions& o, int n) { o.tempoBpm = n; }),
         "beats a minute of --wav and --midi, 20..300 (default 90)"},
        {"--beats", "N",
         storeParsed<int>([](std::string_view v) { return parseNumber(v, 1, 64); },
                          [](FindOptions& o, int n) { o.beatsPerChord = n; }),
         "beats each chord of --wav and --midi lasts, 1..64\n(default 4)"},
    };
    return definitions;
}

// A ChordPro song: its chords' voicings chosen together, and written back.
const std::vector<OptionDef>& songOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--song", "FILE",
         [](FindOptions& o, std::string_view v) {
             // Like --progression but refuses an empty file name.
             o.action = FindOptions::Action::Song;
             o.songFile = std::string(v);
             return !v.empty();
         },
         "instead of the list, read a ChordPro song and choose one\nvoicing for each chord "
         "name, the whole song moving least\n(the cost below, over every change); the capo "
         "is the\nsong's {capo}, and a {define} pins its chord"},
        {"--chordpro", "FILE", storeFile(&FindOptions::chordproFile),
         "also write the song back with a {define} for each chosen\nchord it does not define"},
        {"--chordpro-fingers", "", setFlag(&FindOptions::chordproFingers),
         "add \"fingers ...\" to each {define} written (ChordPro 6;\nolder readers reject it)"},
        {"--skip-unknown", "", setFlag(&FindOptions::skipUnknown),
         "drop the chords that are no symbol and no {define} from\nthe changes, listing them "
         "on standard error, instead of\nrefusing the song"},
    };
    return definitions;
}

// A song or a progression moved, and its capo chosen.
const std::vector<OptionDef>& moveOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--transpose", "N",
         storeParsed<int>(
             [](std::string_view v) {
                 // The sign is stripped before parseNumber, so "-3" reads 3 and is stored as -3,
                 // within -MaxSongTranspose..MaxSongTranspose.
                 const bool down = v.starts_with('-');
                 const auto n = parseNumber(down ? v.substr(1) : v, 0, MaxSongTranspose);
                 return n ? std::optional(down ? -*n : *n) : std::nullopt;
             },
             [](FindOptions& o, int n) { o.transpose = n; }),
         "with --song or --progression, every chord sounds N\nsemitones higher, -11..11: "
         "roots and slash basses\nrenamed in the key moved as far ({key}, else the\nfirst "
         "chord's), the rest of each name as written;\npinned shapes move N frets, or are "
         "dropped with a\nwarning when they would leave the neck",
         [](std::string_view) { return std::string("a number of semitones from -11 to 11"); }},
        {"--suggest-capo", "",
         [](FindOptions& o, std::string_view) {
             o.capoAsk = CapoAsk::Suggest;
             return true;
         },
         "with --song or --progression, the same sound at every\ncapo (0..7, 0..5 on a "
         "ukulele), best first:\n\"capo N  cost C  SHAPE SHAPE ...\", then a blank line and\n"
         "the best capo's output"},
        {"--capo-auto", "",
         [](FindOptions& o, std::string_view) {
             o.capoAsk = CapoAsk::Best;
             return true;
         },
         "with --song or --progression, play at the best capo:\nthe output, --sheet, --midi and "
         "--chordpro are its\nown, the chords named as the shapes played"},
    };
    return definitions;
}

const std::vector<OptionDef>& actionOptions()
{
    static const std::vector<OptionDef> definitions{
        {"--list-chords", "", setAction(FindOptions::Action::ListChords),
         "print the chord names of chords.txt"},
        {"--list-tunings", "", setAction(FindOptions::Action::ListTunings),
         "print the tuning names, Standard first, each with\nits number of strings"},
        {"--name", "SHAPE", setShapeAction(FindOptions::Action::Name),
         "print every chord of chords.txt that names SHAPE\n(\"x 3 2 0 1 0\" or x32010), best "
         "first"},
        {"--explain", "SHAPE", setShapeAction(FindOptions::Action::Explain),
         "instead of the list, say whether it holds SHAPE, and\nwhich rules reject it"},
        {"--stats", "", setAction(FindOptions::Action::Stats),
         "instead of the list, count the combinations each rule\nrejects first, then those that "
         "pass"},
        {"--help", "", setAction(FindOptions::Action::Help), "print this help"},
        {"--version", "", setAction(FindOptions::Action::Version), "print the version"},
    };
    return definitions;
}

// Every option, in the order --help shows them.
const std::vector<const std::vector<OptionDef>*>& optionGroups()
{
    // This order is the --help order, and findOption returns the first row whose name matches.
    static const std::vector<const std::vector<OptionDef>*> groups{
        &searchOptions(),      &symbolOptions(), &instrumentOptions(), &outputOptions(),
        &progressionOptions(), &songOptions(),   &moveOptions(),       &actionOptions()};
    return groups;
}

const OptionDef* findOption(std::string_view name)
{
    // A linear scan over every group; nullptr means the option is unknown.
    for (const std::vector<OptionDef>* group : optionGroups())
        for (const OptionDef& option : *group)
            if (option.name == name)
                return &option;
    return nullptr;
}

// An action and the options it takes besides itself: every option of
// `groups`, and `alsoTakes`. Any other beside it is a usage error, so that
// nothing asked for is quietly dropped. A new action is one more row.
struct ActionDef {
    // The row with an empty name must be first: chosenAction starts from actionTable().front().
    std::string_view name; // empty: the plain list
    std::vector<const std::vector<OptionDef>*> groups;
    std::vector<std::string_view> alsoTakes;
};

const std::vector<ActionDef>& actionTable()
{
    // The plain list also takes options such as --costs, --midi and --chordpro, so that
    // modifierTable reports them with their outputs: --costs alone ends in "--costs needs
    // --progression or --song".
    static const std::vector<ActionDef> table{
        {"",
         {&searchOptions(), &instrumentOptions(), &outputOptions()},
         {"--symbol", "--note-names", "--costs", "--midi", "--tempo", "--beats", "--chordpro",
          "--chordpro-fingers", "--style"}},
        {"--explain",
         {&searchOptions(), &instrumentOptions()},
         {"--sort", "--symbol", "--note-names"}},
        {"--stats", {&searchOptions(), &instrumentOptions()}, {"--symbol", "--note-names"}},
        {"--name", {&instrumentOptions()}, {"--data"}},
        {"--list-chords", {}, {"--data"}},
        {"--list-tunings", {}, {"--data"}},
        {"--chord-info", {}, {"--data", "--symbol", "--note-names"}},
        {"--progression",
         {&instrumentOptions(), &progressionOptions(), &moveOptions()},
         {"--data", "--melody-string", "--wide", "--doubling", "--unisons", "--muting", "--filters",
          "--open-anywhere", "--fingers", "--scores", "--sheet", "--wav", "--labels", "--strum",
          "--left-handed", "--paper"}},
        {"--song",
         {&songOptions(), &moveOptions()},
         {"--data",        "--tuning",    "--melody-string", "--wide",          "--doubling",
          "--unisons",     "--muting",    "--filters",       "--open-anywhere", "--style",
          "--ease-weight", "--scores",    "--costs",         "--sheet",         "--midi",
          "--tempo",       "--beats",     "--strum",         "--labels",        "--left-handed",
          "--paper",       "--note-names"}},
    };
    return table;
}

// An option that only changes outputs, and those outputs: without one of
// them it would change nothing.
struct ModifierDef {
    std::string_view name;
    std::vector<std::string_view> outputs;
};

const std::vector<ModifierDef>& modifierTable()
{
    // Each row is checked separately, so an option listed twice, as --tempo and --beats are, needs
    // one output from each of its rows.
    static const std::vector<ModifierDef> table{
        {"--draw", {"--svg", "--box", "--wav"}},
        {"--labels", {"--svg", "--box", "--sheet"}},
        {"--left-handed", {"--svg", "--box", "--sheet"}},
        {"--strum", {"--wav", "--midi"}},
        {"--costs", {"--progression", "--song"}},
        {"--midi", {"--progression", "--song"}},
        {"--tempo", {"--progression", "--song"}},
        {"--tempo", {"--wav", "--midi"}},
        {"--beats", {"--progression", "--song"}},
        {"--chordpro", {"--song"}},
        {"--chordpro-fingers", {"--chordpro"}},
        {"--beats", {"--wav", "--midi"}},
        {"--voicings", {"--sheet"}},
        {"--paper", {"--sheet"}},
        {"--note-names", {"--symbol", "--song"}},
    };
    return table;
}

const ActionDef* findAction(std::string_view name)
{
    // The empty name is skipped, so no option name can select the plain list.
    for (const ActionDef& action : actionTable())
        if (!action.name.empty() && action.name == name)
            return &action;
    return nullptr;
}

bool takes(const ActionDef& action, std::string_view option)
{
    // An action takes every option of its groups plus those listed in alsoTakes.
    for (const std::vector<OptionDef>* group : action.groups)
        for (const OptionDef& def : *group)
            if (def.name == option)
                return true;
    return std::find(action.alsoTakes.begin(), action.alsoTakes.end(), option) !=
           action.alsoTakes.end();
}

bool wasGiven(const FindOptions& o, std::string_view name)
{
    return std::any_of(o.given.begin(), o.given.end(),
                       [name](const auto& given) { return given.first == name; });
}

// "--svg, --box or --wav"
std::string alternatives(const std::vector<std::string_view>& names)
{
    // Example: {"--svg", "--box", "--wav"} gives "--svg, --box or --wav"; a single name is shown
    // alone.
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    return text;
}

// The action the options ask for, or the message naming two of them.
std::variant<const ActionDef*, std::string> chosenAction(const FindOptions& o)
{
    // The first action option given replaces the plain list, and a different action after it is
    // refused, e.g. "--stats and --explain cannot be used together"; repeating the same one is
    // allowed.
    const ActionDef* chosen = &actionTable().front();
    for (const auto& [name, value] : o.given) {
        const ActionDef* action = findAction(name);
        if (action && chosen != &actionTable().front() && action != chosen)
            return std::string(chosen->name) + " and " + std::string(name) +
                   " cannot be used together";
        if (action)
            chosen = action;
    }
    return chosen;
}

// --capo fixes what --suggest-capo and --capo-auto choose, and those two
// answer the same question two ways.
std::optional<std::string> capoClash(const FindOptions& o)
{
    // --capo with either chooser is refused first, then the two choosers together.
    for (const std::string_view choosing : {"--suggest-capo", "--capo-auto"})
        if (wasGiven(o, choosing) && wasGiven(o, "--capo"))
            return "--capo cannot be used with " + std::string(choosing) + ": every capo is tried";
    if (wasGiven(o, "--suggest-capo") && wasGiven(o, "--capo-auto"))
        return std::string("--suggest-capo and --capo-auto cannot be used together: one lists "
                           "the capos, the other plays the best");
    return std::nullopt;
}

// Whether the options given go together: nothing, or the usage error.
std::optional<std::string> checkCombination(const FindOptions& o)
{
    // Order: two actions, then the capo clash, then each option the action does not take, then the
    // modifiers without an output; the first failure is the message.
    const auto action = chosenAction(o);
    if (const std::string* message = std::get_if<std::string>(&action))
        return *message;
    const ActionDef& chosen = *std::get<const ActionDef*>(action);
    if (auto message = capoClash(o))
        return message;
    for (const auto& [name, value] : o.given) {
        // The action's own option is always allowed; --sort with --song gets a message that says
        // why, in place of the plain one below.
        if (name != chosen.name && !takes(chosen, name) && chosen.name == "--song" &&
            name == "--sort")
            return "--song cannot be used with --sort: the song's voicings are chosen together; "
                   "--style strum (the default) weighs each chord's ease";
        if (name != chosen.name && !takes(chosen, name))
            return std::string(chosen.name) + " cannot be used with " + std::string(name);
    }
    // Only the first occurrence of a modifier is shown, with its value when it has one, e.g.
    // "--draw 2 needs --svg, --box or --wav".
    for (const ModifierDef& modifier : modifierTable()) {
        const auto given = std::find_if(o.given.begin(), o.given.end(),
                                        [&](const auto& g) { return g.first == modifier.name; });
        if (given == o.given.end() ||
            std::any_of(modifier.outputs.begin(), modifier.outputs.end(),
                        [&](std::string_view output) { return wasGiven(o, output); }))
            continue;
        const std::string shown = given->second.empty() ? "" : " " + shownLine(given->second);
        return std::string(modifier.name) + shown + " needs " + alternatives(modifier.outputs);
    }
    return std::nullopt;
}

std::string badValue(const OptionDef& option, std::string_view value)
{
    // Example: "bad value 'x' for --capo", then the row's explanation when it has one.
    std::string message = "bad value " + quoted(value) + " for " + std::string(option.name);
    if (option.explain)
        message += ": " + option.explain(value);
    return message;
}

} // namespace

std::string quoted(std::string_view text) { return "'" + shownLine(text) + "'"; }

std::string_view capoOptionName(const FindOptions& options)
{
    // Anything but CapoAsk::Best names --suggest-capo, including when neither option was given.
    return options.capoAsk == CapoAsk::Best ? "--capo-auto" : "--suggest-capo";
}

StyleChoice styleChoice(const FindOptions& options, PlayingStyle fallback)
{
    // Records which settings the user typed, so a style's defaults never override an option
    // actually given.
    StyleChoice choice;
    choice.style = options.style.value_or(fallback);
    choice.easeWeight = options.easeWeight;
    choice.givenDoubling = wasGiven(options, ruleRow(Rule::Doubling).option);
    choice.givenMuting = wasGiven(options, ruleRow(Rule::MutingPattern).option);
    choice.givenWindow = wasGiven(options, "--wide");
    choice.givenFilters = wasGiven(options, "--filters");
    choice.givenOpenAnywhere = wasGiven(options, "--open-anywhere");
    choice.givenMelodyString = wasGiven(options, ruleRow(Rule::MelodyString).option);
    choice.givenUnisons = wasGiven(options, "--unisons");
    return choice;
}

ParsedOptions parseFindOptions(const std::vector<std::string>& args)
{
    FindOptions options;
    bool help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The name ends at the first '=': "--progression=Dm7=x5756x" gives the name --progression
        // and the value "Dm7=x5756x".
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        // Only words starting with "--" are looked up; a bare word or "-k" is an unknown option.
        const OptionDef* known = arg.starts_with("--") ? findOption(name) : nullptr;
        if (!known)
            return {std::nullopt, "unknown option " + quoted(arg)};
        std::string_view value;
        // A value in brackets may be left out: a following word is taken
        // only when it is one of the values.
        const bool optionalValue = known->valueName.starts_with('[');
        // An optional value is taken from "=" or from a following "on" or "off" only:
        // "--open-anywhere --wide" leaves --wide as the next option.
        if (optionalValue) {
            if (equals != std::string_view::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size() && (args[i + 1] == "on" || args[i + 1] == "off"))
                value = args[++i];
        } else if (known->valueName.empty()) {
            if (equals != std::string_view::npos)
                return {std::nullopt, std::string(name) + " takes no value, got " +
                                          quoted(arg.substr(equals + 1))};
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it is: "--key --wide" reads "--wide" as the key and
            // fails in the parse.
            value = args[++i];
        } else {
            return {std::nullopt, std::string(name) + " needs a value"};
        }
        if (!known->parse(options, value))
            return {std::nullopt, badValue(*known, value)};
        // Stores the row's name and the value as text; a repeated option appears twice, its later
        // value having overwritten the first.
        options.given.emplace_back(known->name, std::string(value));
        // Tracked apart from the action, because a later action option such as --stats would
        // overwrite Help.
        help = help || options.action == FindOptions::Action::Help;
    }
    // --help and --version answer whatever else is asked.
    if (help) {
        // --help beats --version, and neither runs the combination check, so an invalid mix with
        // --help still prints the help.
        options.action = FindOptions::Action::Help;
    } else if (wasGiven(options, "--version")) {
        options.action = FindOptions::Action::Version;
    } else if (auto message = checkCombination(options)) {
        return {std::nullopt, *message};
    }
    return {std::move(options), {}};
}

namespace {

constexpr std::size_t HelpColumn = 22;

// "  --key K             root key ...", later lines indented to the column.
std::string helpLines(const OptionDef& option)
{
    std::string synopsis = "  " + std::string(option.name);
    if (!option.valueName.empty())
        synopsis += " " + std::string(option.valueName);
    // A synopsis of up to 20 characters is padded to column 22, e.g. "  --key K" (9) gets 13
    // spaces; a longer one, such as --labels with its values, puts the help on the next line at
    // the column.
    std::string text = synopsis.size() + 1 < HelpColumn
                           ? synopsis + std::string(HelpColumn - synopsis.size(), ' ')
                           : synopsis + "\n" + std::string(HelpColumn, ' ');
    // Each line break of the help text starts a new line at the help column.
    for (const char c : option.help)
        text += c == '\n' ? "\n" + std::string(HelpColumn, ' ') : std::string(1, c);
    return text + "\n";
}

} // namespace

std::string findUsage()
{
    std::string usage = R"USAGE(Usage:
  tavrin-find [--data DIR] [--key K] [--chord NAME] [--tones LIST] [--essential LIST]
              [--melody T] [--bass T] [--symbol SYMBOL] [--melody-string S] [--wide]
              [--doubling on|off] [--unisons on|off|auto] [--muting standard|any]
              [--filters LIST] [--open-anywhere] [--tuning NAME|NOTES] [--capo N] [--left-handed]
              [--sort search|ease] [--fingers]
              [--svg FILE] [--box FILE] [--wav FILE [--strum S]] [--draw N]
              [--labels L] [--sheet FILE [--voicings LIST|all] [--paper a4|letter]]
  tavrin-find --list-chords [--data DIR]
  tavrin-find --list-tunings [--data DIR]
  tavrin-find [--data DIR] [--tuning NAME|NOTES] [--capo N] --name SHAPE
  tavrin-find [search options] [--sort search|ease] --explain SHAPE
  tavrin-find [search options] --stats
  tavrin-find [--data DIR] --symbol SYMBOL [--note-names N] --chord-info
  tavrin-find [search options but the chord's] --progression SYMBOLS [--costs]
              [--fingers] [--sheet FILE] [--wav FILE] [--midi FILE] [--tempo BPM]
              [--beats N] [--strum S] [--labels L]
              [--transpose N] [--suggest-capo | --capo-auto]
  tavrin-find [search options but the chord's and --capo] --song FILE
              [--chordpro FILE [--chordpro-fingers]] [--skip-unknown]
              [--sheet FILE] [--midi FILE] [--beats N] [--tempo BPM] [--strum S] [--labels L] [--note-names N]
              [--transpose N] [--suggest-capo | --capo-auto]
  tavrin-find --help
  tavrin-find --version

Lists every voicing of a chord, one per line from the highest-numbered
string (6 on a guitar) to string 1 ("x" for a muted string), then how many
were found.

)USAGE";
    // The option lines come from the same rows the parser uses, in the order of optionGroups.
    for (const std::vector<OptionDef>* group : optionGroups())
        for (const OptionDef& option : *group)
            usage += helpLines(option);
    // The ease weights are listed by easeWeightsText, each line indented by two spaces.
    usage += "\nEasiest first (--sort ease) adds weight x amount over these terms; lower is\n"
             "easier, and equal scores keep search order:\n" +
             easeWeightsText("  ");
    usage += R"USAGE(
--progression moves from each voicing A to the next chord's voicing B at a
cost: for each string, both sound -> the distance in semitones between their
pitches; exactly one sounds -> 3 (a voice that enters or leaves); neither -> 0;
plus the hand shift: the distance in frets between the lowest pressed fret of
A and of B (frets counted from the capo; open strings are not pressed); 0 when
either presses nothing. A path's cost adds W x the ease score of every chord's voicing (W the ease
weight, --ease-weight) and the movement over its consecutive pairs, exactly:
the last line is "total movement M, ease E.EEE, weight W.WW, cost C.CCCCC",
E the ease summed, C = W x E + M. --style strum (the default) chooses among
every voicing a strummed hand holds with W = 10, so the shapes a chord book
shows; --style voice-leading among the voicings of the options, W = 0.
The best path is the one of least cost; among equal costs, the one whose first
chord's voicing comes first in the search order, then the second's, and so on.
For example:
  tavrin-find --progression "G C D Em"
  tavrin-find --progression "Dm7 G7 Cmaj7" --style voice-leading --costs

--song prints each chord name of the song once, in the order first sung, with
the voicing chosen for it, then the cost line. One voicing per name: the
choice makes the sum of the cost over every change of the song, each counted
as often as it is sung, the least there is (ties: the first chord's voicing
first in search order, then the next chord's). A song holds at most 24
distinct chords. Past a budget of work (about a second) it stops with "song
too complex: try OPTION (or pin chords)", OPTION the setting that would
shrink the choice most. Under {capo: N} a chord named
X is the shape of X counted from the capo: it sounds N semitones higher.
For example:
  tavrin-find --song song.cho --chordpro song-with-shapes.cho
  tavrin-find --song song.cho --suggest-capo
  tavrin-find --song song.cho --transpose -2 --capo-auto --chordpro easier.cho
)USAGE";
    return usage + R"USAGE(
Exit status: 0 done, 3 too many voicings ("Please narrow your search"),
2 usage error, 1 data file error or a failed write (a file or the output),
a chord of --progression or --song without a voicing, a song that cannot
be read or is too complex.
)USAGE";
}

} // namespace tavrin
