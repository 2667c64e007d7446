#include "data/tables.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavrin {

std::optional<std::size_t> ChordTable::find(std::string_view name) const
{
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

ChordTableResult parseChordTable(std::string_view text)
{
    const std::vector<std::string_view> lines = splitLines(text);
    ChordTable table;
    table.names.reserve(lines.size() / 2 + 1);
    table.skeletons.reserve(lines.size() / 2 + 1);
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const std::string_view name = lines[i];
        // A name on the last line has no skeleton at all: a wrong skeleton too.
        if (i + 1 >= lines.size() || lines[i + 1].size() != SkeletonLength)
            return {std::nullopt, "Wrong chord skeleton at " + std::string(name)};
        Skeleton skeleton{};
        std::copy_n(lines[i + 1].begin(), SkeletonLength, skeleton.begin());
        table.names.emplace_back(name);
        table.skeletons.push_back(skeleton);
    }
    return {std::move(table), {}};
}

MutingResult parseMutingPatterns(std::string_view text)
{
    MutingPatterns patterns;
    for (const std::string_view line : splitLines(text)) {
        if (line.size() != MutingPatternLength)
            return {std::nullopt, "Wrong muting pattern: " + std::string(line)};
        patterns.emplace_back(line);
    }
    return {std::move(patterns), {}};
}

namespace {

struct FileText {
    std::optional<std::string> text;
    std::string error;
};

FileText readWholeFile(const std::filesystem::path& path)
{
    const auto fail = [&path](int code) {
        return FileText{std::nullopt, "Cannot read data file " + path.string() + ": " +
                                          std::strerror(code)};
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                        &std::fclose);
    if (!file)
        return fail(errno);
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        text.append(buffer, got);
    if (std::ferror(file.get()))
        return fail(errno);
    return {std::move(text), {}};
}

} // namespace

LoadResult loadTables(const std::filesystem::path& dir)
{
    const std::filesystem::path base = std::filesystem::absolute(dir);
    FileText chordsText = readWholeFile(base / ChordsFileName);
    if (!chordsText.text)
        return {std::nullopt, chordsText.error};
    ChordTableResult chords = parseChordTable(*chordsText.text);
    if (!chords.table)
        return {std::nullopt, chords.error};
    chordsText = {};

    const FileText mutingText = readWholeFile(base / MutingFileName);
    if (!mutingText.text)
        return {std::nullopt, mutingText.error};
    MutingResult muting = parseMutingPatterns(*mutingText.text);
    if (!muting.patterns)
        return {std::nullopt, muting.error};
    return {Tables{std::move(*chords.table), std::move(*muting.patterns)}, {}};
}

bool isAllowedPattern(const MutingPatterns& patterns, std::string_view pattern)
{
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
}

} // namespace tavrin
