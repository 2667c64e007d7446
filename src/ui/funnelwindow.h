#pragma once

#include "session/shapes.h"

#include <QDialog>
#include <QWidget>

class QLabel;

namespace tavrin {

// The rule funnel as horizontal bars: one per rule in the order the rules are
// tried, each as long as the combinations that rule was the first to reject,
// then the ones that pass. A screen reader gets the counts in words.
class FunnelChart : public QWidget {
    Q_OBJECT

public:
    explicit FunnelChart(QWidget* parent = nullptr);

    void setFunnel(const Funnel& funnel);
    const Funnel& funnel() const { return m_funnel; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Funnel m_funnel;
};

// A window of its own for the chart, counted by whoever shows it.
class FunnelWindow : public QDialog {
    Q_OBJECT

public:
    explicit FunnelWindow(QWidget* parent = nullptr);

    void setFunnel(const Funnel& funnel);
    const Funnel& funnel() const { return m_chart->funnel(); }

private:
    FunnelChart* m_chart = nullptr;
    QLabel* m_total = nullptr;
};

} // namespace tavrin
