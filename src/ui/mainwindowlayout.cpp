// Placing the window's controls from their twips, at a scale that fits both
// the captions and the screen, and the keyboard's way through them.

#include "ui/mainwindow.h"

#include "session/searching.h"
#include "session/tables.h"
#include "ui/captionfit.h"
#include "ui/controlspanel.h"
#include "ui/screenroom.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// Pixels kept free right of a wrapped caption, for rounding in the style.
constexpr int WrapSlack = 2;
constexpr double ScaleStep = 0.05;
constexpr double LargestScale = 3.0;

QString trText(std::string_view text) { return MainWindow::tr(text.data()); }

bool takesTabFocus(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && widget.isEnabled() && widget.isVisible();
}

// Option buttons that exclude each other: a button group, or else the
// auto-exclusive buttons of one frame.
QList<QAbstractButton*> optionGroup(QRadioButton& button)
{
    if (button.group())
        return button.group()->buttons();
    QList<QAbstractButton*> siblings;
    for (QRadioButton* other :
         button.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive())
            siblings << other;
    return siblings;
}

// A check box or option button in a frame may take the free room right of
// and below it, up to the next control or the frame's edge, for a caption
// that needs more than its place.
void growIntoFreeRoom(QWidget& widget, const QWidget& client)
{
    auto* button = qobject_cast<QAbstractButton*>(&widget);
    QWidget* frame = widget.parentWidget();
    if (!button || qobject_cast<QPushButton*>(button) || !frame || frame == &client)
        return;
    button->setGeometry(button->geometry().united(freeRoomInFrame(*button)));
}

} // namespace

void MainWindow::layOut(double scale)
{
    const double pixelsPerTwip = scale / TwipsPerPixel;
    const auto pixels = [pixelsPerTwip](int twips) {
        return static_cast<int>(std::lround(twips * pixelsPerTwip));
    };
    // Edges are rounded rather than sizes, so rows stay evenly spaced.
    for (const auto& [widget, t] : m_placements)
        widget->setGeometry(
            QRect(QPoint(pixels(t.left()), pixels(t.top())),
                  QPoint(pixels(t.left() + t.width()) - 1, pixels(t.top() + t.height()) - 1)));
    for (const auto& [box, caption] : m_controls->wrappedCaptions()) {
        box->setText(caption);
        const int indicator =
            box->sizeHint().width() - box->fontMetrics().horizontalAdvance(caption);
        box->setText(
            wrapCaption(caption, box->fontMetrics(), box->width() - indicator - WrapSlack));
    }
    m_client->setFixedSize(pixels(ClientWidth), pixels(ClientHeight));
    // The menu bar sits above the layout, which keeps its proportions.
    setFixedSize(m_client->width(), m_client->height() + menuBar()->sizeHint().height());
}

// Each melody-string button has room for any name a tuning can give its
// string, so that choosing a tuning never changes the layout.
bool MainWindow::captionsFit() const
{
    const QStringList statusTexts{trText(NarrowSearchText), thinkingText(), staleText(),
                                  QString::fromStdString(foundText(MaxVoicings))};
    QStringList stringNames;
    for (const std::string& name : openStringNames())
        stringNames << QString::fromStdString(name);
    const auto laterTexts = [&](QWidget* widget) {
        if (widget == m_found)
            return statusTexts;
        return m_controls->melodyStringOf(widget) >= 1 ? stringNames : QStringList{};
    };
    return std::all_of(m_placements.cbegin(), m_placements.cend(), [&](const auto& placed) {
        return captionFits(*placed.first, laterTexts(placed.first));
    });
}

// The window with its title bar and frame must fit the screen's free area.
// Before it is shown the frame is not known, so the style's guess stands in.
double MainWindow::largestScreenScale() const
{
    const QRect area = screen()->availableGeometry();
    const int border = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const double width = area.width() - border;
    const double height = area.height() - border - titleBar - menuBar()->sizeHint().height();
    const double pixelsPerTwip = std::min(width / ClientWidth, height / ClientHeight);
    return pixelsPerTwip * TwipsPerPixel;
}

// The twips were chosen for a smaller font than today's desktops use: the
// whole layout grows in even steps until every caption shows whole, but never
// beyond the screen. Where the screen is too small for that, captions that do
// not fit are shortened, with the whole caption as their tooltip.
void MainWindow::fitLayout()
{
    const double largest = std::min(largestScreenScale(), LargestScale);
    for (m_scale = 1.0; m_scale <= largest; m_scale += ScaleStep) {
        layOut(m_scale);
        if (captionsFit())
            return;
    }
    m_scale = largest;
    layOut(m_scale);
    for (const auto& [widget, twips] : m_placements) {
        if (!captionFits(*widget))
            growIntoFreeRoom(*widget, *m_client);
        elideCaption(*widget);
    }
}

// Centred on the whole screen, then moved clear of any panel that would
// cover part of it.
void MainWindow::centreOnScreen()
{
    const QRect screenArea = screen()->geometry();
    const QRect free = screen()->availableGeometry();
    const int left = screenArea.x() + screenArea.width() / 2 - width() / 2;
    const int top = screenArea.y() + screenArea.height() / 2 - height() / 2;
    move(std::clamp(left, free.left(), std::max(free.left(), free.right() + 1 - width())),
         std::clamp(top, free.top(), std::max(free.top(), free.bottom() + 1 - height())));
}

// Tab enters a group of option buttons at its selected button and leaves the
// group with the next Tab, as in every native dialog, so that a Space there
// never changes a setting by surprise.
bool MainWindow::focusNextPrevChild(bool next)
{
    QWidget* current = focusWidget();
    if (!current)
        return QMainWindow::focusNextPrevChild(next);
    auto* currentOption = qobject_cast<QRadioButton*>(current);
    const QList<QAbstractButton*> currentGroup =
        currentOption ? optionGroup(*currentOption) : QList<QAbstractButton*>{};
    QWidget* candidate = current;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate == current)
            return false;
    } while (!takesTabFocus(*candidate) || candidate->window() != this ||
             currentGroup.contains(qobject_cast<QAbstractButton*>(candidate)));
    if (auto* option = qobject_cast<QRadioButton*>(candidate)) {
        for (QAbstractButton* member : optionGroup(*option))
            if (member->isChecked() && takesTabFocus(*member))
                candidate = member;
    }
    candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace tavrin
