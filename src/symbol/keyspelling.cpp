#include "symbol/keyspelling.h"

#include <array>
#include <utility>

namespace tavrin {

namespace {

constexpr std::array<int, 7> NaturalPitches{0, 2, 4, 5, 7, 9, 11}; // C to B
constexpr std::string_view Letters = "CDEFGAB";

// The major keys with the fewest accidentals, by tonic: letter and pitch.
constexpr std::array<int, 12> MajorKeyLetters{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
// C Db D Eb E F F# G Ab A Bb B

int pitchClass(int pitch) { return (pitch % 12 + 12) % 12; }

// The relative major of `key`: its tonic and letter.
std::pair<int, int> majorOf(const SongKey& key)
{
    if (!key.minor)
        return {key.tonic, key.letter};
    return {pitchClass(key.tonic + 3), (key.letter + 2) % 7};
}

// Semitones from the letter's natural note to `pitch`, -6 .. 5.
int signOf(int pitch, int letter)
{
    const int sign = pitchClass(pitch - NaturalPitches[static_cast<std::size_t>(letter)]);
    return sign > 5 ? sign - 12 : sign;
}

bool flatKey(const SongKey& key)
{
    const auto [tonic, letter] = majorOf(key);
    return signOf(tonic, letter) < 0 || (tonic == 5 && letter == 3);
}

// B#, E#, Cb and Fb: names a note between the scale's own notes never takes.
bool oddName(int letter, int sign)
{
    // The letters with no black key above (E, B) or below (C, F) them.
    const auto is = [letter](char name) {
        return Letters[static_cast<std::size_t>(letter)] == name;
    };
    return (sign > 0 && (is('E') || is('B'))) || (sign < 0 && (is('C') || is('F')));
}

// The letter and sign of `pitch` in the key, as the comment in the header says.
std::pair<int, int> spelled(int pitch, const SongKey& key)
{
    const auto [tonic, letter] = majorOf(key);
    // The degree (0 the tonic's letter) each interval above the major tonic
    // is spelled as: a flat 2nd, 3rd, 6th and 7th, a sharp 4th.
    static constexpr std::array<int, 12> Degrees{0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6};
    static constexpr std::array<bool, 12> InScale{true,  false, true,  false, true,  true,
                                                  false, true,  false, true,  false, true};
    const auto interval = static_cast<std::size_t>(pitchClass(pitch - tonic));
    int degree = Degrees[interval];
    if (interval == 8 && key.minor)
        degree = 4; // the minor key's leading tone: G# in A minor
    const int noteLetter = (letter + degree) % 7;
    const int sign = signOf(pitch, noteLetter);
    if (sign >= -1 && sign <= 1 && (InScale[interval] || !oddName(noteLetter, sign)))
        return {noteLetter, sign};
    const int keySign = flatKey(key) ? -1 : 1;
    for (const int wanted : {0, keySign})
        for (int l = 0; l < 7; ++l)
            if (signOf(pitch, l) == wanted && !oddName(l, wanted))
                return {l, wanted};
    return {noteLetter, sign};
}

std::string written(int letter, int sign, NoteStyle style)
{
    const char name = Letters[static_cast<std::size_t>(letter)];
    if (style.german && name == 'B') {
        if (sign == -1)
            return style.germanB ? "B" : style.unicodeSigns ? "B♭" : "Bb";
        if (sign == 0)
            return "H";
        return style.germanEndings ? "His" : style.unicodeSigns ? "H♯" : "H#";
    }
    std::string text(1, name);
    if (sign == 0)
        return text;
    if (style.germanEndings)
        return text + (sign > 0 ? "is" : (name == 'A' || name == 'E') ? "s" : "es");
    return text + (sign > 0 ? (style.unicodeSigns ? "♯" : "#") : (style.unicodeSigns ? "♭" : "b"));
}

bool writesEnding(std::string_view note)
{
    return note.size() > 1 &&
           (note.ends_with("is") || note.ends_with("es") || note == "As" || note == "Es");
}

} // namespace

std::optional<SongKey> keyOfName(std::string_view name, NoteNames names)
{
    const SymbolParse parsed = parseSymbol(name, names);
    if (!parsed.symbol)
        return std::nullopt;
    const ChordSymbol& symbol = *parsed.symbol;
    const char letter = symbol.rootName.front();
    SongKey key;
    key.tonic = symbol.root;
    key.letter = static_cast<int>(Letters.find(letter));
    key.minor = symbol.tones[3] && !symbol.tones[4];
    return key;
}

SongKey movedKey(const SongKey& key, int semitones)
{
    if (pitchClass(semitones) == 0)
        return key;
    SongKey moved = key;
    moved.tonic = pitchClass(key.tonic + semitones);
    const int major = moved.minor ? pitchClass(moved.tonic + 3) : moved.tonic;
    const int majorLetter = MajorKeyLetters[static_cast<std::size_t>(major)];
    moved.letter = moved.minor ? (majorLetter + 5) % 7 : majorLetter;
    return moved;
}

std::string noteInKey(int pitch, const SongKey& key, NoteStyle style)
{
    const auto [letter, sign] = spelled(pitchClass(pitch), key);
    return written(letter, sign, style);
}

std::string keyName(const SongKey& key, NoteStyle style)
{
    return written(key.letter, signOf(key.tonic, key.letter), style) + (key.minor ? "m" : "");
}

NoteStyle noteStyleOf(std::span<const std::string> symbols, NoteNames names)
{
    NoteStyle style;
    style.german = noteNamesFor(names, symbols) == NoteNames::German;
    for (const std::string& symbol : symbols) {
        const SymbolParse parsed =
            parseSymbol(symbol, style.german ? NoteNames::German : NoteNames::English);
        if (!parsed.symbol)
            continue;
        style.unicodeSigns = style.unicodeSigns || symbol.find("♯") != std::string::npos ||
                             symbol.find("♭") != std::string::npos;
        const std::size_t slash = parsed.symbol->bass ? symbol.rfind('/') : std::string::npos;
        style.germanEndings = style.germanEndings || writesEnding(parsed.symbol->rootText) ||
                              (slash != std::string::npos &&
                               writesEnding(std::string_view(symbol).substr(slash + 1)));
    }
    return style;
}

std::optional<std::string> transposedName(std::string_view name, int semitones, const SongKey& key,
                                          NoteStyle style)
{
    const SymbolParse parsed =
        parseSymbol(name, style.german ? NoteNames::German : NoteNames::English);
    if (!parsed.symbol)
        return std::nullopt;
    const ChordSymbol& symbol = *parsed.symbol;
    std::string renamed = noteInKey(symbol.root + semitones, key, style);
    const std::size_t slash = symbol.bass ? name.rfind('/') : std::string_view::npos;
    renamed += name.substr(symbol.rootText.size(), slash - symbol.rootText.size());
    if (symbol.bass)
        renamed += "/" + noteInKey(*symbol.bass + semitones, key, style);
    return renamed;
}

} // namespace tavrin
