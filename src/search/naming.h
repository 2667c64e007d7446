#pragma once

#include "data/instrument.h"
#include "data/tables.h"
#include "search/voicing.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrin {

// One chord of the table that a shape sounds.
struct ShapeName {
    std::size_t chord = 0; // index in the chord table
    int key = 0;           // 0..11, C = 0
    int bass = 0;          // pitch class of the lowest sounding note
    int missingTones = 0;  // optional tones of the chord that do not sound
    std::string text;      // "Am7", "Am7/C"

    bool rootInBass() const { return bass == key; }
};

// Every chord of the table, in every key, that names the shape: each tone it
// sounds is one of the chord's and each essential tone of the chord sounds.
// Best first: root in the bass, then fewest tones missing, then table order,
// then the key counted up from the bass note. Empty when no string sounds.
std::vector<ShapeName> nameShape(const Voicing& shape, const ChordTable& chords,
                                 const Instrument& instrument);

} // namespace tavrin
