// The chord symbol reader fed arbitrary bytes: it reads a symbol whose tones,
// bass and match with the chord table keep their rules, or gives one short,
// readable message that says where reading stopped.

#include "data/tables.h"
#include "fuzzcheck.h"
#include "symbol/symbolchord.h"

#include <cstdint>
#include <string>

namespace tavrin::fuzz {
namespace {

// The longest message: its words and the rest of the symbol, a hundred
// characters of up to four bytes with an ellipsis.
constexpr std::size_t MessageLimit = 600;

// Built once, on the first call, and reused for every later input, so all runs match against the
// same chord table read from TAVRIN_DATA_DIR.
const ChordTable& shippedChords()
{
    static const ChordTable chords = loadTables(TAVRIN_DATA_DIR).tables->chords;
    return chords;
}

void checkError(const SymbolError& error, std::string_view text)
{
    require(!error.message.empty(), "a symbol not read says why");
    require(error.message.size() <= MessageLimit, "the message stays short", error.message);
    require(isWellFormedUtf8(error.message), "the message is UTF-8", error.message);
    // Bytes below 0x20 other than tab are refused, so a newline also fails; bytes of 0x80 and
    // above pass here as parts of UTF-8 characters.
    for (const char c : error.message)
        require(static_cast<unsigned char>(c) >= 0x20 || c == '\t', "no control character",
                error.message);
    // A position equal to the text's size is allowed, naming a stop at the very end of the symbol.
    require(error.position <= text.size(), "the position lies in the symbol");
}

void checkMatch(const ChordSymbol& symbol)
{
    const SymbolChord chord = matchSymbol(symbol, shippedChords());
    require(chord.key == symbol.root, "the key is the root");
    require((chord.essential & ~chord.tones).none(), "every essential tone is a tone");
    // Matching may add tones to the symbol's own, such as an outside bass, but must keep every one
    // of them.
    require((symbol.tones & ~chord.tones).none(), "the bass only adds a tone");
    // With AnyTone there is no bass, so the bass rules below have nothing to check.
    if (chord.bassTone == AnyTone)
        return;
    const auto bass = static_cast<std::size_t>(chord.bassTone);
    require(chord.tones[bass], "the bass is a tone");
    // bassOutsideChord is true exactly when the bass is missing from the symbol's tones, which the
    // match then adds.
    require(chord.bassOutsideChord == !symbol.tones[bass], "a bass outside the chord is added");
    require(!chord.bassOutsideChord || chord.essential[bass], "an added bass is essential");
}

void checkSymbol(const ChordSymbol& symbol, std::string_view text)
{
    require(symbol.root >= 0 && symbol.root < 12, "the root is a pitch class");
    // Tones are counted from the root, so bit 0 stands for the root itself.
    require(symbol.tones[0], "the root is a tone");
    require((symbol.optional & ~symbol.tones).none(), "optional tones are tones");
    require(!symbol.optional[0], "the root is never optional");
    require(!symbol.bass || (*symbol.bass >= 0 && *symbol.bass < 12), "the bass is a pitch class");
    // Skipping the root's spelling must land on the quality's text, so the quality is the text
    // read right after the root.
    require(text.substr(symbol.rootText.size()).starts_with(symbol.quality),
            "the quality follows the root");
    // The ASCII spelling must give the same root, tones and bass; the quality text is not
    // compared, since its spelling may differ.
    const SymbolParse ascii = parseSymbol(asciiSymbol(text));
    require(ascii.symbol && ascii.symbol->tones == symbol.tones &&
                ascii.symbol->bass == symbol.bass && ascii.symbol->root == symbol.root,
            "the ASCII spelling reads the same", asciiSymbol(text));
    checkMatch(symbol);
}

} // namespace
} // namespace tavrin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tavrin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SymbolParse parsed = parseSymbol(text);
    // Exactly one holds: a symbol with an empty message, or no symbol with a message.
    fuzz::require(parsed.symbol.has_value() == parsed.error.message.empty(),
                  "a symbol or a message");
    if (parsed.symbol)
        fuzz::checkSymbol(*parsed.symbol, text);
    else
        fuzz::checkError(parsed.error, text);
    return 0;
}
