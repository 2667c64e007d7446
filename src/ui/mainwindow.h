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
class QActionGroup;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QShortcut;
class QTimer;

namespace tavrin {

class ChordListModel;
struct RuleRow;
class FoundListModel;
class FoundListView;
class FretboardView;
class FunnelWindow;
class ProgressionWindow;
class ShapeTool;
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
// It owns the tables for the whole run.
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
    // Shows `choices`' key, chord, tones and their essential, melody and bass
    // choices in the controls; the other controls keep theirs. Each control
    // changed is a change of the settings, as a click would be.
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
    void setDesktop(Desktop& desktop) { m_desktop = &desktop; }

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum class SearchStart { ByUser, Live };

    // What the count label shows while a search runs, and once the settings
    // have changed since the search it shows the answer to.
    static QString thinkingText() { return tr("Thinking..."); }
    static QString staleText() { return tr("Press Find! to update"); }

    // Building the controls; where each sits is in the control table.
    QLabel* createLabel(const char* name, const QString& text);
    QGroupBox* createFrame(const char* name, const QString& title);
    QRadioButton* createOption(QWidget* frame, const QString& name, const QString& text);
    void createLists();
    void createToneColumns();
    void createNoteColumn(const char* frameName, const char* buttonName,
                          std::array<QRadioButton*, 13>& buttons, QButtonGroup*& group);
    void createOptionFrames();
    void createMelodyStringFrame();
    void createIntervalFrame();
    void watchSettings();
    void onSettingsChange(QObject* context, const std::function<void()>& changed);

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

    // Export, print and copy of the found voicings (mainwindowexport.cpp).
    void addExportItems(QMenu* file);
    void createEditMenu();
    void foundListReset();
    std::vector<int> selectedFoundRows() const;
    std::vector<int> sheetRows() const;
    // The title of the chord the found list answers.
    const std::string& foundTitle() const { return m_session.lastSearch()->title; }
    VoicingView exportView() const;
    ChordBoxInput chordBoxFor(int row) const;
    SheetInput sheetFor(const std::vector<int>& rows, Paper paper) const;
    QString dialogFolder() const;
    SaveChoice askExportFile(SaveRequest request);
    void saveExport(const QString& fileName, const std::function<std::string()>& bytes);
    void exportDiagram();
    void exportSheet();
    void print();
    void copyVoicings();

    // Songs in and out as ChordPro (mainwindowsong.cpp).
    void addSongItems(QMenu* file);
    void addCopyAsChordProItem(QMenu* edit);
    void updateCopyAsChordPro();
    void songChanged();
    void openSong();
    void exportSong();
    void copyAsChordPro();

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

    void chordSelected(int row);
    void toneBoxClicked(int tone);
    void settingsChanged();
    void react(SettingsReaction reaction);
    void markStale();
    void setStatus(const QString& text);
    void find() { search(SearchStart::ByUser); }
    void search(SearchStart start);
    std::optional<std::size_t> chosenChord() const;
    void foundSelected(int row);

    // Guitar menu, Order and Dot labels, Sound menu (mainwindowguitar.cpp).
    void createGuitarMenu();
    void addTuningItems(QMenu* guitar);
    void tickTuningItem();
    void showMoreTunings();
    void addCapoItems(QMenu* guitar);
    void addUnisonItem(QMenu* guitar);
    void updateGuitarChoices();
    void updateMutingChoice();
    void addOrderAndLabelItems(QMenu* view);
    void createSoundMenu();
    void chooseTuning(std::size_t index);
    void chooseCapo(int capo);
    void guitarChanged(SettingsReaction reaction);
    void updateTitle();
    void updateStringCaptions();
    void redrawBoard();
    const FretGeometry& fitBoard(const BoardStyle& style);
    void playCurrent();
    void updatePlayAvailability();
    void reportSoundFailure(const QString& message);

    // Naming a shape on the board, and the rule funnel (mainwindowshape.cpp).
    void enterShapeMode();
    QPoint shapeToolPlace() const;
    void leaveShapeMode();
    void boardClicked(QPointF board);
    void setShape(const Voicing& shape);
    BoardStyle shapeBoardStyle() const;
    ShownOrder shownOrder() const;
    void showRuleFunnel();
    void afterFind();

    Tables m_tables;
    WindowServices m_services;
    RememberedChoices m_remembered;
    const MenuPreferences& m_menuPreferences = m_remembered.choices();
    Session m_session;
    FretGeometry m_board;
    std::vector<std::pair<QWidget*, QRect>> m_placements;
    std::vector<std::pair<QCheckBox*, QString>> m_wrappedCaptions;
    double m_scale = 1.0;
    bool m_boardDrawn = false;
    QTimer* m_liveSearch = nullptr;

    QWidget* m_client = nullptr;
    FretboardView* m_fretboard = nullptr;
    QListWidget* m_keyList = nullptr;
    QListView* m_chordList = nullptr;
    ChordListModel* m_chordModel = nullptr;
    std::array<QCheckBox*, 12> m_tones{};
    std::array<QCheckBox*, 12> m_essential{};
    std::array<QRadioButton*, 13> m_melody{};
    std::array<QRadioButton*, 13> m_bass{};
    QButtonGroup* m_melodyGroup = nullptr;
    QButtonGroup* m_bassGroup = nullptr;
    QRadioButton* m_max4 = nullptr;
    QRadioButton* m_doublingOff = nullptr;
    QButtonGroup* m_stringGroup = nullptr;
    QRadioButton* m_standardMuting = nullptr;
    QRadioButton* m_anyMuting = nullptr;
    // The player's muting choice, kept while a string count without a
    // standard set shows Any pattern.
    bool m_standardMutingChosen = true;
    // While choices are shown, the controls' own rules stay quiet.
    bool m_showingChoices = false;
    std::vector<std::pair<const RuleRow*, QCheckBox*>> m_intervalFilters;
    QPushButton* m_find = nullptr;
    QLabel* m_found = nullptr;
    FoundListView* m_foundList = nullptr;
    FoundListModel* m_foundModel = nullptr;
    QAction* m_liveResultsAction = nullptr;

    QActionGroup* m_tuningItems = nullptr;
    QAction* m_unisonsAction = nullptr;
    // True while a search selects its first line, which plays nothing.
    bool m_selectingFirst = false;
    QString m_titleNote;
    QAction* m_playAction = nullptr;

    Desktop* m_desktop = &systemDesktop();
    QList<QAction*> m_exportItems;           // disabled while nothing is found
    QAction* m_exportSongAction = nullptr;   // enabled while a song is open
    QAction* m_copyChordProAction = nullptr; // enabled while lines are selected

    // While the board is a shape to name, the tool window is open.
    bool m_shapeMode = false;
    Voicing m_shape;
    ShapeTool* m_shapeTool = nullptr;
    QShortcut* m_leaveShape = nullptr;
    FunnelWindow* m_funnelWindow = nullptr;
    SymbolDialog* m_symbolDialog = nullptr;
    ProgressionWindow* m_progressionWindow = nullptr;
};

} // namespace tavrin
