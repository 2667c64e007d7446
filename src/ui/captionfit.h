#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;
class QWidget;

namespace tavrin {

// Breaks `text` at spaces so that no line is wider than `width` pixels where
// that can be done; a single word wider than `width` stays on its own line.
QString wrapCaption(const QString& text, const QFontMetrics& metrics, int width);

// Breaks every line of `text` so that none is wider than `width` pixels:
// at spaces where it can, inside a word that is wider than `width` itself.
QString wrapAnywhere(const QString& text, const QFontMetrics& metrics, int width);

// Whether the caption of a label, button or group box shows whole inside the
// widget's current size in its own font. `otherTexts` are further captions
// the widget will show later, such as the status of a search or the other
// names of a melody string.
bool captionFits(const QWidget& widget, const QStringList& otherTexts = {});

// Shortens a caption that does not fit its widget with "…", keeping the
// whole caption as the widget's tooltip. Returns whether it shortened it.
bool elideCaption(QWidget& widget);

} // namespace tavrin
