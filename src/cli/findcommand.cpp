#include "cli/findcommand.h"

#include "search/search.h"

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

std::optional<std::string> checkSelected(const std::bitset<12>& selected, std::optional<int> tone,
                                         std::string_view option)
{
    if (tone && *tone != AnyTone && !selected[static_cast<std::size_t>(*tone)])
        return std::string(option) + " " + std::to_string(*tone) + " is not a selected tone";
    return std::nullopt;
}

} // namespace

ResolvedSettings resolveSettings(const FindOptions& options, const ChordTable& chords)
{
    SearchSettings settings = options.settings;
    std::optional<std::size_t> chord;
    if (options.chord) {
        chord = chords.find(*options.chord);
        if (!chord)
            return {std::nullopt, "no chord named '" + *options.chord + "' in chords.txt"};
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
        if ((essential & ~settings.toneSelected).any())
            return {std::nullopt, "--essential names a tone that is not selected"};
        settings.toneEssential = essential;
    }
    for (const auto& [tone, option] : {std::pair{options.melodyTone, "--melody"},
                                       std::pair{options.bassTone, "--bass"}}) {
        if (auto error = checkSelected(settings.toneSelected, tone, option))
            return {std::nullopt, *error};
    }
    settings.melodyTone = options.melodyTone.value_or(AnyTone);
    settings.bassTone = options.bassTone.value_or(AnyTone);
    return {settings, {}};
}

int runFind(const std::vector<std::string>& args, const std::filesystem::path& programDir,
            std::ostream& out, std::ostream& err)
{
    const ParsedOptions parsed = parseFindOptions(args);
    if (!parsed.options) {
        err << "tavrin-find: " << parsed.error << "\n" << "Try 'tavrin-find --help'.\n";
        return ExitUsage;
    }
    const FindOptions& options = *parsed.options;
    if (options.action == FindOptions::Action::Help) {
        out << findUsage();
        return ExitDone;
    }
    if (options.action == FindOptions::Action::Version) {
        out << "tavrin-find " << TAVRIN_VERSION << "\n";
        return ExitDone;
    }

    const LoadResult loaded = loadTables(options.dataDir ? std::filesystem::path(*options.dataDir)
                                                         : programDir);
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
    for (const VoicingText& text : result.texts)
        out << text.view() << "\n";
    out << statusText(result) << "\n";
    return result.stoppedAtLimit ? ExitLimit : ExitDone;
}

} // namespace tavrin
