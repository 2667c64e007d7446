#pragma once

#include "session/playingstyle.h"
#include "session/progressions.h"
#include "session/searching.h"
#include "session/songs.h"
#include "session/sounds.h"
#include "session/tables.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTimer;

namespace tavrin {

class Desktop;
class Notifier;
class PathView;
class SoundOutput;

// What the progression window reads from the main window each time it
// finds, draws, plays or saves.
struct ProgressionSources {
    std::function<SearchSettings()> settings; // the controls on the menus' guitar
    std::function<PathBoxStyle()> boxStyle;
    std::function<Strum()> strum;
    std::function<bool()> liveResults;
    std::function<Desktop&()> desktop;
    std::function<NoteNames()> noteNames; // how a song's chords are read; none: Automatic
    // Where the export dialog opens, and the writer that makes a written
    // file's folder the next one (or says why it could not write).
    std::function<QString()> exportFolder;
    std::function<void(const QString&, const std::function<std::string()>&)> saveExport;
    // The style and ease weight (hundredths) to start with, and where a
    // choice of them is remembered.
    PlayingStyle style = PlayingStyle::Strummed;
    int easeWeight = StrummedEaseWeight;
    std::function<void(PlayingStyle, int)> rememberStyle;
    // Guitar > Capo, where a typed progression's suggested capo goes.
    std::function<void(int)> chooseCapo;
};

// Tools > Progression…: the smoothest path through typed chord symbols as a
// row of chord boxes; a box lists its voicings, cheapest path first, and the
// one chosen is pinned in the symbols. File > Open song… shows a song here:
// its changes, one voicing per chord name, on the song's capo.
class ProgressionWindow : public QDialog {
    Q_OBJECT

public:
    ProgressionWindow(const Tables& tables, ProgressionSources sources, SoundOutput& sound,
                      Notifier& notifier, QWidget* parent = nullptr);

    // Finds the path of the symbols typed, with the main window's settings,
    // or chooses the open song's voicings again.
    void find();
    // Reads and chooses the ChordPro song in `fileName` and shows it; a song
    // that cannot be read or chosen is a message, and the path still shown
    // is stale.
    bool openSong(const QString& fileName);
    // The open song with its voicings chosen, if there is one.
    const OpenedSong* song() const;
    // The main window's settings may have changed: once they would change the
    // path, a shown path is found again or marked stale.
    void settingsChanged();
    bool isStale() const { return m_stale; }
    // Edit > Transpose Up and Down: the song, or the typed symbols, moved
    // `semitones`, names and pins with them.
    void transpose(int semitones);
    // Tools > Suggest capo…: the capos compared in a list; the one chosen
    // becomes the song's {capo}, or a typed progression's Guitar > Capo.
    void suggestCapo();
    // Whether there are chords to transpose or play at another capo.
    bool hasChords() const;
    const FoundProgression& found() const { return m_found; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // A song was opened, chosen again or left for typed symbols.
    void songChanged();

private:
    QWidget* createSymbolRow();
    void createMenuBar();
    void applyCapo(const std::vector<CapoTried>& capos, int row);
    void showWarnings(const std::vector<std::string>& warnings);
    QWidget* createButtonRow();
    QWidget* createStyleRow();
    void chooseStyle(int index);
    void chooseEaseWeight(double weight);
    void styleChanged();
    // The main window's settings under the style: the guitar and, for Voice
    // leading, the search options.
    SearchSettings styledBase() const;
    SearchSettings currentBase() const;
    void checkSettings();
    void showSong();
    void chooseSongAgain();
    void leaveSong();
    void skipUnknownChords();
    void showSongNote();
    void showMessage(const QString& text, bool error);
    void showPath();
    void setTabOrderAfterBoxes();
    void openChord(int chord);
    void pinChosen(QListWidgetItem* item);
    void updatePlayAvailability();
    void play();
    void playOrStop();
    void stopPlaying();
    void exportPath();

    const Tables& m_tables;
    NoteNames noteNames() const;

    ProgressionSources m_sources;
    SoundOutput& m_sound;
    Notifier& m_notifier;
    FoundProgression m_found;
    std::optional<OpenedSong> m_song; // while the symbols are the song's
    SearchSettings m_foundWith;
    PlayingStyle m_style = PlayingStyle::Strummed;
    int m_easeWeight = StrummedEaseWeight;
    int m_foundWeight = 0;
    QComboBox* m_styleBox = nullptr;
    QDoubleSpinBox* m_weightBox = nullptr;
    bool m_stale = false;
    std::optional<int> m_openChord;
    bool m_playing = false; // the sound playing is this window's path
    QTimer* m_settingsCheck = nullptr;

    QLineEdit* m_symbols = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_skipUnknown = nullptr;    // offered when a song's chords are unknown
    std::optional<OpenedSong> m_refusedSong; // the song it would open
    QLabel* m_songLabel = nullptr;
    PathView* m_path = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_rankedTitle = nullptr;
    QListWidget* m_ranked = nullptr;
    QPushButton* m_play = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_findPath = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace tavrin
