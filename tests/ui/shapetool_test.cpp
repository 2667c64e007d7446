/*
 * Drives a shown main window through WindowDriver to test the shape-naming tool: fretboard clicks
 * and typed text set a shape, and the tool's names, verdict and error must equal what the name and
 * explain commands print for the same fixture tables and the window's search settings. The Window
 * helper opens a fresh window per test and turns a string-and-fret Click into a widget pixel
 * through the board geometry. Other tests check that spotAt inverts dotX under capo and
 * left-handed drawing, that each text wraps inside the tool, that leaving the tool restores the
 * list's voicing, and that the rule funnel recounts only on opening and on Find while open.
 */
#include "windowdriver.h"

#include "cli/shapecommands.h"
#include "data/tables.h"
#include "search/funnel.h"
#include "search/shape.h"
#include "ui/boardclick.h"
#include "ui/funnelwindow.h"
#include "ui/shapetool.h"

#include <QLineEdit>
#include <QTest>

#include <sstream>

using namespace tavrin;

namespace {

const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);

// A click aimed at a string and a fret space (0: left of the nut), or with
// fret -1 above the neck.
struct Click {
    // String number from 1 to 6; the rows below show string 6 as the first entry of the shape text
    // and string 1 as the last, so {6, 1} gives "1 x x x x x".
    int string;
    // Fret space from the nut, 0 for open; any negative value aims above the neck.
    int fret;
};

// Board units of the point a Click aims at; fret n lies midway between fret wires n - 1 and n, so
// fret 3 sits between fretWireX[2] and fretWireX[3].
QPointF boardPoint(const FretGeometry& g, Click click)
{
    // Fret -1 takes the middle of fret space 5 and a y of half of scaleTop, the spot the "above
    // the strings" row expects to leave the shape unchanged.
    if (click.fret < 0)
        return {double{g.fretMiddleX[5]}, double{g.scaleTop} / 2};
    const auto fret = static_cast<std::size_t>(click.fret);
    // Fret 0 has no wire to its left, so the point is placed one string gap left of the nut wire
    // fretWireX[0].
    const double x = click.fret == 0 ? double{g.fretWireX[0]} - double{g.stringGap}
                                     : (double{g.fretWireX[fret - 1]} + g.fretWireX[fret]) / 2;
    return {x, double{g.stringY(click.string)}};
}

// Where a board point lies on the widget: the picture fills the frame's
// inside, board units scaled to its pixels.
QPoint widgetPoint(const FretboardView& view, const FretGeometry& g, QPointF board)
{
    const QRect inside = view.contentsRect();
    // Scales linearly from the board's scale box to the frame's inside: with scaleWidth 1000 and
    // an inside 500 pixels wide, a board x of scaleLeft + 200 lands 100 pixels right of the
    // inside's left edge.
    const double x = (board.x() - g.scaleLeft) / g.scaleWidth * inside.width();
    const double y = (board.y() - g.scaleTop) / g.scaleHeight * inside.height();
    // qRound snaps to the nearest pixel, so the click lands within half a pixel of the aimed
    // point.
    return inside.topLeft() + QPoint(qRound(x), qRound(y));
}

const Tables& fixtureTables()
{
    // Loaded on first use and kept for the whole run, so every comparison uses the same fixture
    // tables the window was shown with.
    static const Tables tables = *loadTables(FixtureDir.toStdString()).tables;
    return tables;
}

QStringList commandLines(const std::ostringstream& out, const std::ostringstream& err)
{
    // Any text on the error stream stops the run, so a failing command never passes as an empty
    // result.
    if (!err.str().empty())
        qFatal("tavrin-find: %s", err.str().c_str());
    // Dropping empty parts removes the trailing newline's empty entry, so the list compares equal
    // to the tool's text split on newlines.
    return QString::fromStdString(out.str()).split(u'\n', Qt::SkipEmptyParts);
}

// What tavrin-find's --name and --explain print for the window's settings.
QStringList nameLines(const QString& shape)
{
    std::ostringstream out;
    std::ostringstream err;
    // Names against StandardTuning whatever tuning the window has.
    runNameCommand(shape.toStdString(), fixtureTables().chords, StandardTuning, out, err);
    return commandLines(out, err);
}

QStringList explainLines(const QString& shape, const SearchSettings& settings)
{
    std::ostringstream out;
    std::ostringstream err;
    // ListOrder::Search makes the "found at line" number count lines in search order.
    runExplainCommand(shape.toStdString(), settings, fixtureTables().muting, ListOrder::Search, out,
                      err);
    return commandLines(out, err);
}

// The same, against the list sorted easiest first.
QStringList explainOrderedLines(const QString& shape, const SearchSettings& settings)
{
    std::ostringstream out;
    std::ostringstream err;
    // ListOrder::Ease counts lines in the easiest-first order instead.
    runExplainCommand(shape.toStdString(), settings, fixtureTables().muting, ListOrder::Ease, out,
                      err);
    return commandLines(out, err);
}

struct Window {
    // Each Window shows its own main window from the fixtures; the driver owns it and it goes away
    // with the Window.
    std::unique_ptr<WindowDriver> driver = WindowDriver::shown(FixtureDir);

    FretboardView& board() const { return *driver->control<FretboardView>("fretboard"); }
    // Controls are looked up by object name on every call, so these accessors always reach the
    // live widget.
    ShapeTool& tool() const { return *driver->control<ShapeTool>("nameShapeDialog"); }
    // The voicing the board draws: its description starts with the voicing line.
    QString boardText() const { return board().accessibleDescription().section(u':', 0, 0); }
    QString shapeText() const { return driver->control<QLineEdit>("shapeEdit")->text(); }
    void click(Click at) const
    {
        const FretGeometry& g = driver->window->boardGeometry();
        // Geometry is read at each click, so the pixel follows the board's current size.
        QTest::mouseClick(&board(), Qt::LeftButton, {}, widgetPoint(board(), g, boardPoint(g, at)));
    }
    void type(const QString& text) const
    {
        auto* box = driver->control<QLineEdit>("shapeEdit");
        // Selecting all first makes the typed text replace the whole shape instead of adding to
        // it.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

} // namespace

// Registers QList<Click> with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Click>)

class ShapeToolTest : public QObject {
    Q_OBJECT

private slots:
    void clicksSetOpenAndMuteStrings_data();
    void clicksSetOpenAndMuteStrings();
    void aClickOnADrawnDotFindsItsString_data();
    void aClickOnADrawnDotFindsItsString();
    void toolShowsWhatFindCommandSays_data();
    void toolShowsWhatFindCommandSays();
    void typingAWrongShapeSaysWhereAndKeepsTheBoard();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void verdictFollowsTheSettings();
    void lineIsTheOneTheListShows_data();
    void lineIsTheOneTheListShows();
    void leavingReturnsTheBoardToTheList_data();
    void leavingReturnsTheBoardToTheList();
    void funnelCountsOnOpenAndOnFindWhileOpen();
};

void ShapeToolTest::clicksSetOpenAndMuteStrings_data()
{
    QTest::addColumn<QList<Click>>("clicks");
    QTest::addColumn<QString>("shape");

    QTest::newRow("a fret on a muted string") << QList<Click>{{5, 3}} << "x 3 x x x x";
    QTest::newRow("left of the nut is open") << QList<Click>{{4, 0}} << "x x 0 x x x";
    QTest::newRow("a whole chord")
        << QList<Click>{{5, 3}, {4, 2}, {3, 0}, {2, 1}, {1, 0}} << "x 3 2 0 1 0";
    // A second fret on the same string moves its dot: string 6 ends at fret 12.
    QTest::newRow("another fret moves the dot") << QList<Click>{{6, 1}, {6, 12}} << "12 x x x x x";
    // Clicking string 5's dot again mutes it, while string 2 keeps fret 1.
    QTest::newRow("the dot clicked again mutes")
        << QList<Click>{{5, 3}, {2, 1}, {5, 3}} << "x x x x 1 x";
    QTest::newRow("an open string clicked again mutes")
        << QList<Click>{{1, 0}, {1, 0}} << "x x x x x x";
    QTest::newRow("above the strings changes nothing")
        << QList<Click>{{3, 5}, {1, -1}} << "x x x 5 x x";
}

// Before any search the board starts with every string muted.
void ShapeToolTest::clicksSetOpenAndMuteStrings()
{
    QFETCH(QList<Click>, clicks);
    QFETCH(QString, shape);

    Window w;
    for (const Click click : clicks)
        w.click(click);
    QVERIFY(w.tool().isVisible());
    QCOMPARE(w.shapeText(), shape);
    // The board and the edit box must agree after each sequence of clicks.
    QCOMPARE(w.boardText(), shape);
}

void ShapeToolTest::aClickOnADrawnDotFindsItsString_data()
{
    QTest::addColumn<int>("capo");
    QTest::addColumn<bool>("leftHanded");

    QTest::newRow("right-handed") << 0 << false;
    QTest::newRow("left-handed") << 0 << true;
    QTest::newRow("capo at 3") << 3 << false;
    QTest::newRow("left-handed, capo at 5") << 5 << true;
}

void ShapeToolTest::aClickOnADrawnDotFindsItsString()
{
    QFETCH(int, capo);
    QFETCH(bool, leftHanded);

    const FretGeometry g =
        computeGeometry(BoardPictureWidth, BoardPictureHeight, GuitarStringCount);
    BoardStyle style;
    style.capo = capo;
    style.leftHanded = leftHanded;
    for (int string = 1; string <= GuitarStringCount; ++string)
        for (const int fret : {0, 1, 2, 7, FretCount - capo}) {
            const std::optional<BoardSpot> spot =
                spotAt(g, style, dotX(g, style, fret), g.stringY(string));
            QVERIFY2(spot, qPrintable(QStringLiteral("string %1 fret %2").arg(string).arg(fret)));
            QCOMPARE(spot->string, string);
            QCOMPARE(spot->fret, fret);
        }
}

void ShapeToolTest::toolShowsWhatFindCommandSays_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shape");

    QTest::newRow("listed third") << "x x 2 0 1 x"
                                  << "x x 2 0 1 x";
    QTest::newRow("C major, spaced") << "x 3 2 0 1 0"
                                     << "x 3 2 0 1 0";
    // Compact input is read one character per string and shown spaced.
    QTest::newRow("E major, compact") << "022100"
                                      << "0 2 2 1 0 0";
    QTest::newRow("a minor seventh over its third") << "8 x 7 9 8 x"
                                                    << "8 x 7 9 8 x";
    QTest::newRow("a cluster no chord names") << "x x 1 2 3 4"
                                              << "x x 1 2 3 4";
    QTest::newRow("nothing sounds") << "xxxxxx"
                                    << "x x x x x x";
}

void ShapeToolTest::toolShowsWhatFindCommandSays()
{
    QFETCH(QString, typed);
    QFETCH(QString, shape);

    Window w;
    w.driver->action("actNameShape")->trigger();
    w.type(typed);
    QCOMPARE(w.boardText(), shape);
    QCOMPARE(w.tool().errorText(), QString());
    QStringList names = nameLines(shape);
    // When the name command prints nothing, the tool is expected to show this fixed sentence in
    // its place.
    if (names.isEmpty())
        names << "no chord of the table names this shape";
    QCOMPARE(w.tool().namesText().split(u'\n'), names);
    QCOMPARE(w.tool().explanationText().split(u'\n'),
             explainLines(shape, w.driver->window->searchSettings()));
}

void ShapeToolTest::typingAWrongShapeSaysWhereAndKeepsTheBoard()
{
    Window w;
    w.driver->action("actNameShape")->trigger();
    // A valid shape first, so there is a board for the bad text to leave alone.
    w.type("x32010");
    w.type("x 3 2 0 q 0");
    // The expected error is whatever parseShape reports for the same text and tuning.
    const ShapeParse parse = parseShape("x 3 2 0 q 0", StandardTuning);
    QVERIFY(!parse.error.empty());
    QCOMPARE(w.tool().errorText(), QString::fromStdString(parse.error));
    QCOMPARE(w.boardText(), "x 3 2 0 1 0");
    // The names and verdict of the shape before are not this text's.
    QCOMPARE(w.tool().namesText(), QString());
    QCOMPARE(w.tool().explanationText(), QString());
    w.type("x 3 2 0 1 3");
    QCOMPARE(w.tool().errorText(), QString());
    QCOMPARE(w.boardText(), "x 3 2 0 1 3");
}

void ShapeToolTest::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::newRow("a tone doubled on three strings") << "x 3 5 5 5 3"
                                                     << "shapeExplanationLabel";
    QTest::newRow("an essential tone missing") << "x 0 2 2 1 0"
                                               << "shapeExplanationLabel";
    QTest::newRow("several names") << "x 0 2 2 1 0"
                                   << "shapeNamesLabel";
    QTest::newRow("a shape that does not read") << "x 3 2 0 1 0 7 7 7 7 q"
                                                << "shapeErrorLabel";
}

// Each text wraps inside the window, which grows from the height the short
// texts it opened with needed.
void ShapeToolTest::everyTextShowsWhole()
{
    QFETCH(QString, typed);
    QFETCH(QString, label);
    Window w;
    // Opened on a voicing of the list, whose texts are short.
    w.driver->find();
    // Row 0 is made current so the tool opens on a listed voicing.
    w.driver->foundList()->setCurrentIndex(w.driver->foundList()->model()->index(0, 0));
    w.driver->action("actNameShape")->trigger();
    // Lets the tool lay itself out at its opening height before the text grows.
    QApplication::processEvents();
    // Pasted in one edit, so no half-typed shape resizes the window on the way.
    auto* box = w.driver->control<QLineEdit>("shapeEdit");
    box->selectAll();
    box->insert(typed);
    QApplication::processEvents();
    const auto* shown = w.driver->control<QLabel>(label);
    QVERIFY(!shown->text().isEmpty());
    // heightForWidth gives the height the wrapped text needs at the label's width; a shorter label
    // would cut lines off.
    QVERIFY2(shown->height() >= shown->heightForWidth(shown->width()),
             qPrintable(QStringLiteral("%1 < %2: %3")
                            .arg(shown->height())
                            .arg(shown->heightForWidth(shown->width()))
                            .arg(shown->text())));
    const QRect inTool(shown->mapTo(&w.tool(), QPoint(0, 0)), shown->size());
    // The label must also lie wholly inside the tool's own rectangle.
    QVERIFY(w.tool().rect().contains(inTool));
}

void ShapeToolTest::verdictFollowsTheSettings()
{
    Window w;
    w.driver->action("actNameShape")->trigger();
    w.type("x 3 2 0 1 0");
    const QString before = w.tool().explanationText();
    w.driver->click("doublingOn");
    // QTRY_VERIFY keeps polling, since the verdict may only change after queued events run.
    QTRY_VERIFY(w.tool().explanationText() != before);
    QCOMPARE(w.tool().explanationText().split(u'\n'),
             explainLines("x 3 2 0 1 0", w.driver->window->searchSettings()));
}

void ShapeToolTest::lineIsTheOneTheListShows_data()
{
    QTest::addColumn<bool>("easiestFirst");
    QTest::addColumn<bool>("reorderWhileNaming");
    QTest::newRow("search order") << false << false;
    QTest::newRow("easiest first") << true << false;
    QTest::newRow("easiest first chosen while naming") << false << true;
}

// The shape named is a line picked from the list; its verdict gives the line
// where the list, in the order chosen, shows it.
void ShapeToolTest::lineIsTheOneTheListShows()
{
    QFETCH(bool, easiestFirst);
    QFETCH(bool, reorderWhileNaming);
    // Zero-based row in the list; the verdict counts lines from 1, hence Picked + 1 below.
    constexpr int Picked = 5;
    Window w;
    if (easiestFirst)
        w.driver->action("actEasiestFirst")->trigger();
    w.driver->find();
    const QString shape = w.driver->foundLines().at(Picked).trimmed();
    w.driver->foundList()->setCurrentIndex(w.driver->foundList()->model()->index(Picked, 0));
    w.driver->action("actNameShape")->trigger();
    QCOMPARE(w.shapeText(), shape);
    int expected = Picked + 1;
    if (reorderWhileNaming) {
        w.driver->action("actEasiestFirst")->trigger();
        const QStringList easiest = explainOrderedLines(shape, w.driver->window->searchSettings());
        // If the sort left the line in place, this row would prove nothing about reordering.
        QVERIFY2(easiest.first() != QStringLiteral("found at line %1").arg(expected),
                 "the picked line should move when sorted");
        // Takes the last word of "found at line N" as the new expected N.
        expected = easiest.first().section(u' ', -1).toInt();
    }
    QCOMPARE(w.tool().explanationText().split(u'\n').first(),
             QStringLiteral("found at line %1").arg(expected));
}

void ShapeToolTest::leavingReturnsTheBoardToTheList_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Escape in the main window") << "escape";
    QTest::newRow("Escape in the tool window") << "tool escape";
    QTest::newRow("closing the tool window") << "close";
    QTest::newRow("Find!") << "find";
}

void ShapeToolTest::leavingReturnsTheBoardToTheList()
{
    QFETCH(QString, how);

    Window w;
    w.driver->find();
    const QString listed = w.driver->foundLines().first().trimmed();
    QCOMPARE(w.boardText(), listed);
    w.driver->action("actNameShape")->trigger();
    QCOMPARE(w.shapeText(), listed);
    // Clicking string 1 at fret 9 makes the board differ from the listed voicing.
    w.click({1, 9});
    QVERIFY(w.boardText() != listed);

    // The four rows leave the tool by Escape in either window, by closing it, or by running Find.
    if (how == u"escape") {
        w.driver->window->activateWindow();
        // Escape is only sent once the main window is active, so the key reaches it.
        QVERIFY(QTest::qWaitForWindowActive(w.driver->window.get()));
        QTest::keyClick(w.driver->window.get(), Qt::Key_Escape);
    } else if (how == u"tool escape") {
        QTest::keyClick(w.driver->control<QLineEdit>("shapeEdit"), Qt::Key_Escape);
    } else if (how == u"close") {
        w.tool().close();
    } else {
        w.driver->find();
    }
    QVERIFY(!w.tool().isVisible());
    QCOMPARE(w.boardText(), listed);
    // Out of the mode, the first click on the board starts from the list again.
    w.click({1, 9});
    QVERIFY(w.tool().isVisible());
    // Only the first five entries are compared, since this click sets string 1, the last entry, to
    // fret 9.
    QCOMPARE(w.shapeText().split(u' ').mid(0, 5), listed.split(u' ').mid(0, 5));
}

void ShapeToolTest::funnelCountsOnOpenAndOnFindWhileOpen()
{
    Window w;
    const MutingPatterns& patterns = fixtureTables().muting;
    // The count the shown funnel should hold, worked out from the window's current settings.
    const auto counted = [&] { return countFunnel(w.driver->window->searchSettings(), patterns); };
    const auto shown = [&] {
        return w.driver->control<FunnelWindow>("ruleFunnelDialog")->funnel();
    };
    const auto same = [](const Funnel& a, const Funnel& b) {
        // Funnels are compared by their rejected and pass fields only.
        return a.rejected == b.rejected && a.pass == b.pass;
    };

    w.driver->action("actRuleFunnel")->trigger();
    const Funnel opened = counted();
    QVERIFY(same(shown(), opened));
    // The chart's description must end with the pass count in the current locale's number format.
    QVERIFY(
        w.driver->control<FunnelChart>("funnelChart")
            ->accessibleDescription()
            .endsWith(QStringLiteral("pass: %1").arg(QLocale().toString(qlonglong{opened.pass}))));

    w.driver->click("wideSpan");
    QVERIFY(same(shown(), opened)); // a change alone does not count
    w.driver->find();
    const Funnel wide = counted();
    // Guards that the wider span really changes the counts, else the next check could not tell
    // stale from fresh.
    QVERIFY(!same(wide, opened));
    QVERIFY(same(shown(), wide));

    w.driver->control<FunnelWindow>("ruleFunnelDialog")->close();
    w.driver->click("normalSpan");
    w.driver->find();
    // With the funnel window closed, Find leaves the wide counts in place.
    QVERIFY(same(shown(), wide)); // closed: Find does not count
    w.driver->action("actRuleFunnel")->trigger();
    // Reopening recounts: with the normal span back, the funnel equals the first count again.
    QVERIFY(same(shown(), opened));
}

QTEST_MAIN(ShapeToolTest)
#include "shapetool_test.moc"
