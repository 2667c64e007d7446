// Edit > Chord symbol…: a typed symbol sets the key, the chord, the tones
// and the bass, as tavrin-find's --symbol does. Edit > Note names: how the
// dialog and songs read H and B, as --note-names.

#include "ui/mainwindow.h"

#include "ui/menubuilding.h"
#include "ui/symboldialog.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace tavrin {

void MainWindow::addChordSymbolItem(QMenu* edit)
{
    m_symbolDialog = new SymbolDialog(this);
    m_symbolDialog->setNoteNames(m_menuPreferences.noteNames);
    connect(m_symbolDialog, &SymbolDialog::symbolRead, this, &MainWindow::applySymbol);
    QAction* item =
        addMenuItem(edit, "actChordSymbol", tr("Chord &symbol…"), QKeySequence(tr("Ctrl+L")));
    connect(item, &QAction::triggered, m_symbolDialog, &SymbolDialog::ask);
}

void MainWindow::addNoteNamesMenu(QMenu* edit)
{
    QMenu* names = addNamedMenu(*edit, "menuNoteNames", tr("&Note names"));
    auto* group = new QActionGroup(names);
    const std::pair<const char*, QString> items[] = {
        {"actNoteNamesEnglish", tr("&English (B, Bb)")},
        {"actNoteNamesGerman", tr("&German (H, B)")},
        {"actNoteNamesAutomatic", tr("&Automatic (German when H is written)")}};
    const NoteNames values[] = {NoteNames::English, NoteNames::German, NoteNames::Automatic};
    for (std::size_t i = 0; i < std::size(items); ++i) {
        const NoteNames value = values[i];
        QAction* item = addMenuItem(names, items[i].first, items[i].second);
        item->setCheckable(true);
        item->setChecked(value == m_menuPreferences.noteNames);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, value] {
            m_remembered.set(&MenuPreferences::noteNames, value);
            m_symbolDialog->setNoteNames(value);
        });
    }
}

// One core request; the controls show its answer, in one settingsChanged.
void MainWindow::applySymbol(const ChordSymbol& symbol)
{
    showChoices(pickSymbol(choices(), symbol, m_tables.chords));
    settingsChanged();
}

} // namespace tavrin
