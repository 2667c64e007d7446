// How messages show text they were given: nothing reaches the terminal that
// would act on it or hide, and a name's bytes are told apart from letters.

#include "data/textfile.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

TEST(ShownText, WritesOutControlsAndInvisibleCharacters)
{
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text and tabs unchanged", "Cmaj7\tcaf\xC3\xA9", "Cmaj7\tcaf\xC3\xA9"},
        {"C0 controls", "a\rb\x1B[31m", "a\\rb\\x1B[31m"},
        {"a right-to-left override", "gpj\xE2\x80\xAE.exe", "gpj\\u202E.exe"},
        {"a zero-width space", "C\xE2\x80\x8Bmaj", "C\\u200Bmaj"},
        {"a byte-order mark inside", "a\xEF\xBB\xBF", "a\\uFEFF"},
        {"other letters beyond U+0800 stay", "\xE2\x99\xAF \xF0\x9D\x84\x9E",
         "\xE2\x99\xAF \xF0\x9D\x84\x9E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownLine(c.text), c.shown);
        EXPECT_EQ(withControlsEscaped(c.text), c.shown);
        EXPECT_EQ(shownFileName(c.text), c.shown);
    }
}

TEST(ShownText, APathShowsItsBytesAndOneSlashBetweenFolderAndName)
{
    const struct {
        const char* name;
        std::string path;
        std::string shown;
    } cases[] = {
        {"a byte that is not UTF-8", "/tmp/caf\xFF/x\xE9.cho", "/tmp/caf\\xFF/x\\xE9.cho"},
        {"a file in the root", "/nonexistent.cho", "/nonexistent.cho"},
        {"a name alone", "song.cho", "song.cho"},
        {"a folder and a name", "songs/a.cho", "songs/a.cho"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownPath(c.path), c.shown);
    }
    // A data file's line not in UTF-8 is read as Latin-1, as the list shows it.
    EXPECT_EQ(shownLine("caf\xE9"), "caf\xC3\xA9");
}

} // namespace
} // namespace tavrin
