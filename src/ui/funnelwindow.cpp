/*
 * Draws the rule funnel as labelled horizontal bars and wraps it in a scrollable dialog with a
 * total line above. Bar indexes run over the rules in AllRules order, then one pass bar. barLabel
 * and barCount map an index to its text and count, and both the painting and the screen-reader
 * description walk these same indexes. FunnelWindow::setFunnel updates both the chart and the
 * caption.
 */
#include "ui/funnelwindow.h"

#include "ui/screenroom.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// Index RuleCount is the pass bar, one past the last rule.
constexpr int BarCount = RuleCount + 1; // every rule, then pass
constexpr int RowHeight = 22;
constexpr int Margin = 8;
constexpr int LabelWidth = 170;
constexpr int CountWidth = 90;
constexpr int BarWidth = 300;

QString barLabel(int bar)
{
    if (bar == RuleCount)
        return QObject::tr("pass");
    const std::string_view label = ruleLabel(AllRules[static_cast<std::size_t>(bar)]);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

std::int64_t barCount(const Funnel& funnel, int bar)
{
    return bar == RuleCount ? funnel.pass : funnel.rejected[static_cast<std::size_t>(bar)];
}

// Counts use the user's locale grouping, so 12345 may read as 12,345.
QString countText(std::int64_t count) { return QLocale().toString(qlonglong{count}); }

} // namespace

FunnelChart::FunnelChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("funnelChart"));
    setAccessibleName(tr("Rule funnel chart"));
    setFocusPolicy(Qt::TabFocus);
    // Sets the description at once, so a screen reader finds one even before any funnel arrives.
    setFunnel({});
}

void FunnelChart::setFunnel(const Funnel& funnel)
{
    m_funnel = funnel;
    QStringList words;
    for (int bar = 0; bar < BarCount; ++bar)
        words << tr("%1: %2").arg(barLabel(bar), countText(barCount(funnel, bar)));
    setAccessibleDescription(words.join(QStringLiteral(", ")));
    update();
}

QSize FunnelChart::sizeHint() const
{
    // Example: the width is 170 + 300 + 90 + 2 × 8 = 576, and the height is (RuleCount + 1) × 22 +
    // 16.
    return {LabelWidth + BarWidth + CountWidth + 2 * Margin, BarCount * RowHeight + 2 * Margin};
}

// Bars share one linear scale, so the longest is the rule that removed most.
void FunnelChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // Starting at 1 keeps the division below from dividing by zero when every count is zero.
    std::int64_t most = 1;
    for (int bar = 0; bar < BarCount; ++bar)
        most = std::max(most, barCount(m_funnel, bar));
    // Bars get at least 10 pixels of room, even when the widget is narrower than its labels and
    // counts.
    const int barSpace = std::max(10, width() - LabelWidth - CountWidth - 2 * Margin);
    for (int bar = 0; bar < BarCount; ++bar) {
        const int top = Margin + bar * RowHeight;
        const std::int64_t count = barCount(m_funnel, bar);
        const QRect labelBox(Margin, top, LabelWidth - Margin, RowHeight);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, barLabel(bar));
        // Example: with most = 1000, count = 250 and barSpace = 300, the bar is 75 pixels long.
        const auto length =
            static_cast<int>(static_cast<double>(count) / static_cast<double>(most) * barSpace);
        // A nonzero count always shows at least one pixel, while a zero count draws no bar at all.
        const QRect barBox(Margin + LabelWidth, top + 3, std::max(length, count > 0 ? 1 : 0),
                           RowHeight - 6);
        painter.fillRect(barBox, bar == RuleCount ? QColor(40, 150, 60) : QColor(200, 60, 40));
        // The count follows 6 pixels after the bar's end, so it moves with the bar's length.
        const QRect countBox(barBox.right() + 6, top, CountWidth, RowHeight);
        painter.drawText(countBox, Qt::AlignLeft | Qt::AlignVCenter, countText(count));
    }
}

FunnelWindow::FunnelWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ruleFunnelDialog"));
    setWindowTitle(tr("Rule funnel"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("funnelTotalLabel"));
    m_total->setWordWrap(true);
    layout->addWidget(m_total);
    m_chart = new FunnelChart(this);
    // Every bar stays readable: on a short screen the chart scrolls.
    m_chart->setMinimumSize(m_chart->sizeHint());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrFunnel"));
    scroll->setAccessibleName(tr("Rule funnel"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_chart);
    layout->addWidget(scroll, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setAccessibleName(tr("Close"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // As tall as the whole chart, where the screen has room.
    const QSize wanted = layout->sizeHint() - scroll->sizeHint() + m_chart->sizeHint();
    // Adds the vertical scroll bar's width, so that when a short screen makes the chart scroll the
    // bar takes no width from the chart.
    resizeWithinScreen(*this, wanted + QSize(scroll->verticalScrollBar()->sizeHint().width(), 0));
}

void FunnelWindow::setFunnel(const Funnel& funnel)
{
    m_chart->setFunnel(funnel);
    // funnel.total() is the count every bar is a part of, so the bars add up to it.
    m_total->setText(tr("Of %1 combinations in every window, the first rule to reject each, "
                        "and those that pass:")
                         .arg(countText(funnel.total())));
    m_total->setAccessibleName(m_total->text());
}

} // namespace tavrin
