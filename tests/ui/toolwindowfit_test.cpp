// Every tool window and dialog on screens of several sizes and scale factors
// (CTest runs this once per screen), opened with what makes it grow: it lies
// inside the screen's free area, and so does every control in it; a control
// outside a scrolled view has the height its contents need; a chart scrolls
// only in a window as tall as the screen allows.

#include "windowdriver.h"

#include "ui/progressionwindow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace tavrin;

namespace {

// The shipped tables, copied beside the test.
QString dataDir() { return QCoreApplication::applicationDirPath(); }

const QString SongFile = QStringLiteral(TAVRIN_UI_FIXTURES "/../songs/small.cho");

QRect onScreen(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

bool insideScrolledView(const QWidget* widget)
{
    for (const QWidget* up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) &&
            widget->parentWidget() != up) // the view's own scroll bars are outside
            return true;
    return false;
}

// The height a label needs to show all of its text at its width.
int neededHeight(const QLabel* label)
{
    return label->hasHeightForWidth() ? label->heightForWidth(label->width())
                                      : label->minimumSizeHint().height();
}

void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Opens the tool as a user would, with what makes it largest.
QWidget* openTool(WindowDriver& w, const QString& tool)
{
    if (tool == QLatin1String("progression") || tool == QLatin1String("song")) {
        w.action("actProgression")->trigger();
        auto* progression = w.control<ProgressionWindow>(QStringLiteral("progressionDialog"));
        if (tool == QLatin1String("song")) {
            progression->openSong(SongFile);
        } else {
            auto* symbols = progression->findChild<QLineEdit*>(QStringLiteral("edtProgression"));
            typeInto(symbols, QStringLiteral("Dm7 G7 Cmaj7 A7 Dm7 G7 Em7 A7 Dm7 G7 Cmaj7 C7"));
            QTest::keyClick(symbols, Qt::Key_Return);
        }
        return progression;
    }
    if (tool == QLatin1String("funnel")) {
        w.action("actRuleFunnel")->trigger();
        return w.control(QStringLiteral("ruleFunnelDialog"));
    }
    if (tool == QLatin1String("shape")) {
        w.action("actNameShape")->trigger();
        typeInto(w.control<QLineEdit>(QStringLiteral("shapeEdit")), QStringLiteral("x 3 1 0 1 3"));
        return w.control(QStringLiteral("nameShapeDialog"));
    }
    if (tool == QLatin1String("symbol")) {
        w.action("actChordSymbol")->trigger();
        auto* dialog = w.control(QStringLiteral("chordSymbolDialog"));
        dialog->findChild<QComboBox*>()->lineEdit()->insert(QStringLiteral("F#m7b5/Q"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return dialog;
    }
    w.action(tool)->trigger();
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

} // namespace

class ToolWindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void toolFitsTheScreen_data();
    void toolFitsTheScreen();
};

void ToolWindowFitTest::toolFitsTheScreen_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("whole"); // a drawing that must show whole or scroll
    QTest::newRow("progression, twelve chords") << "progression"
                                                << "";
    QTest::newRow("progression, a song") << "song"
                                         << "";
    QTest::newRow("rule funnel") << "funnel"
                                 << "funnelChart";
    QTest::newRow("name a shape, with reasons") << "shape"
                                                << "";
    QTest::newRow("chord symbol, a two-line error") << "symbol"
                                                    << "";
    QTest::newRow("keyboard shortcuts") << "actShortcuts"
                                        << "";
    QTest::newRow("about") << "actAbout"
                           << "";
}

void ToolWindowFitTest::toolFitsTheScreen()
{
    QFETCH(QString, tool);
    QFETCH(QString, whole);
    const auto w = WindowDriver::shown(dataDir());
    QWidget* window = openTool(*w, tool);
    QVERIFY(window && window != w->window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();
    const auto where = [](const QWidget* widget, const QRect& rect) {
        return QStringLiteral("%1 %2,%3 %4x%5")
            .arg(widget->objectName().isEmpty()
                     ? QString::fromLatin1(widget->metaObject()->className())
                     : widget->objectName())
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height());
    };
    QVERIFY2(area.contains(window->frameGeometry()),
             qPrintable(where(window, window->frameGeometry())));
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || insideScrolledView(child))
            continue;
        QVERIFY2(area.contains(onScreen(child)), qPrintable(where(child, onScreen(child))));
        if (const auto* label = qobject_cast<const QLabel*>(child))
            QVERIFY2(label->height() >= neededHeight(label),
                     qPrintable(where(child, onScreen(child)) +
                                QStringLiteral(" needs %1").arg(neededHeight(label))));
    }
    // A drawing shows whole, or scrolls.
    if (!whole.isEmpty()) {
        const QWidget* drawing = window->findChild<QWidget*>(whole);
        QVERIFY2(drawing->height() >= drawing->sizeHint().height() || insideScrolledView(drawing),
                 qPrintable(where(drawing, onScreen(drawing))));
    }
    for (const QScrollArea* scroll : window->findChildren<QScrollArea*>())
        if (scroll->verticalScrollBar()->isVisible())
            QVERIFY2(window->frameGeometry().height() >= area.height() * 9 / 10,
                     qPrintable(where(window, window->frameGeometry())));
}

QTEST_MAIN(ToolWindowFitTest)
#include "toolwindowfit_test.moc"
