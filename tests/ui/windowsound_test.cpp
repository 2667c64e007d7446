// The window playing a voicing through a PulseAudio server of the test's own:
// the recording of the sink's monitor holds each string in tune.
#include "pitch.h"
#include "shared/monitorrecorder.h"
#include "shared/pulseserver.h"
#include "windowdriver.h"

#include <QSignalSpy>

using namespace tavrin;
using testing::PulseServer;

class WindowSoundTest : public QObject {
    Q_OBJECT

private slots:
    void playsTheCurrentVoicingInTune();
};

void WindowSoundTest::playsTheCurrentVoicingInTune()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);
    QTemporaryDir dir;
    testing::MonitorRecorder recorder(server, dir.filePath("monitor.raw"));
    // Waits up to 5000 ms for the recorder to capture the sink's monitor.
    QVERIFY(recorder.waitUntilRecording(5000));

    QtSoundOutput output;
    // The real output must be available, or the failure shows its reason.
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    FakeNotifier notifier;
    MemoryPreferences preferences;
    preferences.stored.strum = Strum::Block;
    const auto window = createMainWindow(TAVRIN_UI_FIXTURES, notifier, preferences, output);
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(window->findChild<QPushButton*>("findButton"), Qt::LeftButton);
    auto* list = window->findChild<QListView*>("foundList");
    // The search selects a voicing, and its displayed text is parsed back into frets.
    QVERIFY(list->currentIndex().isValid());
    Voicing voicing;
    QVERIFY(parseVoicing(list->currentIndex().data().toString().toStdString(), voicing));

    QSignalSpy started(&output, &SoundOutput::started);
    QSignalSpy failed(&output, &SoundOutput::failed);
    // Space plays the current voicing; started must fire once within 3000 ms and failed never.
    QTest::keyClick(list, Qt::Key_Space);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    QTest::qWait(2000);
    const std::vector<float> recorded = recorder.stop();
    QCOMPARE(failed.count(), 0);

    constexpr int Rate = 48000;
    const std::size_t onset = testing::firstSound(recorded);
    QVERIFY2(onset + Rate * 11 / 10 < recorded.size(), "the recording holds too little sound");
    // The measured stretch starts 9600 samples (0.2 s) after the first sound and spans 48000
    // samples (one second at 48000 Hz).
    const std::span<const float> steady = std::span(recorded).subspan(onset + Rate / 5, Rate);
    int sounding = 0;
    for (int string = 1; string <= GuitarStringCount; ++string) {
        // Muted strings are skipped; at least three of the others must sound.
        if (voicing.at(string) == Muted)
            continue;
        ++sounding;
        // The expected pitch is the standard-tuning note at that string's fret.
        const double expected =
            testing::midiFrequency(StandardTuning.noteAt(string, voicing.at(string)));
        const double cents =
            testing::centsBetween(testing::measuredPitch(steady, Rate, expected), expected);
        // Two cents is a frequency ratio of about 1.00116.
        QVERIFY2(std::abs(cents) < 2.0,
                 qPrintable(QString("string %1 is %2 cents off").arg(string).arg(cents)));
    }
    QVERIFY(sounding >= 3);
}

QTEST_MAIN(WindowSoundTest)
#include "windowsound_test.moc"
