/*
 * Checks that SvgSurface writes an SVG document faithful to the drawing calls made on it. Each
 * test parses the document back with MiniXmlReader and compares elements and attributes with
 * expected values or with a RecordingSurface given the same calls. SvgBoardTest applies the
 * board's scale to both surfaces, runs one drawing lambda on each, then parses the SVG text into
 * m_root. Other tests drive a bare SvgSurface or fretboardSvg directly. The final test checks that
 * the reader rejects malformed text, which is what makes a successful parse meaningful.
 */
#include "board/fretboard.h"
#include "board/svgsurface.h"
#include "minixml.h"
#include "recordingsurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace tavrin {
namespace {

// The whole string must parse as a float. A failure is reported with the text and does not stop
// the test; the value returned is then 0 or whatever was parsed.
float numberIn(const std::string& text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
    return value;
}

// Splits on whitespace, so a viewBox such as "-333.72 -293.89 15667.44 2351.12" gives four floats.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> values;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        values.push_back(numberIn(word));
    return values;
}

// Only the root's direct children are searched, and both the element name and the fill attribute
// must match exactly. A shape without fill matches the fill "none".
std::vector<const XmlElement*> elementsNamed(const XmlElement& root, const std::string& name,
                                             const std::string& fill)
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : root.children)
        if (child.name == name && child.attribute("fill") == fill)
            found.push_back(&child);
    return found;
}

// The same drawing on the SVG surface and on the recording one.
class SvgBoardTest : public testing::Test {
protected:
    // The same scale is applied to both surfaces before drawing, so recorded coordinates and
    // written coordinates are in the same units.
    template <typename Draw>
    void drawBoth(Draw draw)
    {
        applyScale(m_svg, board());
        applyScale(m_recorded, board());
        draw(m_svg);
        draw(m_recorded);
        // Parsing throws on malformed output, which fails the test.
        m_root = MiniXmlReader(m_svg.document()).read();
    }

    SvgSurface m_svg;
    RecordingSurface m_recorded;
    XmlElement m_root;
};

TEST_F(SvgBoardTest, DocumentIsAnSvgPictureOfTheUserCoordinateSystem)
{
    drawBoth([](DrawingSurface& s) { drawEmptyBoard(s, board()); });
    EXPECT_EQ(m_root.name, "svg");
    EXPECT_EQ(m_root.attribute("xmlns"), "http://www.w3.org/2000/svg");
    // The viewBox numbers are compared exactly, so the surface must write floats that read back to
    // the same value.
    EXPECT_EQ(numbersIn(m_root.attribute("viewBox")),
              (std::vector<float>{board().scaleLeft, board().scaleTop, board().scaleWidth,
                                  board().scaleHeight}));
    EXPECT_EQ(m_root.attribute("width"), "753");
    // The height follows the board's proportions: 753 × 2351.12 / 15667.44 ≈ 113.0.
    EXPECT_NEAR(numberIn(m_root.attribute("height")), 113.0f, 0.01f);

    ASSERT_FALSE(m_root.children.empty());
    // The background must come first so that everything later is painted over it.
    const XmlElement& background = m_root.children.front();
    EXPECT_EQ(background.name, "rect");
    EXPECT_EQ(background.attribute("fill"), "#ffffff");
    EXPECT_EQ(numberIn(background.attribute("width")), board().scaleWidth);
    EXPECT_EQ(numberIn(background.attribute("height")), board().scaleHeight);
}

TEST_F(SvgBoardTest, EveryShapeOfTheBoardIsWrittenInItsColour)
{
    drawBoth([](DrawingSurface& s) { drawEmptyBoard(s, board()); });
    struct Count {
        const char* element;
        const char* attribute;
        const char* color;
        std::size_t count;
    };
    // Each row counts the root's children that have that name and exactly that colour attribute; a
    // colour written in another form counts zero.
    const Count counts[] = {
        {"rect", "fill", "#646400", 1},    {"line", "stroke", "#000000", 1},
        {"line", "stroke", "#ffff00", 22}, {"line", "stroke", "#c8c8c8", 6},
        {"circle", "fill", "#ffffff", 10},
    };
    for (const Count& c : counts) {
        SCOPED_TRACE(testing::Message() << c.element << " " << c.attribute << " " << c.color);
        std::size_t found = 0;
        for (const XmlElement& child : m_root.children)
            found += child.name == c.element && child.attribute(c.attribute) == c.color;
        EXPECT_EQ(found, c.count);
    }
}

// Line widths are pixels of the 753-pixel picture, so the nut is four of them.
TEST_F(SvgBoardTest, LineWidthsArePixelsInBoardUnits)
{
    drawBoth([](DrawingSurface& s) { drawEmptyBoard(s, board()); });
    // One pixel in board units: 15667.44 / 753 ≈ 20.81, so four pixels are about 83.2.
    const float pixel = board().scaleWidth / 753;
    const auto nut =
        std::find_if(m_root.children.begin(), m_root.children.end(),
                     [](const XmlElement& e) { return e.attribute("stroke") == "#000000"; });
    ASSERT_NE(nut, m_root.children.end());
    EXPECT_NEAR(numberIn(nut->attribute("stroke-width")), 4 * pixel, 0.01f);
}

// After a second voicing, the red circles of the document are exactly the dots
// the recording surface holds: the first voicing's are gone from both.
TEST_F(SvgBoardTest, RedCirclesSitWhereTheDotsWereDrawn)
{
    // Two voicings are drawn on each surface. shapesOf sees only shapes drawn since the last
    // clear, so matching it checks that the document also dropped the first voicing's dots.
    drawBoth([](DrawingSurface& s) {
        drawVoicing(s, board(), voicingOf("5 5 6 7 7 5"));
        drawVoicing(s, board(), voicingOf("x 3 2 0 1 0"));
    });
    const std::vector<RecordingSurface::Call> dots =
        m_recorded.shapesOf(RecordingSurface::Op::Circle, DotColor);
    const std::vector<const XmlElement*> red = elementsNamed(m_root, "circle", "#ff0000");
    ASSERT_EQ(red.size(), dots.size());
    // "x 3 2 0 1 0" has five sounding strings, hence five dots.
    ASSERT_EQ(red.size(), 5u);
    for (std::size_t i = 0; i < red.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "dot " << i);
        EXPECT_EQ(red[i]->attribute("stroke"), "#ff0000");
        // Exact equality again requires written numbers to read back to the recorded floats.
        EXPECT_EQ((std::vector<float>{numberIn(red[i]->attribute("cx")),
                                      numberIn(red[i]->attribute("cy")),
                                      numberIn(red[i]->attribute("r"))}),
                  dots[i].args);
    }
}

// Every line of the document, frets, strings and nut alike, runs between the
// two ends the recording surface was given, in the order they were drawn.
TEST_F(SvgBoardTest, LinesRunWhereTheyWereDrawn)
{
    drawBoth([](DrawingSurface& s) { drawEmptyBoard(s, board()); });
    std::vector<std::vector<float>> drawn;
    // calls() keeps every call since the surface was made; that is enough here because the board
    // is drawn only once.
    for (const RecordingSurface::Call& call : m_recorded.calls())
        if (call.op == RecordingSurface::Op::Line)
            drawn.push_back(call.args);
    std::vector<std::vector<float>> written;
    for (const XmlElement& child : m_root.children)
        if (child.name == "line")
            written.push_back({numberIn(child.attribute("x1")), numberIn(child.attribute("y1")),
                               numberIn(child.attribute("x2")), numberIn(child.attribute("y2"))});
    // 29 = 1 nut line + 22 fret lines + 6 string lines, matching the counts above.
    ASSERT_EQ(drawn.size(), 29u);
    EXPECT_EQ(written, drawn);
}

TEST(SvgSurface, ShapesAreHollowUntilTheFillStyleIsSolid)
{
    SvgSurface surface;
    surface.setScale(0, 0, 100, 10);
    // No fill style has been set yet, so this circle is written with fill "none".
    surface.circle(1, 2, 3, DotColor);
    surface.setFillStyleSolid();
    surface.setFillColor(MarkerColor);
    surface.circle(4, 5, 6, DotColor);
    const XmlElement root = MiniXmlReader(surface.document()).read();
    const std::vector<const XmlElement*> hollow = elementsNamed(root, "circle", "none");
    // The second circle takes the fill colour in force, written as "#ffffff".
    const std::vector<const XmlElement*> filled = elementsNamed(root, "circle", "#ffffff");
    ASSERT_EQ(hollow.size(), 1u);
    ASSERT_EQ(filled.size(), 1u);
    // Whole numbers are written without decimals, so the string is exactly "1".
    EXPECT_EQ(hollow.front()->attribute("cx"), "1");
    EXPECT_EQ(filled.front()->attribute("cx"), "4");
}

// Text goes out as <text> with its anchor, size and colour, escaped so that
// it reads back as drawn; hollow shapes have no fill.
TEST_F(SvgBoardTest, TextAndHollowShapesReadBackAsDrawn)
{
    drawBoth([](DrawingSurface& s) {
        s.setFillStyleSolid();
        // The '&' and '<' must be escaped on output for the reader to accept the document and
        // decode it back to the same text.
        s.text(10, 20, 7.5f, "R & <b3>", LabelColor, TextAlign::Center);
        s.text(1, 2, 3, "5fr", NutColor, TextAlign::Right);
        s.setFillStyleNone();
        s.circle(4, 5, 6, NutColor);
    });
    // The two texts are told apart by their fill, which is their colour.
    const std::vector<const XmlElement*> texts = elementsNamed(m_root, "text", "#ffffff");
    ASSERT_EQ(texts.size(), 1u);
    const XmlElement& label = *texts.front();
    EXPECT_EQ(label.text, "R & <b3>");
    EXPECT_EQ(numberIn(label.attribute("x")), 10);
    EXPECT_EQ(numberIn(label.attribute("y")), 20);
    EXPECT_EQ(numberIn(label.attribute("font-size")), 7.5f);
    // TextAlign::Center becomes the anchor "middle", and Right becomes "end".
    EXPECT_EQ(label.attribute("text-anchor"), "middle");
    const std::vector<const XmlElement*> black = elementsNamed(m_root, "text", "#000000");
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black.front()->attribute("text-anchor"), "end");
    // After setFillStyleNone the circle has no fill, even though solid fill was set earlier.
    EXPECT_EQ(elementsNamed(m_root, "circle", "none").size(), 1u);
}

// The dot labels of a board and the texts of a chord box survive the trip.
TEST_F(SvgBoardTest, LabelledDotsCarryTheirTexts)
{
    BoardStyle style;
    style.labels = {"R", "5", "b3", "", "", ""};
    drawBoth([&](DrawingSurface& s) { drawVoicing(s, board(), voicingOf("x x x 5 5 6"), style); });
    std::vector<std::string> written;
    for (const XmlElement* text : elementsNamed(m_root, "text", "#ffffff"))
        written.push_back(text->text);
    // The SVG's label texts and the recorded texts must agree in content and order.
    EXPECT_EQ(written, m_recorded.texts());
    EXPECT_EQ(written, (std::vector<std::string>{"R", "5", "b3"}));
}

// The board picture of a style: a left-handed board with a capo has its nut
// at the right end of the neck and the dark capo bar.
TEST(FretboardSvg, DrawsTheStyleOfTheBoard)
{
    BoardStyle style;
    style.capo = 2;
    style.leftHanded = true;
    const Voicing voicing = voicingOf("x 3 2 0 1 0");
    const XmlElement root = MiniXmlReader(fretboardSvg(&voicing, style)).read();
    const std::vector<const XmlElement*> capo = elementsNamed(root, "rect", "#282828");
    ASSERT_EQ(capo.size(), 1u);
    // Left-handed positions are mirrored as 15000 minus the right-handed x, so the capo bar must
    // lie right of fret 2's mirrored position.
    EXPECT_GT(numberIn(capo.front()->attribute("x")), 15000 - board().fretWireX[2]);
    EXPECT_EQ(elementsNamed(root, "circle", "#ff0000").size(), 5u);
    const auto nut =
        std::find_if(root.children.begin(), root.children.end(),
                     [](const XmlElement& e) { return e.attribute("stroke") == "#000000"; });
    ASSERT_NE(nut, root.children.end());
    // The nut mirrors from x = 0 to x = 15000.
    EXPECT_EQ(numberIn(nut->attribute("x1")), 15000);
}

TEST(MiniXmlReader, RejectsWhatIsNotWellFormed)
{
    const char* const broken[] = {
        "<svg><line/>",           // never closed
        "<svg></rect>",           // wrong closing tag
        "<svg width=3/>",         // unquoted attribute
        "<svg a=\"1\" a=\"2\"/>", // attribute twice
        "<svg/><svg/>",           // two roots
        "<text>&nbsp;</text>",    // an entity the surface never writes
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Each text fails a different check in the reader, but every check throws
        // std::runtime_error: for example, "<svg width=3/>" fails at expect('"') and
        // "<svg/><svg/>" at the check for text after the root.
        EXPECT_THROW(MiniXmlReader(text).read(), std::runtime_error);
    }
}

} // namespace
} // namespace tavrin
