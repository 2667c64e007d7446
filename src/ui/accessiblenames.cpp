#include "ui/accessiblenames.h"

#include "session/searching.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QWidget>

namespace tavrin {

namespace {

QString tr(const char* text) { return QWidget::tr(text); }

void name(QWidget& client, const QString& objectName, const QString& spoken, bool tooltip)
{
    auto* widget = client.findChild<QWidget*>(objectName);
    if (!widget)
        qFatal("no control named %s to name", qPrintable(objectName));
    widget->setAccessibleName(spoken);
    if (tooltip)
        widget->setToolTip(spoken);
}

// The essential, melody and bass columns have no captions: each row is
// named after the tone caption on its left.
void nameToneRows(QWidget& client)
{
    for (std::size_t i = 0; i <= ToneCaptions.size(); ++i) {
        const bool any = i == ToneCaptions.size();
        const QString tone = any ? tr("any") : tr(ToneCaptions[i].data());
        if (!any)
            name(client, QStringLiteral("essential_%1").arg(i), tr("Essential: %1").arg(tone),
                 true);
        name(client, QStringLiteral("melodyNote_%1").arg(i), tr("Melody note: %1").arg(tone), true);
        name(client, QStringLiteral("bass_%1").arg(i), tr("Bass: %1").arg(tone), true);
    }
}

// The strings themselves are named with their captions, which follow the
// tuning.
void nameAnyMelodyString(QWidget& client)
{
    name(client, QStringLiteral("melodyString_0"), tr("Melody string: any"), true);
}

} // namespace

void nameForScreenReaders(QWidget& client)
{
    name(client, QStringLiteral("keyList"), tr("Root"), false);
    name(client, QStringLiteral("chordList"), tr("Chord"), false);
    name(client, QStringLiteral("foundList"), tr("Voicings"), false);
    name(client, QStringLiteral("toneFrame"), tr("Tones"), false);
    name(client, QStringLiteral("essentialFrame"), tr("Essential tones"), false);
    name(client, QStringLiteral("melodyNoteFrame"), tr("Melody note"), false);
    name(client, QStringLiteral("bassFrame"), tr("Bass"), false);
    // Captioned frames and buttons are named by their captions, whole even
    // where a small screen shortens them.
    for (QGroupBox* frame : client.findChildren<QGroupBox*>())
        if (!frame->title().isEmpty())
            frame->setAccessibleName(frame->title());
    for (QAbstractButton* button : client.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            button->setAccessibleName(button->text());
    nameToneRows(client);
    nameAnyMelodyString(client);
}

} // namespace tavrin
