#include "ui/captionfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <functional>

namespace tavrin {

QString wrapCaption(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(u'\n');
}

namespace {

// Cuts a word wider than `width` into pieces that fit.
QStringList splitWord(const QString& word, const QFontMetrics& metrics, int width)
{
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        if (!piece.isEmpty() && metrics.horizontalAdvance(piece + c) > width) {
            pieces << piece;
            piece.clear();
        }
        piece += c;
    }
    pieces << piece;
    return pieces;
}

} // namespace

QString wrapAnywhere(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n')) {
        QStringList words;
        for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
            words << (metrics.horizontalAdvance(word) > width ? splitWord(word, metrics, width)
                                                              : QStringList{word});
        lines << wrapCaption(words.join(u' '), metrics, width);
    }
    return lines.join(u'\n');
}

namespace {

bool wrappedTextFits(const QString& text, const QFontMetrics& metrics, QSize size)
{
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, size.width(), INT_MAX), Qt::TextWordWrap, text);
    return needed.width() <= size.width() && needed.height() <= size.height();
}

// Check boxes and option buttons: indicator, spacing and every line of text.
bool indicatorButtonFits(const QAbstractButton& button, const QStringList& otherTexts)
{
    const QFontMetrics metrics = button.fontMetrics();
    const qsizetype lines = button.text().count(u'\n') + 1;
    const int textHeight = static_cast<int>(lines) * metrics.height();
    const int chrome = button.sizeHint().width() - metrics.horizontalAdvance(button.text());
    const bool othersFit =
        std::all_of(otherTexts.cbegin(), otherTexts.cend(), [&](const QString& text) {
            return chrome + metrics.horizontalAdvance(text) <= button.width();
        });
    return othersFit && button.sizeHint().width() <= button.width() && textHeight < button.height();
}

bool pushButtonFits(const QPushButton& button)
{
    const QFontMetrics metrics = button.fontMetrics();
    const int margin = 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin);
    return metrics.horizontalAdvance(button.text()) + margin <= button.width() &&
           metrics.height() < button.height();
}

// The title sits on the frame's top edge, with a little room either side,
// and the text of the controls inside must start below it.
bool groupTitleFits(const QGroupBox& box)
{
    if (box.title().isEmpty())
        return true;
    const QFontMetrics metrics = box.fontMetrics();
    if (metrics.horizontalAdvance(box.title()) + 2 * metrics.averageCharWidth() > box.width())
        return false;
    const auto children = box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::all_of(children.cbegin(), children.cend(), [&](const QWidget* child) {
        const int textTop = child->y() + (child->height() - child->fontMetrics().height()) / 2;
        return textTop >= metrics.height();
    });
}

} // namespace

bool captionFits(const QWidget& widget, const QStringList& otherTexts)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        QStringList texts = otherTexts;
        texts << label->text();
        return std::all_of(texts.cbegin(), texts.cend(), [&](const QString& text) {
            return wrappedTextFits(text, label->fontMetrics(), label->contentsRect().size());
        });
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return pushButtonFits(*button);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return indicatorButtonFits(*button, otherTexts);
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return groupTitleFits(*box);
    return true;
}

} // namespace tavrin

namespace tavrin {

namespace {

// A caption too short to shorten ("E") stays, slightly cut by the frame.
// A control with a tooltip of its own keeps it: it already says more.
bool setElided(QWidget& widget, const QString& caption, int room,
               const std::function<void(const QString&)>& setText)
{
    QString shortened = widget.fontMetrics().elidedText(caption, Qt::ElideRight, std::max(room, 0));
    // Where not even one letter fits, "…" still shows that there is a name.
    if (shortened.isEmpty())
        shortened = QString(QChar(0x2026));
    if (shortened == caption)
        return false;
    setText(shortened);
    if (widget.toolTip().isEmpty())
        widget.setToolTip(caption);
    return true;
}

// As many lines as the button's height holds, the last one shortened when
// the caption needs more, or a word is wider than the button.
bool wrapOrElide(QAbstractButton& button, const QString& caption, int room)
{
    const QFontMetrics metrics = button.fontMetrics();
    const int fitting = std::max(1, (button.height() - 1) / metrics.height());
    const QStringList lines = wrapCaption(caption, metrics, room).split(u'\n');
    QStringList shown;
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const bool lastRoom = shown.size() + 1 == fitting && line + 1 < lines.size();
        if (lastRoom || metrics.horizontalAdvance(lines[line]) > room) {
            QString rest =
                metrics.elidedText(lines.mid(line).join(u' '), Qt::ElideRight, std::max(room, 0));
            shown << (rest.isEmpty() ? QString(QChar(0x2026)) : rest);
            button.setText(shown.join(u'\n'));
            if (button.toolTip().isEmpty())
                button.setToolTip(caption);
            return true;
        }
        shown << lines[line];
    }
    button.setText(shown.join(u'\n'));
    return false;
}

} // namespace

// Check boxes and option buttons wrap where their height has room; push
// buttons and frame titles have one line.
bool elideCaption(QWidget& widget)
{
    if (captionFits(widget))
        return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const QString caption = button->text().replace(u'\n', u' ');
        button->setText(caption);
        const int chrome =
            button->sizeHint().width() - button->fontMetrics().horizontalAdvance(caption);
        const int room = button->width() - chrome;
        if (!qobject_cast<QPushButton*>(button))
            return wrapOrElide(*button, caption, room);
        return setElided(widget, caption, room,
                         [button](const QString& text) { button->setText(text); });
    }
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        return setElided(widget, box->title(),
                         box->width() - 2 * box->fontMetrics().averageCharWidth(),
                         [box](const QString& text) { box->setTitle(text); });
    }
    return false;
}

} // namespace tavrin
