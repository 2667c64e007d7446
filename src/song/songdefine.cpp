/*
 * Reads and writes chord define directives. readDefine splits the text into words and rewrites the
 * keyword-less form into keyword form. It then walks keyword and value groups, keeping only the
 * base fret and the fret list; the other keywords are accepted and skipped. shapeOf turns fret
 * words counted from the base fret into a Voicing, highest string first. defineLine goes the other
 * way, choosing a base fret and writing each fret relative to it, and defineSelector names the
 * instrument tag a define carries.
 */
#include "song/songdefine.h"

#include "data/textfile.h"
#include "search/fingering.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace tavrin {

namespace {

// A base fret above this would push a hand past the first frets' shapes.
constexpr int HighestFretAtBaseOne = 5;

// Splits on spaces and tabs only. Runs of blanks give no empty words, and empty or all-blank text
// gives no words at all.
std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        // find_first_of returns npos for the last word; min clamps that to the text's end.
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

bool isKeyword(std::string_view word)
{
    static const std::array<std::string_view, 10> keywords{
        "base-fret", "base-frets", "frets", "fingers", "keys",
        "display",   "format",     "copy",  "copyall", "diagram"};
    return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

// Keywords followed by a value a string (or a key); the others take one word.
bool takesAList(std::string_view keyword)
{
    // A list runs until the next word that is itself a keyword, so a value spelled as a keyword
    // ends the list.
    return keyword == "frets" || keyword == "fingers" || keyword == "keys";
}

// The whole word must be a decimal int: "3a", "" and an out-of-range number all give nullopt. A
// leading '-' parses, so "-2" gives -2.
std::optional<int> numberOf(std::string_view word)
{
    int number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return number;
}

bool isMute(std::string_view word)
{
    // "-1" counts as mute here, before numberOf would read it as a negative fret.
    return word == "x" || word == "X" || word == "N" || word == "-1" || word == "-";
}

std::string quotedWord(std::string_view word) { return "'" + shownLine(word) + "'"; }

// The frets after "frets", each from the base fret, into a voicing.
std::optional<Voicing> shapeOf(const std::vector<std::string_view>& frets, int baseFret,
                               const Instrument& instrument, std::string& error)
{
    const int strings = instrument.stringCount();
    // A word that is no fret is named before the frets are counted.
    for (const std::string_view word : frets)
        if (!isMute(word) && numberOf(word).value_or(-1) < 0) {
            error = quotedWord(word) + " is not a fret, 0 or x";
            return std::nullopt;
        }
    if (frets.size() != static_cast<std::size_t>(strings)) {
        error = std::to_string(frets.size()) + " frets for " + std::to_string(strings) + " strings";
        return std::nullopt;
    }
    Voicing shape(strings);
    for (int i = 0; i < strings; ++i) {
        const std::string_view word = frets[static_cast<std::size_t>(i)];
        // The first word is the highest-numbered string: with six strings, i = 0 sets string 6.
        const int string = strings - i;
        if (isMute(word))
            continue;
        const std::optional<int> fret = numberOf(word);
        // An open string stays 0 whatever the base. Otherwise 1 is the base fret itself: base 5
        // with word "3" gives 5 + 3 - 1 = 7.
        const int counted = *fret == 0 ? 0 : baseFret + *fret - 1;
        // The check uses the counted fret, so a base fret that is in range can still push a fret
        // past the neck.
        if (counted > instrument.highestFret()) {
            error = "fret " + std::to_string(counted) + " of string " + std::to_string(string) +
                    " is past the neck's " + std::to_string(instrument.highestFret()) +
                    (instrument.capo > 0 ? " frets above the capo" : " frets");
            return std::nullopt;
        }
        shape.set(string, counted);
    }
    return shape;
}

} // namespace

DefineRead readDefine(std::string_view text, const Instrument& instrument)
{
    std::vector<std::string_view> words = wordsOf(text);
    // The older form without keywords: "G 1 3 2 0 0 0 3", the base fret first.
    if (words.size() > 2 && numberOf(words[1])) {
        words.insert(words.begin() + 1, "base-fret");
        words.insert(words.begin() + 3, "frets");
    }
    DefineRead read;
    if (words.empty()) {
        read.error = "a define needs a chord name";
        return read;
    }
    read.name = std::string(words.front());
    // Each failure returns a copy of read that keeps the name and carries the message.
    const auto fail = [&read](const std::string& why) {
        read.error = "define of " + quotedWord(read.name) + ": " + why;
        return read;
    };
    int baseFret = 1;
    std::optional<std::vector<std::string_view>> frets;
    for (std::size_t i = 1; i < words.size();) {
        const std::string_view keyword = words[i++];
        if (!isKeyword(keyword))
            return fail(quotedWord(keyword) + " is not base-fret, frets or fingers");
        std::vector<std::string_view> values;
        // A one-word keyword takes exactly one word if any is left; a missing value leaves values
        // empty and, for base-fret, fails below.
        while (i < words.size() && (takesAList(keyword) ? !isKeyword(words[i]) : values.empty()))
            values.push_back(words[i++]);
        if (keyword == "base-fret" || keyword == "base-frets") {
            // Exactly one word from 1 to highestFret; none, or two or more, fails.
            const std::optional<int> base = values.size() == 1 ? numberOf(values[0]) : std::nullopt;
            if (!base || *base < 1 || *base > instrument.highestFret())
                return fail("base-fret needs one fret from 1 to " +
                            std::to_string(instrument.highestFret()));
            baseFret = *base;
        } else if (keyword == "frets") {
            // A later frets list replaces an earlier one; fingers, keys and the other keywords are
            // read past and ignored.
            frets = values;
        }
    }
    // With no frets keyword, shape stays empty and no error is set.
    if (frets) {
        std::string error;
        read.shape = shapeOf(*frets, baseFret, instrument, error);
        if (!read.shape)
            return fail(error);
    }
    return read;
}

bool canDefineName(std::string_view name)
{
    return !name.empty() && name.find_first_of(" \t{}[]") == std::string_view::npos;
}

std::string defineSelector(const Instrument& instrument)
{
    // A guitar with GuitarStringCount strings gets no selector; any other string count becomes
    // "guitar" plus the count, such as "guitar7".
    switch (instrument.kind) {
    case InstrumentKind::Guitar:
        return instrument.stringCount() == GuitarStringCount
                   ? std::string()
                   : "guitar" + std::to_string(instrument.stringCount());
    case InstrumentKind::Ukulele: {
        // The baritone is tuned as a guitar's top strings, not as a ukulele.
        std::string name = instrument.name;
        // Lower-casing goes through unsigned char, so bytes above 127 stay valid for std::tolower.
        // The name is matched in any case.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name.find("baritone") != std::string::npos ? "baritone-ukulele" : "ukulele";
    }
    case InstrumentKind::Mandolin:
        return "mandolin";
    case InstrumentKind::Bass:
        return "bass";
    }
    // Reached only by a kind value outside the cases above; it gives no selector.
    return {};
}

std::string defineLine(std::string_view name, const Voicing& voicing, bool withFingers,
                       std::string_view selector)
{
    // Only pressed frets (above 0) count. With every string open or muted both stay 0, and the
    // base fret is 1.
    int lowest = 0;
    int highest = 0;
    for (int s = 1; s <= voicing.stringCount(); ++s)
        if (voicing.at(s) > 0) {
            lowest = lowest == 0 ? voicing.at(s) : std::min(lowest, voicing.at(s));
            highest = std::max(highest, voicing.at(s));
        }
    // Frets 7 9 9 8 7 7 have highest 9, which is above 5, so the base is 7 and 9 is written as 9 -
    // 7 + 1 = 3. A shape topping out at 5 keeps base 1 and its plain numbers.
    const int baseFret = highest <= HighestFretAtBaseOne ? 1 : lowest;
    std::string line = "{define" +
                       (selector.empty() ? std::string() : "-" + std::string(selector)) + ": " +
                       std::string(name) + " base-fret " + std::to_string(baseFret) + " frets";
    // Written from the highest string down, the same order shapeOf reads.
    for (int s = voicing.stringCount(); s >= 1; --s) {
        const int fret = voicing.at(s);
        line += " " + (fret == Muted ? std::string("x")
                       : fret == 0   ? std::string("0")
                                     : std::to_string(fret - baseFret + 1));
    }
    if (withFingers)
        line += " fingers " + fingeringText(fingerVoicing(voicing));
    return line + "}";
}

} // namespace tavrin
