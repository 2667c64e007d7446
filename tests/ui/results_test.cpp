// The found list and its status: stale results, live results, the columns
// the lines are drawn in, and a click below the lines.

#include "windowdriver.h"

#include "ui/foundlistview.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using namespace tavrin;

namespace {

const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);
const QString StaleText = QStringLiteral("Press Find! to update");

// One change of a setting, made as a user makes it.
void change(const WindowDriver& w, const QString& step)
{
    if (step == u"key")
        w.control<QListWidget>("keyList")->setCurrentRow(7);
    else if (step == u"chord")
        w.selectChord("m7");
    else
        w.click(step);
}

// The x position of the right-most dark pixel in each of `columns` equal
// slices of a rendered line.
QList<int> inkRightEdges(const QImage& image, int columnWidth, int columns)
{
    QList<int> edges;
    for (int column = 0; column < columns; ++column) {
        int right = -1;
        for (int x = column * columnWidth; x < (column + 1) * columnWidth; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    right = x;
        edges << right;
    }
    return edges;
}

QImage renderLine(const QString& text, const QFont& font, int width, int height)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(text));
    VoicingLineDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.palette.setColor(QPalette::Text, Qt::black);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0, 0));
    return image;
}

// The left and right x of the ink of each field of `text`, drawn alone in
// its place: the other fields are drawn as zero-width spaces.
QList<QPair<int, int>> fieldInk(const QString& text, const QFont& font, int width, int height)
{
    const QStringList fields = text.split(u' ', Qt::SkipEmptyParts);
    QList<QPair<int, int>> ink;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        QStringList alone(fields.size(), QStringLiteral("\u200B"));
        alone[k] = fields[k];
        const QImage image = renderLine(alone.join(u' '), font, width, height);
        int left = -1, right = -1;
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = left < 0 ? x : left;
                    right = x;
                }
        ink << qMakePair(left, right);
    }
    return ink;
}

} // namespace

class ResultsTest : public QObject {
    Q_OBJECT

private slots:
    void changedSettingMarksResultsStale_data();
    void changedSettingMarksResultsStale();
    void settingsChangedBeforeAnySearchLeaveStatus();
    void liveResultsSearchOnEveryChange();
    void clickBelowLinesKeepsCurrentLine();
    void fretColumnsLineUp();
    void fretColumnsStaySeparated_data();
    void fretColumnsStaySeparated();
};

void ResultsTest::changedSettingMarksResultsStale_data()
{
    QTest::addColumn<QString>("step");
    for (const char* step :
         {"key", "chord", "tone_2", "essential_7", "melodyNote_4", "bass_7", "wideSpan",
          "doublingOn", "melodyString_2", "anyMuting", "intervalFilter_0", "intervalFilter_1",
          "intervalFilter_2", "intervalFilter_3"})
        QTest::newRow(step) << QString::fromLatin1(step);
}

void ResultsTest::changedSettingMarksResultsStale()
{
    QFETCH(QString, step);
    const auto w = WindowDriver::shown(FixtureDir);
    auto* list = static_cast<FoundListView*>(w->foundList());
    w->find();
    const QString fresh = w->status();
    const QStringList lines = w->foundLines();
    QVERIFY(!list->isStale());

    change(*w, step);
    QCOMPARE(w->status(), StaleText);
    QVERIFY(list->isStale());
    // The old lines stay, greyed, until the next search.
    QCOMPARE(w->foundLines(), lines);

    w->find();
    QVERIFY(w->status() != StaleText);
    QVERIFY(!list->isStale());
}

void ResultsTest::settingsChangedBeforeAnySearchLeaveStatus()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->click("tone_2");
    w->selectChord("m7");
    QCOMPARE(w->status(), QStringLiteral("Voicings found"));
}

void ResultsTest::liveResultsSearchOnEveryChange()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->action("actLiveResults")->trigger();
    QVERIFY(w->preferences.stored.liveResults);
    QTRY_VERIFY(w->foundList()->model()->rowCount() > 0);
    const QStringList before = w->foundLines();

    w->control("tone_2")->setFocus();
    w->click("tone_2");
    QTRY_VERIFY(w->foundLines() != before);
    QVERIFY(w->status().endsWith(QStringLiteral(" found")));
    QCOMPARE(w->foundList()->currentIndex().row(), 0);
    QVERIFY(w->window->fretboard().accessibleDescription().startsWith(
        w->foundLines().first().trimmed() + u':'));
    QCOMPARE(w->focusName(), QStringLiteral("tone_2"));
    QCOMPARE(w->notifier.beeps, 0);

    // Off again: a change only marks the results stale.
    w->action("actLiveResults")->trigger();
    w->click("tone_2");
    QCOMPARE(w->status(), StaleText);
    QVERIFY(!w->preferences.stored.liveResults);
}

void ResultsTest::clickBelowLinesKeepsCurrentLine()
{
    const auto w = WindowDriver::shown(FixtureDir);
    // The major third as the bass: a dozen lines.
    w->click("bass_4");
    w->find();
    QListView* list = w->foundList();
    const int rows = list->model()->rowCount();
    QVERIFY2(rows >= 2, qPrintable(w->status()));
    const QRect last = list->visualRect(list->model()->index(rows - 1, 0));
    QVERIFY2(last.bottom() + 5 < list->viewport()->height(), "the lines fill the list");

    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(5, list->viewport()->height() - 3));
    QCOMPARE(list->currentIndex().row(), 1);
    QVERIFY(list->selectionModel()->isRowSelected(1, {}));
}

// In a proportional font "1" is narrower than "2": the frets of two lines
// end at the same x only when each column is right-aligned.
void ResultsTest::fretColumnsLineUp()
{
    QFont font = QApplication::font();
    font.setPointSize(20);
    const int column = VoicingLineDelegate::columnWidth(QFontMetrics(font));
    const int width = 7 * column;
    const int height = QFontMetrics(font).height() + 4;
    const QImage wide = renderLine(QStringLiteral("20 22 22 21 20 20 "), font, width, height);
    const QImage narrow = renderLine(QStringLiteral("x 11 2 0 1 12 "), font, width, height);
    const QList<int> wideEdges = inkRightEdges(wide, column, 6);
    const QList<int> narrowEdges = inkRightEdges(narrow, column, 6);
    QVERIFY(!wideEdges.contains(-1) && !narrowEdges.contains(-1));
    for (int c = 0; c < 6; ++c)
        QVERIFY2(qAbs(wideEdges[c] - narrowEdges[c]) <= 1, qPrintable(QString::number(c)));
}

void ResultsTest::fretColumnsStaySeparated_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("widthPerColumn"); // the list's width, in pixels a string
    const char* lines[] = {"x x x 23 21 21 x ", "23 21 x 20 23 ", "x 22 23 21 x 24 22 23 "};
    for (const char* line : lines)
        for (const int points : {9, 14})
            for (const int width : {40, 24, 16, 12, 6})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1%2pt %3px").arg(line).arg(points).arg(width)))
                    << QString::fromLatin1(line) << points << width;
}

// However narrow the list, a two-digit fret never touches its neighbours;
// where not even the smallest font fits, the last columns are cut off.
void ResultsTest::fretColumnsStaySeparated()
{
    QFETCH(QString, line);
    QFETCH(int, points);
    QFETCH(int, widthPerColumn);
    QFont font = QApplication::font();
    font.setPointSize(points);
    const int columns = static_cast<int>(line.split(u' ', Qt::SkipEmptyParts).size());
    const int width = columns * widthPerColumn;
    const QList<QPair<int, int>> ink = fieldInk(line, font, width, QFontMetrics(font).height() + 4);
    for (qsizetype k = 0; k < ink.size(); ++k) {
        if (widthPerColumn >= 12)
            QVERIFY2(ink[k].first >= 0, qPrintable(QStringLiteral("field %1 not drawn").arg(k)));
        if (k > 0 && ink[k].first >= 0)
            QVERIFY2(ink[k].first - ink[k - 1].second > 3,
                     qPrintable(QStringLiteral("fields %1 and %2: ink at %3 and %4")
                                    .arg(k - 1)
                                    .arg(k)
                                    .arg(ink[k - 1].second)
                                    .arg(ink[k].first)));
    }
}

QTEST_MAIN(ResultsTest)
#include "results_test.moc"
