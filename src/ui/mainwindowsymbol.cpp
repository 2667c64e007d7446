// Edit > Chord symbol…: a typed symbol sets the key, the chord, the tones
// and the bass, as tavrin-find's --symbol does. Edit > Note names: how the
// dialog and songs read H and B, as --note-names.

#include "ui/mainwindow.h"

#include "symbol/symbolchord.h"
#include "ui/chordlistmodel.h"
#include "ui/menubuilding.h"
#include "ui/symboldialog.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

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

// Selecting the chord ticks its tones; the symbol's own tones, essential
// tones and bass then replace them. The changes end in one settingsChanged.
void MainWindow::applySymbol(const ChordSymbol& symbol)
{
    const SymbolChord chord = matchSymbol(symbol, m_tables.chords);
    m_keyList->setCurrentRow(chord.key);
    if (chord.chord) {
        m_chordList->setCurrentIndex(m_chordModel->index(static_cast<int>(*chord.chord)));
    } else {
        m_chordList->selectionModel()->clear();
    }
    for (std::size_t i = 0; i < m_tones.size(); ++i) {
        m_tones[i]->setChecked(chord.tones[i]);
        toneBoxClicked(static_cast<int>(i));
        m_essential[i]->setChecked(chord.essential[i]);
    }
    QRadioButton* bass = chord.bassTone == AnyTone
                             ? m_bass.back()
                             : m_bass[static_cast<std::size_t>(chord.bassTone)];
    bass->setChecked(true);
    settingsChanged();
}

} // namespace tavrin
