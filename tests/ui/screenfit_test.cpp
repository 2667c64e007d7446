// The window on screens of several sizes and scale factors (CTest runs this
// once per screen): it always fits the screen, a caption that cannot show
// whole there is shortened with the whole caption as its tooltip, the found
// list shows its six columns and the Name a shape window leaves the board
// and the list in sight.

#include "ui/screenroom.h"
#include "windowdriver.h"

#include <QGroupBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace tavrin;

namespace {

const QString FixtureDir = QStringLiteral(TAVRIN_UI_FIXTURES);
const QChar Ellipsis(0x2026);

// Whether a control's caption shows whole in its width, measured here.
bool showsWhole(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->fontMetrics().horizontalAdvance(box->title()) < box->width();
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (qobject_cast<const QPushButton*>(widget))
        return button->fontMetrics().horizontalAdvance(button->text()) < button->width();
    return button->sizeHint().width() <= button->width();
}

// Whether the whole caption of a shortened check box or option button, wrapped
// at spaces, would fit the free room in its frame.
bool wrapsWithin(const QWidget* widget)
{
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || qobject_cast<const QPushButton*>(widget) || !widget->parentWidget() ||
        !qobject_cast<const QGroupBox*>(widget->parentWidget()))
        return false;
    const QFontMetrics metrics = button->fontMetrics();
    const int chrome =
        button->sizeHint().width() - metrics.size(Qt::TextShowMnemonic, button->text()).width();
    const QRect room = freeRoomInFrame(*widget);
    const int width = room.width() - chrome;
    int lines = 1;
    QString line;
    for (const QString& word : button->toolTip().split(u' ')) {
        if (metrics.horizontalAdvance(word) > width)
            return false;
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (metrics.horizontalAdvance(longer) > width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    return lines * metrics.height() < room.height();
}

QString caption(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return qobject_cast<const QAbstractButton*>(widget)->text();
}

// Runs of dark pixel columns across one line of a list: one per fret, as
// long as each fret is a single character.
QList<QPair<int, int>> inkRuns(const QImage& image, const QRect& line)
{
    QList<QPair<int, int>> runs;
    for (int x = line.left(); x <= std::min(line.right(), image.width() - 1); ++x) {
        bool ink = false;
        for (int y = line.top(); y <= line.bottom() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink && !runs.isEmpty() && runs.last().second == x - 1)
            runs.last().second = x;
        else if (ink)
            runs.append({x, x});
    }
    return runs;
}

QRect onScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen();
    void captionsShowWholeOrShortenedWithTooltip_data();
    void captionsShowWholeOrShortenedWithTooltip();
    void foundListShowsSixColumnsWithoutScrolling();
    void shapeToolLeavesBoardAndListInSight();
};

void ScreenFitTest::windowFitsTheScreen()
{
    const auto w = WindowDriver::shown(FixtureDir);
    const QRect area = w->window->screen()->availableGeometry();
    QVERIFY2(area.contains(w->window->frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                       .arg(w->window->width())
                                                                       .arg(w->window->height())
                                                                       .arg(area.width())
                                                                       .arg(area.height())));
    for (const char* name : {"findButton", "foundList", "chordList", "keyList", "fretboard"}) {
        const QWidget* control = w->control(name);
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(area.contains(onScreen), name);
    }
}

// Each tuning names the melody strings differently; choosing one must
// neither resize the window nor cut a name.
void ScreenFitTest::captionsShowWholeOrShortenedWithTooltip_data()
{
    QTest::addColumn<QString>("tuning");
    QTest::newRow("standard") << "actTuning_0";
    QTest::newRow("half step down, two letters each") << "actTuning_7";
    QTest::newRow("open D, one sharp") << "actTuning_3";
}

void ScreenFitTest::captionsShowWholeOrShortenedWithTooltip()
{
    QFETCH(QString, tuning);
    const auto w = WindowDriver::shown(FixtureDir);
    const QSize size = w->window->size();
    w->action(tuning)->trigger();
    QCOMPARE(w->window->size(), size);
    const QRect area = w->window->screen()->availableGeometry();
    int shortened = 0;
    QList<QWidget*> controls;
    for (QAbstractButton* button : w->window->client().findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            controls << button;
    for (QGroupBox* box : w->window->client().findChildren<QGroupBox*>())
        if (!box->title().isEmpty())
            controls << box;
    for (const QWidget* control : controls) {
        const QString shown = caption(control);
        if (!shown.endsWith(Ellipsis)) {
            QVERIFY2(showsWhole(control), qPrintable(shown));
            continue;
        }
        ++shortened;
        QVERIFY2(control->toolTip().startsWith(shown.chopped(1).replace(u'\n', u' ')),
                 qPrintable(shown));
        QVERIFY2(!wrapsWithin(control), qPrintable(shown));
        QVERIFY(control->toolTip().size() >= shown.size());
        QVERIFY2(!control->accessibleName().endsWith(Ellipsis), qPrintable(shown));
    }
    // A name of one or two letters is shortened only where the whole layout
    // had to shrink below its own size.
    if (w->window->layoutScale() >= 1.0)
        for (int string = 1; string <= 4; ++string) {
            const QWidget* button = w->control(QStringLiteral("melodyString_%1").arg(string));
            QVERIFY2(showsWhole(button), qPrintable(caption(button)));
        }
    // Captions are shortened only when the window could not grow any more.
    if (shortened > 0)
        QVERIFY2(w->window->width() > area.width() * 9 / 10 ||
                     w->window->height() > area.height() * 8 / 10,
                 qPrintable(QString::number(w->window->layoutScale())));
}

void ScreenFitTest::foundListShowsSixColumnsWithoutScrolling()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    QListView* list = w->foundList();
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    const QStringList lines = w->foundLines();
    // The current line is drawn in the selection's colours: look at another.
    qsizetype row = 1;
    while (row < lines.size() && lines[row].simplified().size() != 11)
        ++row;
    QVERIFY2(row < lines.size(), "no line of one-character frets");
    const QImage shown = list->viewport()->grab().toImage();
    // The picture has device pixels, the line's place is in logical ones.
    const qreal ratio = shown.devicePixelRatio();
    const QRect logical = list->visualRect(list->model()->index(static_cast<int>(row), 0));
    const QRect line((QPointF(logical.topLeft()) * ratio).toPoint(),
                     (QPointF(logical.bottomRight()) * ratio).toPoint());
    const auto runs = inkRuns(shown, line);
    QVERIFY2(runs.size() == 6, qPrintable(lines[row] + QStringLiteral(": %1").arg(runs.size())));
    QVERIFY(runs.last().second < shown.width() - 1);
}

void ScreenFitTest::shapeToolLeavesBoardAndListInSight()
{
    const auto w = WindowDriver::shown(FixtureDir);
    w->find();
    w->action("actNameShape")->trigger();
    const auto* tool = w->control("nameShapeDialog");
    QVERIFY(tool->isVisible());
    const QRect frame = tool->frameGeometry();
    QVERIFY(w->window->screen()->availableGeometry().contains(frame));
    for (const char* name : {"fretboard", "foundList"})
        QVERIFY2(!frame.intersects(onScreen(w->control(name))), name);
}

QTEST_MAIN(ScreenFitTest)
#include "screenfit_test.moc"
