// The window on screens of several sizes and scale factors (CTest runs this
// once per screen): it always fits the screen, and a caption that cannot show
// whole there is shortened with the whole caption as its tooltip.

#include "windowdriver.h"

#include <QGroupBox>
#include <QScreen>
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

QString caption(const QWidget* widget)
{
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    return qobject_cast<const QAbstractButton*>(widget)->text();
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheScreen();
    void captionsShowWholeOrShortenedWithTooltip();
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
    for (const char* name : {"cmdFind", "lstFound", "lstChord", "lstKey", "picFretboard"}) {
        const QWidget* control = w->control(name);
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(area.contains(onScreen), name);
    }
}

void ScreenFitTest::captionsShowWholeOrShortenedWithTooltip()
{
    const auto w = WindowDriver::shown(FixtureDir);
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
            // One letter cannot be shortened; its tooltip says what it is.
            QVERIFY2(showsWhole(control) || (shown.size() == 1 && !control->toolTip().isEmpty()),
                     qPrintable(shown));
            continue;
        }
        ++shortened;
        QVERIFY2(control->toolTip().startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(control->toolTip().size() >= shown.size());
        QVERIFY2(!control->accessibleName().endsWith(Ellipsis), qPrintable(shown));
    }
    // Captions are shortened only when the window could not grow any more.
    if (shortened > 0)
        QVERIFY2(w->window->width() > area.width() * 9 / 10 ||
                     w->window->height() > area.height() * 8 / 10,
                 qPrintable(QString::number(w->window->layoutScale())));
}

QTEST_MAIN(ScreenFitTest)
#include "screenfit_test.moc"
