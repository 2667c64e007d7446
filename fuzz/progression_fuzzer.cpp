// The progression reader fed arbitrary bytes, then the first chords it reads
// searched and joined by the best path: either every chord has its voicings
// and the path goes through each, or one short, readable message names the
// chord that went wrong.

#include "data/tables.h"
#include "fuzzcheck.h"
#include "progression/progression.h"

#include <cstdint>
#include <string>

namespace tavrin::fuzz {
namespace {

// A whole line of input quoted back, a hundred characters of up to four
// bytes, and the words around it.
constexpr std::size_t MessageLimit = 800;
// Searching is the slow part: a few chords show every kind of failure.
constexpr std::size_t ChordsSearched = 3;

const Tables& shippedTables()
{
    static const Tables tables = *loadTables(TAVRIN_DATA_DIR).tables;
    return tables;
}

void checkMessage(const std::string& message)
{
    require(!message.empty(), "a failure says why");
    require(message.size() <= MessageLimit, "the message stays short", message);
    require(isWellFormedUtf8(message), "the message is UTF-8", message);
    for (const char c : message)
        require(static_cast<unsigned char>(c) >= 0x20 || c == '\t', "no control character",
                message);
}

void checkPath(const Progression& progression, std::size_t chordCount)
{
    require(progression.chords.size() == chordCount, "every chord is searched");
    for (const ProgressionChord& chord : progression.chords) {
        require(!chord.voicings.empty(), "a chord found has voicings", chord.symbol);
        require(chord.voicings.size() <= 20000, "no chord past the limit", chord.symbol);
        require(!chord.pin || *chord.pin < chord.voicings.size(), "a pin is one of them");
    }
    const Candidates candidates = progression.candidates();
    const ProgressionPath path = bestPath(candidates, SearchSettings{}.instrument);
    require(path.choices.size() == chordCount, "the path goes through every chord");
    int total = 0;
    for (std::size_t i = 0; i < chordCount; ++i) {
        require(path.choices[i] < candidates[i].size(), "each choice is a candidate");
        require(path.steps[i] >= 0, "no step costs less than nothing");
        total += path.steps[i];
    }
    require(path.total == total, "the total is the sum of the steps");
}

} // namespace
} // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProgressionParse parse = parseProgression(text);
    if (!parse.error.empty()) {
        fuzz::checkMessage(parse.error);
        return 0;
    }
    std::vector<ProgressionEntry> entries = parse.entries;
    if (entries.size() > fuzz::ChordsSearched)
        entries.resize(fuzz::ChordsSearched);
    const Tables& tables = fuzz::shippedTables();
    const Progression progression =
        prepareProgression(entries, SearchSettings{}, tables.chords, tables.muting);
    if (progression.problem == Progression::Problem::None) {
        fuzz::checkPath(progression, entries.size());
    } else {
        fuzz::checkMessage(progression.message);
        fuzz::require(progression.problemChord < entries.size(), "the chord named is one read");
    }
    return 0;
}
