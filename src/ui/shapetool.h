#pragma once

#include "session/searching.h"
#include "session/shapes.h"
#include "session/tables.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tavrin {

// The small window beside the main one while the board is a shape to edit:
// the shape as text, which can also be typed, the chords that name it and
// why the search lists it or not.
class ShapeTool : public QDialog {
    Q_OBJECT

public:
    ShapeTool(const Tables& tables, QWidget* parent);

    // Shows `shape`, named and judged against `settings`; its line is the one
    // of the list shown in `order`.
    void showShape(const Voicing& shape, const SearchSettings& settings, ShownOrder order);

    // "Am7/C" one a line, best first.
    QString namesText() const;
    // The verdict, then one reason a line.
    QString explanationText() const;
    QString errorText() const;

signals:
    // A shape typed into the text box that reads as one.
    void shapeTyped(const Voicing& shape);

private:
    void textEdited(const QString& text);
    QLabel* addSection(const QString& title, const QString& name);

    const Tables& m_tables;
    SearchSettings m_settings;
    QLineEdit* m_text = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_names = nullptr;
    QLabel* m_explanation = nullptr;
};

} // namespace tavrin
