#pragma once

// The tables shipped with the program, as the tests read them, and the
// places of named rows in them.

#include "data/tables.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace tavrin::tests {

// Loaded once for the whole test program; without them no test here can
// run, so it stops with the reason.
inline const Tables& shippedTables()
{
    static const Tables loaded = [] {
        LoadResult result = loadTables(TAVRIN_DATA_DIR);
        if (!result.tables) {
            std::cerr << result.error << "\n";
            std::abort();
        }
        return *result.tables;
    }();
    return loaded;
}

inline std::size_t chordNamed(std::string_view name)
{
    return shippedTables().chords.find(name).value();
}

inline std::size_t tuningNamed(std::string_view name)
{
    return shippedTables().tunings.find(name).value();
}

} // namespace tavrin::tests
