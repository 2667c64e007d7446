#pragma once

#include "board/fretboard.h"
#include "data/tables.h"
#include "search/settings.h"
#include "ui/notifier.h"

#include <QWidget>

#include <array>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListView;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tavrin {

class ChordListModel;
class FoundListModel;
class FretboardView;

// The program's one window: the fretboard across the top, below it one column
// per choice (key, chord, tones, essential tones, melody and bass note), the
// option groups, the interval filters and the found list. It owns the tables
// for the whole run.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Positions and sizes below are in twips; at scale 1 a pixel is 15 twips.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int ClientWidth = 11520;
    static constexpr int ClientHeight = 6000;
    static constexpr int PictureWidth = 11295;
    static constexpr int PictureHeight = 1695;

    MainWindow(Tables tables, Notifier& notifier, QWidget* parent = nullptr);

    // What a search started now would read from the controls.
    SearchSettings searchSettings() const;
    // How much the layout was enlarged so that every caption shows whole.
    double layoutScale() const { return m_scale; }
    const FretGeometry& boardGeometry() const { return m_board; }
    const FretboardView& fretboard() const { return *m_fretboard; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Placement {
        QWidget* widget;
        QRect twips;
    };

    static QString trText(std::string_view text);
    QWidget* place(QWidget* widget, int left, int top, int width, int height);
    QLabel* createLabel(const char* name, const QString& text, QRect twips);
    QGroupBox* createFrame(const char* name, const QString& title, QRect twips);
    QGroupBox* createToneColumn();
    QGroupBox* createEssentialColumn();
    QGroupBox* createNoteColumn(const char* frameName, const char* buttonName, int left,
                                std::array<QRadioButton*, 13>& buttons, QButtonGroup*& group);
    QRadioButton* createOption(QGroupBox* frame, const char* name, const QString& text,
                               QRect twips);
    void createOptionFrames();
    void createMelodyStringFrame();
    void createIntervalFrame();
    void createLists();
    void setFocusOrder();

    void layOut(double scale);
    bool captionsFit() const;
    void fitLayout();
    void centreOnScreen();

    void chordSelected(int row);
    void toneBoxClicked(int tone);
    void find();
    void foundSelected(int row);

    Tables m_tables;
    Notifier& m_notifier;
    FretGeometry m_board;
    std::vector<Placement> m_placements;
    std::vector<std::pair<QCheckBox*, QString>> m_wrappedCaptions;
    double m_scale = 1.0;
    bool m_boardDrawn = false;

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
    QRadioButton* m_max5 = nullptr;
    QRadioButton* m_doublingOn = nullptr;
    QRadioButton* m_doublingOff = nullptr;
    std::array<QRadioButton*, 5> m_melodyString{};
    QButtonGroup* m_stringGroup = nullptr;
    QRadioButton* m_mpStandard = nullptr;
    QRadioButton* m_mpAny = nullptr;
    QCheckBox* m_noMin2Top = nullptr;
    QCheckBox* m_noRtMaj7 = nullptr;
    QCheckBox* m_noMaj3Augm9 = nullptr;
    QCheckBox* m_no713 = nullptr;
    QPushButton* m_find = nullptr;
    QLabel* m_found = nullptr;
    QListView* m_foundList = nullptr;
    FoundListModel* m_foundModel = nullptr;
};

} // namespace tavrin
