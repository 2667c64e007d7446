#pragma once

// What the progression and song benchmarks share: the shipped data files and
// the settings that list every shape.
#include "data/datadir.h"
#include "data/tables.h"
#include "search/settings.h"

#include <cstdlib>
#include <iostream>

namespace tavrin::bench {

// The data files shipped beside the benchmark, loaded once; a benchmark
// without them cannot run, so it stops with the reason.
inline const Tables& shippedTables()
{
    static const Tables loaded = [] {
        LoadResult result = loadTables(programDirectory());
        if (!result.tables) {
            std::cerr << result.error << "\n";
            std::exit(1);
        }
        return *result.tables;
    }();
    return loaded;
}

// Doubling on, any muting pattern, Wide and no interval filter.
inline SearchSettings unfilteredSettings()
{
    SearchSettings s;
    s.doublingOff = false;
    s.standardMuting = false;
    s.windowSpan = WideSpan;
    s.noMinorSecondOnTop = s.noRootAboveMajorSeventh = s.noMajorThirdAboveSharpNinth =
        s.noSeventhAboveThirteenth = false;
    return s;
}

} // namespace tavrin::bench
