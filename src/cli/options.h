#pragma once

#include "search/settings.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrin {

// What the command line asked for, before the data files are read.
struct FindOptions {
    enum class Action { Search, ListChords, Help, Version };

    Action action = Action::Search;
    std::optional<std::string> dataDir;
    std::optional<std::string> chord;
    std::optional<std::vector<int>> tones;     // replaces the chord's tones
    std::optional<std::vector<int>> essential; // replaces "every selected tone"
    std::optional<int> melodyTone;             // absent: any
    std::optional<int> bassTone;               // absent: any
    SearchSettings settings;                   // key, string, window, doubling, muting, filters
    std::optional<std::string> svgFile;
    std::optional<int> drawIndex; // 1-based line of the output
};

struct ParsedOptions {
    std::optional<FindOptions> options;
    std::string error; // names the option and the bad value
};

// Parses the arguments after the program name.
ParsedOptions parseFindOptions(const std::vector<std::string>& args);

std::string findUsage();

} // namespace tavrin
