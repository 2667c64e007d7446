#pragma once

#include "session/choices.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavrin {

class ChordListModel;
class FoundListModel;
class FoundListView;
struct RuleRow;

// The window's controls below the board: the key and chord lists, the tone
// columns, the option groups, the interval filters, Find! and the found
// list. They show a Choices and are read back as one; the core decides what
// a chord picked or a tone ticked makes of them.
class ControlsPanel : public QObject {
    Q_OBJECT

public:
    ControlsPanel(QWidget& client, const ChordTable& chords, const Instrument& instrument,
                  QObject* parent);

    // What the controls show. Open strings are the Guitar menu's: not read.
    Choices choices() const;
    // Shows every setting of `choices`; each control changed is a change of
    // the settings, as a click would be.
    void showChoices(const Choices& choices);
    // Calls `changed` with `context` on any change of what a search reads:
    // the key, the chord, and each box and option.
    void onSettingsChange(QObject* context, const std::function<void()>& changed);
    // The melody strings' names, and whether standard muting can be chosen.
    void showGuitar(const Instrument& instrument, bool hasStandardMuting);

    QListWidget* keyList() const { return m_keyList; }
    QListView* chordList() const { return m_chordList; }
    QPushButton* findButton() const { return m_find; }
    QLabel* foundLabel() const { return m_found; }
    FoundListView* foundList() const { return m_foundList; }
    FoundListModel* foundModel() const { return m_foundModel; }
    // The string a melody-string button stands for; 0 for any other control.
    int melodyStringOf(QWidget* control) const;
    // Captions wrapped to their box's width once the layout is known.
    const std::vector<std::pair<QCheckBox*, QString>>& wrappedCaptions() const
    {
        return m_wrappedCaptions;
    }

private:
    QLabel* createLabel(const char* name, const QString& text);
    QGroupBox* createFrame(const char* name, const QString& title);
    void createLists(const ChordTable& chords);
    void createFoundList();
    void createToneColumns();
    void createNoteColumn(const char* frameName, const char* buttonName,
                          std::array<QRadioButton*, 13>& buttons, QButtonGroup*& group);
    void createOptionFrames();
    void createMelodyStringFrame(const Instrument& instrument);
    void createIntervalFrame();
    void showMutingChoice(bool hasStandardMuting, int strings);
    void chordSelected(int row);
    void toneBoxClicked(int tone);

    QWidget& m_client;
    const ChordTable& m_chords;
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
    QRadioButton* m_wideSpan = nullptr;
    QRadioButton* m_doublingOn = nullptr;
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
    std::vector<std::pair<QCheckBox*, QString>> m_wrappedCaptions;
    QPushButton* m_find = nullptr;
    QLabel* m_found = nullptr;
    FoundListView* m_foundList = nullptr;
    FoundListModel* m_foundModel = nullptr;
};

} // namespace tavrin
