// Chord and tuning names reach the SVG pictures as whatever bytes the data
// files and the command line hold; the documents must stay well-formed XML
// that a real parser reads back to the name as the window shows it.

#include "board/chordbox.h"
#include "board/sheet.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <string>
#include <vector>

namespace tavrin {
namespace {

// Every text of the document, or a failure naming the parser's complaint.
std::vector<std::string> textsOf(const std::string& document)
{
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    std::vector<std::string> texts;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"text")
            texts.push_back(reader.readElementText().toStdString());
    }
    EXPECT_FALSE(reader.hasError())
        << reader.errorString().toStdString() << " at line " << reader.lineNumber() << " of\n"
        << document;
    return texts;
}

struct Case {
    const char* name;
    std::string title;
    std::string shown; // as read back from the document
};

const Case cases[] = {
    {"C0 control characters",
     "a\x01"
     "b\tc\x1B",
     "a b c "},
    {"DEL and C1 control characters",
     "a\x7F"
     "b\xC2\x85"
     "c\xC2\x9B",
     "a b c "},
    {"Latin-1", "Caf\xE9", "Caf\xC3\xA9"},
    {"Latin-1 C1 byte",
     "a\x9B"
     "b\xE9",
     "a b\xC3\xA9"},
    {"UTF-8 unchanged", "Caf\xC3\xA9 \xE2\x99\xAF", "Caf\xC3\xA9 \xE2\x99\xAF"},
    {"markup characters", "R & <b3> \"x\"", "R & <b3> \"x\""},
    {"noncharacters XML forbids",
     "a\xEF\xBF\xBE"
     "b\xEF\xBF\xBF",
     "a b "},
};

TEST(SvgText, ChordBoxTitleStaysWellFormedAndReadsBack)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChordBoxInput box;
        box.voicing = voicingOf("x 3 2 0 1 0");
        box.title = c.title;
        const std::vector<std::string> texts = textsOf(chordBoxSvg(box));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.shown);
    }
}

TEST(SvgText, SheetTitleStaysWellFormedAndReadsBack)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetInput sheet;
        sheet.title = c.title;
        ChordBoxInput box;
        box.voicing = voicingOf("x 3 2 0 1 0");
        box.title = c.title;
        sheet.boxes = {box, box};
        const std::vector<std::string> texts = textsOf(sheetSvg(sheet));
        EXPECT_EQ(std::count(texts.begin(), texts.end(), c.shown), 3);
    }
}

} // namespace
} // namespace tavrin
