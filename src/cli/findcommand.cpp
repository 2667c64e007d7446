#include "cli/findcommand.h"

#include "board/fretboard.h"
#include "board/svgsurface.h"
#include "cli/descriptorbuf.h"
#include "cli/filewriter.h"
#include "data/textfile.h"
#include "search/search.h"
#include "tavrin/version.h"

#include <unistd.h>

#include <iostream>
#include <ostream>

namespace tavrin {

namespace {

std::bitset<12> toneSet(const std::vector<int>& tones)
{
    std::bitset<12> set;
    for (const int tone : tones)
        set.set(static_cast<std::size_t>(tone));
    return set;
}

// A tone list as the command line writes it, "0,4,7".
std::string toneListText(const std::vector<int>& tones)
{
    std::string text;
    for (const int tone : tones)
        text += (text.empty() ? "" : ",") + std::to_string(tone);
    return text;
}

std::optional<std::string> checkSelected(const std::bitset<12>& selected, std::optional<int> tone,
                                         std::string_view option)
{
    if (tone && *tone != AnyTone && !selected[static_cast<std::size_t>(*tone)])
        return std::string(option) + " " + std::to_string(*tone) + " is not a selected tone";
    return std::nullopt;
}

// The picture the window shows: the empty board, or the board with `voicing`.
std::string boardSvg(const Voicing* voicing)
{
    const FretGeometry geometry = computeGeometry(BoardPictureWidth, BoardPictureHeight);
    SvgSurface surface;
    applyScale(surface, geometry);
    if (voicing)
        drawVoicing(surface, geometry, *voicing);
    else
        DrawFB(surface, geometry);
    return surface.document();
}

// The one rule of every file output: --draw N names a line of the output, and
// an N past the last line is a usage error before anything is written. Only
// the picture of the board (`showsEmptyBoard`) has something to show when
// nothing at all is found: the empty board.
struct DrawnVoicing {
    const Voicing* voicing = nullptr; // none: the empty board
    bool beyondFound = false;
};

DrawnVoicing pickDrawn(const FindOptions& options, const SearchResult& result, bool showsEmptyBoard)
{
    if (result.rows.empty() && showsEmptyBoard)
        return {};
    const int line = options.drawIndex.value_or(1);
    if (line > result.foundCount())
        return {nullptr, true};
    return {&result.rows[static_cast<std::size_t>(line - 1)], false};
}

} // namespace

ResolvedSettings resolveSettings(const FindOptions& options, const ChordTable& chords)
{
    SearchSettings settings = options.settings;
    std::optional<std::size_t> chord;
    if (options.chord) {
        chord = chords.find(*options.chord);
        if (!chord)
            return {std::nullopt,
                    "--chord: no chord named '" + shownLine(*options.chord) + "' in chords.txt"};
    } else if (chords.size() > 0) {
        chord = 0;
    }
    if (chord) {
        const Skeleton& skeleton = chords.skeletons[*chord];
        for (std::size_t i = 0; i < SkeletonLength; ++i) {
            settings.toneSelected[i] = skeletonSelects(skeleton[i]);
            settings.toneEssential[i] = skeletonMakesEssential(skeleton[i]);
        }
    }
    if (options.tones) {
        settings.toneSelected = toneSet(*options.tones);
        settings.toneEssential = settings.toneSelected;
    }
    if (options.essential) {
        const std::bitset<12> essential = toneSet(*options.essential);
        for (const int tone : *options.essential) {
            if (!settings.toneSelected[static_cast<std::size_t>(tone)])
                return {std::nullopt, "--essential " + toneListText(*options.essential) +
                                          ": tone " + std::to_string(tone) + " is not selected"};
        }
        settings.toneEssential = essential;
    }
    for (const auto& [tone, option] :
         {std::pair{options.melodyTone, "--melody"}, std::pair{options.bassTone, "--bass"}}) {
        if (auto error = checkSelected(settings.toneSelected, tone, option))
            return {std::nullopt, *error};
    }
    settings.melodyTone = options.melodyTone.value_or(AnyTone);
    settings.bassTone = options.bassTone.value_or(AnyTone);
    return {settings, {}};
}

int runFind(const std::vector<std::string>& args, const std::filesystem::path& defaultDataDir,
            std::ostream& out, std::ostream& err)
{
    const ParsedOptions parsed = parseFindOptions(args);
    if (!parsed.options) {
        err << "tavrin-find: " << parsed.error << "\n"
            << "Try 'tavrin-find --help'.\n";
        return ExitUsage;
    }
    const FindOptions& options = *parsed.options;
    if (options.action == FindOptions::Action::Help) {
        out << findUsage();
        return ExitDone;
    }
    if (options.action == FindOptions::Action::Version) {
        out << "tavrin-find " << TavrinVersion << "\n";
        return ExitDone;
    }

    if (options.drawIndex && !options.svgFile) {
        err << "tavrin-find: --draw " << *options.drawIndex << " needs --svg\n"
            << "Try 'tavrin-find --help'.\n";
        return ExitUsage;
    }

    const LoadResult loaded =
        loadTables(options.dataDir ? std::filesystem::path(*options.dataDir) : defaultDataDir);
    if (!loaded.tables) {
        err << loaded.error << "\n";
        return ExitDataError;
    }
    const Tables& tables = *loaded.tables;
    if (options.action == FindOptions::Action::ListChords) {
        for (const std::string& name : tables.chords.names)
            out << name << "\n";
        return ExitDone;
    }

    const ResolvedSettings resolved = resolveSettings(options, tables.chords);
    if (!resolved.settings) {
        err << "tavrin-find: " << resolved.error << "\n";
        return ExitUsage;
    }
    const SearchResult result = runSearch(*resolved.settings, tables.muting);
    if (options.svgFile) {
        const DrawnVoicing drawn = pickDrawn(options, result, true);
        if (drawn.beyondFound) {
            err << "tavrin-find: --draw " << *options.drawIndex << " is beyond the "
                << result.foundCount() << " voicings found\n";
            return ExitUsage;
        }
        if (auto message = writeFileReplacing(*options.svgFile, boardSvg(drawn.voicing))) {
            err << "tavrin-find: " << *message << "\n";
            return ExitDataError;
        }
    }
    for (const VoicingText& text : result.texts)
        out << text.view() << "\n";
    out << statusText(result) << "\n";
    return result.stoppedAtLimit ? ExitLimit : ExitDone;
}

int runFindOnStandardStreams(const std::vector<std::string>& args,
                             const std::filesystem::path& defaultDataDir)
{
    DescriptorBuf buffer(STDOUT_FILENO);
    const auto failed = [&buffer] {
        std::cerr << "tavrin-find: cannot write the output: " << *buffer.error() << "\n";
        return ExitDataError;
    };
    // A closed standard output is known at once, before a file opened later
    // could take its place.
    if (buffer.error())
        return failed();
    std::ostream out(&buffer);
    const int status = runFind(args, defaultDataDir, out, std::cerr);
    out.flush();
    return buffer.error() ? failed() : status;
}

} // namespace tavrin
