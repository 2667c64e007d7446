// The search fed arbitrary settings and muting tables decoded from the input.
// Settings include other tunings, capos and open strings in every window.
// Every run checks what must hold of any result: only selected tones and all
// essential ones sound, each voicing lies in one window and passes the rules
// when tested alone, the list keeps search order without repeats, at most
// 20000 are kept; and for searches small enough, the literal enumeration
// finds exactly the same list.

#include "data/tables.h"
#include "fuzzcheck.h"
#include "referencesearch.h"
#include "search/notegrid.h"
#include "search/rules.h"
#include "search/search.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace tavrin::fuzz {
namespace {

// Combinations the literal enumeration may try before it is too slow to run
// on every input.
constexpr long ReferenceBudget = 60'000;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool empty() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

const MutingPatterns& shippedPatterns()
{
    static const MutingPatterns patterns = [] {
        std::ifstream file(std::string(TAVRIN_DATA_DIR) + "/muting.txt", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const MutingResult parsed = parseMutingPatterns(text.str());
        require(parsed.patterns.has_value(), "the shipped muting table loads", parsed.error);
        return *parsed.patterns;
    }();
    return patterns;
}

std::bitset<12> toneBits(Bytes& in)
{
    const unsigned int low = in.next();
    const unsigned int high = in.next();
    return std::bitset<12>((high << 8 | low) & 0xFFFu);
}

SearchSettings decodeSettings(Bytes& in)
{
    SearchSettings s;
    s.key = in.next() % 12;
    s.toneSelected = toneBits(in);
    s.toneEssential = toneBits(in) & s.toneSelected;
    s.melodyTone = in.next() % 13 - 1;
    s.bassTone = in.next() % 13 - 1;
    s.melodyString = in.next() % 5;
    const std::uint8_t flags = in.next();
    s.windowSpan = flags & 1 ? WideSpan : NormalSpan;
    s.doublingOff = flags & 2;
    s.standardMuting = flags & 4;
    s.noMinorSecondOnTop = flags & 8;
    s.noRootAboveMajorSeventh = flags & 16;
    s.noMajorThirdAboveSharpNinth = flags & 32;
    s.noSeventhAboveThirteenth = flags & 64;
    s.slashBass = flags & 128;
    return s;
}

// Read after the patterns, so that inputs without these bytes keep standard
// tuning: open strings in every window, and now and then another guitar, six
// open strings from C1 to C6 and a capo.
void decodeGuitar(Bytes& in, SearchSettings& s)
{
    const std::uint8_t flags = in.next();
    s.openAnywhere = flags & 1;
    if (flags & 2) {
        for (int& note : s.instrument.openNotes)
            note = 24 + in.next() % 61;
        s.instrument.capo = in.next() % (MaxCapo + 1);
    }
}

// The shipped standard set, or patterns of 'o', '.' and now and then a
// character that can never match.
MutingPatterns decodePatterns(Bytes& in)
{
    if (in.next() & 1)
        return shippedPatterns();
    MutingPatterns patterns;
    while (!in.empty() && patterns.size() < 64) {
        std::string pattern;
        for (std::size_t i = 0; i < MutingPatternLength; ++i) {
            const std::uint8_t b = in.next();
            pattern += (b & 0xF0) == 0xF0 ? 'x' : (b & 1) ? 'o' : '.';
        }
        patterns.push_back(pattern);
    }
    return patterns;
}

// The window a voicing belongs to: the first when its frets all lie within
// it, else the one whose top fret is its highest fret (open strings aside).
int windowOf(const Voicing& v, int span)
{
    int highest = Muted;
    for (int s = 1; s <= GuitarStringCount; ++s)
        highest = std::max(highest, v.at(s));
    return highest <= span ? 0 : highest - span;
}

// Search order: window, then string 6 slowest, a mute before any fret.
std::array<int, GuitarStringCount + 1> orderKey(const Voicing& v, int span)
{
    return {windowOf(v, span), v.at(6), v.at(5), v.at(4), v.at(3), v.at(2), v.at(1)};
}

void checkVoicing(const Voicing& v, const SearchSettings& settings, const RuleSet& rules,
                  const NoteGrid& grid)
{
    const int start = windowOf(v, settings.windowSpan);
    std::bitset<12> sounded;
    for (int s = 1; s <= GuitarStringCount; ++s) {
        const int fret = v.at(s);
        if (fret == Muted)
            continue;
        require((fret >= start && fret <= start + settings.windowSpan) ||
                    (fret == 0 && settings.openAnywhere),
                "every fretted note inside one window");
        const int tone = settings.instrument.toneAt(settings.key, s, fret);
        require(settings.toneSelected[static_cast<std::size_t>(tone)], "only selected tones sound");
        sounded.set(static_cast<std::size_t>(tone));
    }
    require(sounded.any(), "no voicing mutes every string");
    require((settings.toneEssential & ~sounded).none(), "every essential tone sounds");
    require(passesRules(Combination::of(v, grid, start, settings.windowSpan), rules),
            "each voicing passes the rules alone", VoicingText(v).view());
}

// How many combinations the literal enumeration tries.
long combinationCount(const SearchSettings& settings, const NoteGrid& grid)
{
    long total = 0;
    for (int start = 0; start + settings.windowSpan <= settings.instrument.highestFret(); ++start) {
        long product = 1;
        for (int s = 1; s <= GuitarStringCount; ++s) {
            long choices = settings.openAnywhere && start > 0 && grid.at(0, s) != Muted ? 2 : 1;
            for (int f = start; f <= start + settings.windowSpan; ++f)
                choices += grid.at(f, s) != Muted;
            product *= choices;
        }
        total += product;
    }
    return total;
}

void checkSearch(const SearchSettings& settings, const MutingPatterns& patterns)
{
    const SearchResult result = runSearch(settings, patterns);
    require(result.rows.size() == result.texts.size(), "a text for every row");
    require(result.foundCount() <= MaxVoicings, "at most 20000 kept");
    if (result.stoppedAtLimit)
        require(result.rows.empty(), "nothing kept past the limit");

    const RuleSet rules(settings, patterns);
    const NoteGrid grid(settings);
    for (std::size_t i = 0; i < result.rows.size(); ++i) {
        const Voicing& v = result.rows[i];
        require(result.texts[i].view() == VoicingText(v).view(), "the text shows the row",
                result.texts[i].view());
        checkVoicing(v, settings, rules, grid);
        if (i > 0)
            require(orderKey(result.rows[i - 1], settings.windowSpan) <
                        orderKey(v, settings.windowSpan),
                    "search order, no voicing twice", result.texts[i].view());
    }

    if (combinationCount(settings, grid) > ReferenceBudget)
        return;
    const SearchResult reference = test::referenceSearch(settings, patterns);
    require(reference.stoppedAtLimit == result.stoppedAtLimit, "the limit as the literal search");
    require(reference.rows == result.rows, "the voicings of the literal search, in its order");
}

} // namespace
} // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavrin::fuzz::Bytes in(data, size);
    tavrin::SearchSettings settings = tavrin::fuzz::decodeSettings(in);
    const tavrin::MutingPatterns patterns = tavrin::fuzz::decodePatterns(in);
    tavrin::fuzz::decodeGuitar(in, settings);
    tavrin::fuzz::checkSearch(settings, patterns);
    return 0;
}
