// tavrin-find's arguments, each piece of the input up to a NUL byte one
// argument: parsing either gives options within their ranges or a message
// that names an argument, resolving them against a small chord table keeps
// every tone rule, and a whole run on the shipped tables ends with one of its
// statuses and the output that belongs to it.

#include "cli/findcommand.h"
#include "data/textfile.h"
#include "fuzzcheck.h"
#include "search/search.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace tavrin::fuzz {
namespace {

// Each NUL byte ends one argument, so empty arguments can occur: "a\0\0b" gives "a", "", "b", and
// "a\0" gives "a" and then a final empty argument, because the loop runs once more on the empty
// rest and finds no NUL.
std::vector<std::string> splitArguments(std::string_view input)
{
    std::vector<std::string> args;
    // Without this return, empty input would give one empty argument instead of none.
    if (input.empty())
        return args;
    for (;;) {
        const std::size_t nul = input.find('\0');
        args.emplace_back(input.substr(0, nul));
        if (nul == std::string_view::npos)
            return args;
        input.remove_prefix(nul + 1);
    }
}

// Only tone numbers 0 through ToneCountPerOctave - 1 pass; AnyTone and other negative values fail
// here, so callers that allow AnyTone test for it first.
bool isTone(int tone) { return tone >= 0 && tone < ToneCountPerOctave; }

// Duplicate, empty and Latin-1 names, and a skeleton with other characters.
const ChordTable& smallTable()
{
    // The table is parsed once, on first use, and shared by every later input.
    static const ChordTable table = [] {
        const ChordTableResult parsed = parseChordTable(
            "maj\nO---O--O----\nm7\nO--o---O--O-\n\nO-----------\nmaj\nxxxxxxxxxxxx\n"
            "Do maj\xE9ur\nO---O--o---O\n");
        // require aborts when the text stops loading, so a change to the table that breaks parsing
        // fails on the very first input.
        require(parsed.table.has_value(), "the small table loads", parsed.error);
        return *parsed.table;
    }();
    return table;
}

// Checks the parser's result on its own: a failure must name an argument, and a success must keep
// every option within its range.
void checkParsed(const std::vector<std::string>& args, const ParsedOptions& parsed)
{
    // Comparing the two bools with != is an exclusive or: exactly one of options and message is
    // present.
    require(parsed.options.has_value() != !parsed.error.empty(), "options or a message");
    if (!parsed.options) {
        const bool namesAnArgument =
            std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
                // For "--capo=99" the name is "--capo"; an argument without '=' keeps its whole
                // text, since find gives npos.
                const std::string name = arg.substr(0, arg.find('='));
                // The message counts as naming the argument when it quotes the whole argument
                // between single quotes, or when it holds the part before '=', both as shownLine
                // renders them.
                return parsed.error.find("'" + shownLine(arg) + "'") != std::string::npos ||
                       (!name.empty() && parsed.error.find(shownLine(name)) != std::string::npos);
            });
        require(namesAnArgument, "the message names the bad option", parsed.error);
        require(
            std::none_of(parsed.error.begin(), parsed.error.end(),
                         [](char c) { return c != '\t' && static_cast<unsigned char>(c) < 0x20; }),
            "the message holds no raw control character but a tab", parsed.error);
        return;
    }
    const FindOptions& o = *parsed.options;
    const SearchSettings& s = o.settings;
    require(isTone(s.key), "key 0..11");
    require(s.melodyString >= AnyString && s.melodyString <= 4, "melody string any or 1..4");
    require(s.windowSpan == NormalSpan || s.windowSpan == WideSpan, "normal or wide window");
    for (const auto& tones : {o.tones, o.essential})
        if (tones)
            require(std::all_of(tones->begin(), tones->end(), isTone), "tone numbers 0..11");
    for (const auto tone : {o.melodyTone, o.bassTone})
        require(!tone || *tone == AnyTone || isTone(*tone), "melody and bass any or 0..11");
    require(!o.drawIndex || (*o.drawIndex >= 1 && *o.drawIndex <= MaxVoicings), "--draw 1..20000");
    for (const auto& file : {o.svgFile, o.boxFile, o.sheetFile, o.wavFile})
        require(!file || !file->empty(), "file outputs name a file");
    require(!o.capo || (*o.capo >= 0 && *o.capo <= MaxCapo), "--capo 0..12");
    require(!o.tuning || !o.tuning->empty(), "--tuning names a tuning");
    require(!o.melodyStringName || o.melodyStringName->size() <= 2,
            "a melody string's name is a note letter");
    // A range of a single voicing has first equal to last; a range that starts at 0 or runs
    // downwards fails.
    if (o.voicings)
        for (const auto& [first, last] : o.voicings->ranges)
            require(first >= 1 && first <= last, "--voicings ranges run upwards from 1");
    require(!o.dataDir || !o.dataDir->empty(), "--data names a directory");
}

void checkResolved(const FindOptions& options)
{
    // Resolving against the small table, not the shipped one, sends duplicate, empty and Latin-1
    // chord names through the resolver.
    const ResolvedSettings resolved = resolveSettings(options, smallTable());
    require(resolved.settings.has_value() != !resolved.error.empty(), "settings or a message");
    if (!resolved.settings) {
        // A failed resolution must begin with one of these five options; any other prefix aborts
        // the run.
        const bool namesOption =
            resolved.error.starts_with("--chord") || resolved.error.starts_with("--essential") ||
            resolved.error.starts_with("--melody") || resolved.error.starts_with("--bass") ||
            resolved.error.starts_with("--symbol");
        require(namesOption, "the message names the option", resolved.error);
        return;
    }
    const SearchSettings& s = *resolved.settings;
    // With selected {0,4,7} and essential {0,10}, tone 10 is left over after masking, so this
    // check fails.
    require((s.toneEssential & ~s.toneSelected).none(), "essential tones are selected");
    for (const int tone : {s.melodyTone, s.bassTone})
        require(tone == AnyTone || s.toneSelected[static_cast<std::size_t>(tone)],
                "melody and bass tones are selected");
    // A chord symbol sets the key itself.
    require((options.symbol || s.key == options.settings.key) &&
                s.windowSpan == options.settings.windowSpan,
            "the options' own settings pass through");
}

// A whole run, as long as it reads only the shipped tables and writes no file.
void checkRun(const std::vector<std::string>& args, const FindOptions& options)
{
    // A song is a file of its own, read by the song fuzzer.
    if (options.svgFile || options.boxFile || options.sheetFile || options.wavFile ||
        options.midiFile || options.chordproFile || options.songFile || options.dataDir)
        return;
    std::ostringstream out, err;
    // The run reads the shipped data directory and collects both of its streams in memory, so the
    // checks below can inspect them.
    const int status = runFind(args, TAVRIN_DATA_DIR, out, err);
    const std::string output = out.str();
    const std::string message = err.str();
    // A usage error must leave standard output empty and start its message with the program name.
    if (status == ExitUsage) {
        require(output.empty(), "a usage error prints nothing on standard output", output);
        require(message.starts_with("tavrin-find: "), "a usage error says so", message);
        return;
    }
    // A chord of a progression with no voicing is an error of its own.
    if (options.action == FindOptions::Action::Progression && status == ExitDataError) {
        require(output.empty() && message.starts_with("tavrin-find: no voicing for "),
                "a chord without voicing is named", message);
        return;
    }
    // Outside the progression case handled above, the only statuses allowed are done and limit;
    // any other data error means the shipped tables failed.
    require(status == ExitDone || status == ExitLimit, "the shipped tables load", message);
    require(message.empty(), "nothing on standard error after success", message);
    if (options.action == FindOptions::Action::Search) {
        // A search that hit the limit must end with the request to narrow it, and any other search
        // must end with its " found" count line.
        require(output.ends_with(status == ExitLimit ? "Please narrow your search\n" : " found\n"),
                "the status line ends the output");
    }
}

} // namespace
} // namespace tavrin::fuzz

// A valid parse is resolved and then run; an invalid one is run again against a data directory
// that does not exist.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrin;
    const std::vector<std::string> args =
        fuzz::splitArguments({reinterpret_cast<const char*>(data), size});
    const ParsedOptions parsed = parseFindOptions(args);
    fuzz::checkParsed(args, parsed);
    if (parsed.options) {
        fuzz::checkResolved(*parsed.options);
        fuzz::checkRun(args, *parsed.options);
    } else {
        std::ostringstream out, err;
        // That run must still end with the usage status and no output, which holds only if bad
        // arguments are reported before any data file is opened.
        fuzz::require(runFind(args, "/nonexistent", out, err) == ExitUsage && out.str().empty(),
                      "a bad option ends tavrin-find with status 2 before the data files");
    }
    return 0;
}
