/*
 * Shows a shape as text, the chord-table names that fit it, and the search's verdict on it.
 * showShape fills every section and stores the settings. textEdited later parses typed text
 * against those settings' instrument, so showShape must run before edits are read. A parse failure
 * shows the error and blanks the stale sections. A parse success only emits shapeTyped, and
 * ShapeMode's setShape calls showShape back with the new shape. The window's height is refitted
 * whenever its wrapped texts change.
 */
#include "ui/shapetool.h"

#include "session/shapes.h"
#include "symbol/symbolchord.h"
#include "ui/screenroom.h"

#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace tavrin {

namespace {

QString shapeText(const Voicing& shape)
{
    // trimmed drops padding that VoicingText may put around the shape.
    return QString::fromStdString(VoicingText(shape).str()).trimmed();
}

QString names(const Voicing& shape, const Tables& tables, const Instrument& instrument)
{
    QStringList lines;
    for (const ShapeName& name : nameShape(shape, tables.chords, instrument))
        lines << QString::fromStdString(nameLine(name, tables.chords));
    // An empty list of names still gives the section a sentence to read.
    if (lines.isEmpty())
        return QObject::tr("no chord of the table names this shape");
    return lines.join(u'\n');
}

QString explanation(const Voicing& shape, const SearchSettings& settings, const Tables& tables,
                    ShownOrder order)
{
    const Explanation why = explainShape(shape, settings, tables.muting, order);
    // The verdict comes first, then one line per reason.
    QStringList lines{QString::fromStdString(why.verdictText())};
    for (const std::string& reason : why.reasons)
        lines << QString::fromStdString(reason);
    return lines.join(u'\n');
}

} // namespace

ShapeTool::ShapeTool(const Tables& tables, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_tables(tables)
{
    setObjectName(QStringLiteral("nameShapeDialog"));
    setWindowTitle(tr("Name a shape"));
    setAccessibleName(windowTitle());
    setMinimumWidth(340);
    auto* form = new QFormLayout(this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("shapeEdit"));
    m_text->setAccessibleName(tr("Shape"));
    m_text->setToolTip(tr("Strings 6 to 1, x or a fret each: x 3 2 0 1 0 or x32010"));
    connect(m_text, &QLineEdit::textEdited, this, &ShapeTool::textEdited);
    form->addRow(tr("&Shape:"), m_text);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("shapeErrorLabel"));
    m_error->setAccessibleName(tr("Shape error"));
    m_error->setStyleSheet(QStringLiteral("color: #b00000"));
    m_error->setWordWrap(true);
    form->addRow(m_error);
    m_names = addSection(tr("Names:"), QStringLiteral("shapeNamesLabel"));
    m_explanation = addSection(tr("In the list:"), QStringLiteral("shapeExplanationLabel"));
}

QLabel* ShapeTool::addSection(const QString& title, const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // The accessible name drops the colon: "Names:" is read as "Names".
    label->setAccessibleName(QString(title).remove(u':'));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Reachable by Tab so that a screen reader reads it out.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    // This relies on the layout being the QFormLayout the constructor made, so sections are only
    // added after it.
    qobject_cast<QFormLayout*>(layout())->addRow(title, label);
    return label;
}

void ShapeTool::showShape(const Voicing& shape, const SearchSettings& settings, ShownOrder order)
{
    m_settings = settings;
    // Text being typed stays as typed ("x32010") while it reads as this shape.
    const ShapeParse typed =
        parseShape(m_text->text().trimmed().toStdString(), settings.instrument);
    // Typed "x32010" parses to the same shape as "x 3 2 0 1 0" and is kept. Text that does not
    // parse, or parses to another shape, is replaced by the shape's own text.
    if (!typed.shape || *typed.shape != shape)
        m_text->setText(shapeText(shape));
    // The shape shown is valid, so any earlier parse error and its spoken description are cleared.
    m_error->clear();
    m_text->setAccessibleDescription({});
    m_names->setText(names(shape, m_tables, settings.instrument));
    m_explanation->setText(explanation(shape, settings, m_tables, order));
    fitHeightToTexts(*this);
}

void ShapeTool::textEdited(const QString& text)
{
    const ShapeParse typed = parseShape(text.trimmed().toStdString(), m_settings.instrument);
    if (!typed.shape) {
        m_error->setText(QString::fromStdString(typed.error));
        // The names and verdict were the last shape's, not this text's.
        m_names->clear();
        m_explanation->clear();
        // Read out with the box, where the mistake is.
        m_text->setAccessibleDescription(m_error->text());
        fitHeightToTexts(*this);
        return;
    }
    // The error is left in place here; showShape, when called back by the mode, clears it and
    // refills the names and verdict.
    emit shapeTyped(*typed.shape);
}

QString ShapeTool::namesText() const { return m_names->text(); }
QString ShapeTool::explanationText() const { return m_explanation->text(); }
QString ShapeTool::errorText() const { return m_error->text(); }

} // namespace tavrin
