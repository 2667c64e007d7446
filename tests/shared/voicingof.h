#pragma once

// A voicing written as the found list writes it ("x 3 2 0 1 0", string 6
// first); text that does not read fails the test that wrote it.

#include "search/voicing.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavrin::tests {

inline Voicing voicingOf(std::string_view text, int stringCount = GuitarStringCount)
{
    Voicing voicing(stringCount);
    EXPECT_TRUE(parseVoicing(text, voicing)) << text;
    return voicing;
}

} // namespace tavrin::tests
