#pragma once

// What the progression and song benchmarks share: the shipped data files and
// the settings that list every shape (tests/shared/searchsettings.h).
#include "data/datadir.h"
#include "data/tables.h"
#include "shared/searchsettings.h"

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

} // namespace tavrin::bench
