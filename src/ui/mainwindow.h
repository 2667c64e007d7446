#pragma once

#include "session/drawing.h"
#include "session/foundvoicing.h"
#include "session/session.h"
#include "session/shapes.h"
#include "ui/desktop.h"
#include "ui/notifier.h"
#include "ui/preferences.h"
#include "ui/soundoutput.h"

#include <QMainWindow>
#include <QPointF>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace tavrin {

class ControlsPanel;
class FoundExports;
class FoundListModel;
class FoundListView;
class FretboardView;
class FunnelWindow;
class ProgressionWindow;
class ShapeMode;
class SongItems;
class SoundMenu;
struct PlayedVoicing;
class SymbolDialog;
struct ChordSymbol;

// What the window reaches outside itself; tests pass their own.
struct WindowServices {
    Notifier& notifier;
    Preferences& preferences;
    SoundOutput& sound;
    QString dataDir; // shown in Help > About
};

// The program's one window: a menu bar, and below it the fretboard across the
// top and one column per choice (key, chord, tones, essential tones, melody
// and bass note), the option groups, the interval filters and the found list.
// It owns the tables for the whole run, lays out and searches, draws the
// board, and wires its parts: the controls panel, the Guitar and Sound menus,
// the exports, the song items and the shape mode.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Positions and sizes below are in twips; at scale 1 a pixel is 15 twips.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int ClientWidth = 11520;
    static constexpr int ClientHeight = 6000;

    MainWindow(Tables tables, WindowServices services, QWidget* parent = nullptr);

    // The player's choices the controls show; the guitar is the menus'.
    Choices choices() const;
    // Shows `choices` in the controls: the key, the chord, the tones with
    // their essential, melody and bass choices, and the options and filters
    // (open strings are the Guitar menu's). Each control changed is a change
    // of the settings, as a click would be.
    void showChoices(const Choices& choices);
    // What a search started now would read from the controls.
    SearchSettings searchSettings() const;
    // What the settings' tones make, against the chord picked in the list.
    ChordSpelling chordOf(const SearchSettings& settings) const;
    // How much the layout was enlarged so that every caption shows whole, or
    // shrunk so that the window fits the screen.
    double layoutScale() const { return m_scale; }
    const FretGeometry& boardGeometry() const { return m_board; }
    const FretboardView& fretboard() const { return *m_fretboard; }
    // The part below the menu bar, laid out from the twips.
    const QWidget& client() const { return *m_client; }
    MenuPreferences menuPreferences() const { return m_menuPreferences; }
    // The tuning and capo chosen in the Guitar menu.
    const Instrument& instrument() const { return m_session.instrument(); }
    // Where exports, prints and copies go: the system's dialogs and clipboard
    // unless a test sets its own.
    void setDesktop(Desktop& desktop);

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class SearchStart { ByUser, Live };

    // What the count label shows while a search runs, and once the settings
    // have changed since the search it shows the answer to.
    static QString thinkingText() { return tr("Thinking..."); }
    static QString staleText() { return tr("Press Find! to update"); }

    // Menus: one helper per menu, in the menu bar's order.
    void createMenus();
    QAction* addMenuItem(QMenu* menu, const char* name, const QString& text,
                         const QKeySequence& shortcut = {});
    void createFileMenu();
    void createViewMenu();
    void createToolsMenu();
    void createHelpMenu();
    void nameMenuBarExtension();
    void setLiveResults(bool on);
    void showShortcuts();
    void showAbout();
    void createEditMenu();

    // Edit > Chord symbol… and Edit > Note names (mainwindowsymbol.cpp).
    void addChordSymbolItem(QMenu* edit);
    void addNoteNamesMenu(QMenu* edit);
    void applySymbol(const ChordSymbol& symbol);

    // Tools > Progression… (mainwindowprogression.cpp).
    void showProgressionWindow();
    void addTransposeItems(QMenu* edit);
    void addProgressionItem(QMenu* tools);

    // Placing the controls at a scale that fits both captions and screen.
    void layOut(double scale);
    bool captionsFit() const;
    double largestScreenScale() const;
    void fitLayout();
    void centreOnScreen();

    void createParts();
    void watchSettings();
    void settingsChanged();
    void react(SettingsReaction reaction);
    void markStale();
    void setStatus(const QString& text);
    void find() { search(SearchStart::ByUser); }
    void search(SearchStart start);
    void foundSelected(int row);

    // The Guitar and Sound menus wired to the board and title, and View >
    // Order and Dot labels (mainwindowguitar.cpp).
    void createGuitarMenu();
    void addOrderAndLabelItems(QMenu* view);
    void createSoundMenu();
    void guitarChanged(SettingsReaction reaction);
    void updateTitle();
    void redrawBoard();
    const FretGeometry& fitBoard(const BoardStyle& style);
    std::optional<PlayedVoicing> playable() const;

    // The rule funnel, refreshed after each Find (mainwindowshape.cpp).
    void showRuleFunnel();
    void afterFind();

    Tables m_tables;
    WindowServices m_services;
    RememberedChoices m_remembered;
    const MenuPreferences& m_menuPreferences = m_remembered.choices();
    Session m_session;
    FretGeometry m_board;
    std::vector<std::pair<QWidget*, QRect>> m_placements;
    double m_scale = 1.0;
    bool m_boardDrawn = false;
    QTimer* m_liveSearch = nullptr;

    QWidget* m_client = nullptr;
    FretboardView* m_fretboard = nullptr;
    ControlsPanel* m_controls = nullptr;
    // The panel's controls the window wires to the rest.
    QListWidget* m_keyList = nullptr;
    QListView* m_chordList = nullptr;
    QPushButton* m_find = nullptr;
    QLabel* m_found = nullptr;
    FoundListView* m_foundList = nullptr;
    FoundListModel* m_foundModel = nullptr;
    QAction* m_liveResultsAction = nullptr;
    // True while a search selects its first line, which plays nothing.
    bool m_selectingFirst = false;

    SoundMenu* m_soundMenu = nullptr;
    FoundExports* m_exports = nullptr;
    SongItems* m_songs = nullptr;
    ShapeMode* m_shapeMode = nullptr;
    FunnelWindow* m_funnelWindow = nullptr;
    SymbolDialog* m_symbolDialog = nullptr;
    ProgressionWindow* m_progressionWindow = nullptr;
};

} // namespace tavrin
