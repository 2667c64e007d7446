// QtSoundOutput against a real sound server. Qt connects to the server once
// per process, so CTest runs each function in a process of its own.
#include "ui/soundoutput.h"

#include "pitch.h"
#include "shared/monitorrecorder.h"
#include "shared/pulseserver.h"
#include "sound/synth.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <cstring>

namespace tavrin {

using testing::firstSound;
using testing::MonitorRecorder;
using testing::PulseServer;

namespace {

// 48,000 samples per second are used both for playing and for turning sample counts into times in
// the checks.
constexpr int Rate = 48000;

std::vector<float> render(const char* frets, Strum strum = Strum::Down)
{
    Voicing v;
    parseVoicing(frets, v);
    RenderOptions options;
    options.strum = strum;
    return renderVoicing(v, StandardTuning, options);
}

// In standard tuning, x 3 2 0 1 0 sounds MIDI 48, 52, 55, 60 and 64 (A string 45+3, D 50+2, G 55,
// B 59+1, high E 64), the notes the pitch test measures.
std::vector<float> cMajor(Strum strum = Strum::Down) { return render("x 3 2 0 1 0", strum); }

} // namespace

class SoundOutputTest : public QObject {
    Q_OBJECT

private slots:
    void playsAVoicingInTuneThroughTheServer();
    void aNewSoundStopsTheOneRinging();
    void reportsAServerThatDiesOnceAndCarriesOn();
    void withoutAServerPlayIsUnavailable();
    void playFollowsTheServerAwayAndBack();
    void playFollowsTheServerThatDiedWhileIdle();
};

// Killed while playing: unavailable, with the reason, while the server is
// gone; heard again once it is back, without a restart of the program.
void SoundOutputTest::playFollowsTheServerAwayAndBack()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);
    QtSoundOutput output;
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    QSignalSpy started(&output, &SoundOutput::started);
    QSignalSpy changed(&output, &SoundOutput::availabilityChanged);
    // The sound must have started, within 3 seconds, before the kill, so the kill hits a sound in
    // progress.
    output.play(cMajor(Strum::Arpeggio), Rate);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    server.kill();
    // Losing the server must make the output unavailable within 5 seconds, emit
    // availabilityChanged and give a reason.
    QTRY_VERIFY_WITH_TIMEOUT(!output.available(), 5000);
    QVERIFY(!changed.isEmpty());
    QVERIFY(!output.unavailableReason().isEmpty());

    changed.clear();
    // The same server object starts again, and the output has up to 15 seconds to find it.
    QVERIFY2(server.start(), qPrintable(server.log()));
    QTRY_VERIFY_WITH_TIMEOUT(output.available(), 15000);
    QVERIFY(!changed.isEmpty());
    QTemporaryDir dir;
    // The recorder captures the server's monitor into a raw file and must be recording before Play
    // so the onset is caught.
    MonitorRecorder recorder(server, dir.filePath("monitor.raw"));
    QVERIFY(recorder.waitUntilRecording(5000));
    started.clear();
    const std::vector<float> sound = cMajor();
    output.play(sound, Rate);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    // The wait is the sound's length in milliseconds plus a 300 ms margin; for example, 96,000
    // samples wait 2,000 + 300 ms.
    QTest::qWait(static_cast<int>(sound.size() * 1000 / Rate) + 300);
    const std::vector<float> recorded = recorder.stop();
    // The check counts a first-sound index at or past the end of the recording as silence.
    QVERIFY2(firstSound(recorded) < recorded.size(),
             "nothing was heard after the server came back");
}

// Killed while nothing plays, and gone for longer than Qt waits before it
// connects this process again once: Play, pressed while it is gone, is
// unavailable; once the server is back Play is available and heard, through
// the player program.
void SoundOutputTest::playFollowsTheServerThatDiedWhileIdle()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);
    QtSoundOutput output(QStringLiteral(TAVRIN_PROGRAM));
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    server.kill();
    // The output stays idle for 4 seconds with the server gone before Play is pressed.
    QTest::qWait(4000);
    output.play(cMajor(), Rate);
    QTRY_VERIFY_WITH_TIMEOUT(!output.available(), 5000);
    // The reason given while the server is gone must not mention a restart.
    QVERIFY2(!output.unavailableReason().contains("restart"),
             qPrintable(output.unavailableReason()));

    QSignalSpy changed(&output, &SoundOutput::availabilityChanged);
    QVERIFY2(server.start(), qPrintable(server.log()));
    QTemporaryDir dir;
    // Recording starts before availability returns, so the sound after it is caught.
    MonitorRecorder recorder(server, dir.filePath("monitor.raw"));
    QVERIFY(recorder.waitUntilRecording(5000));
    QTRY_VERIFY_WITH_TIMEOUT(output.available(), 15000);
    QVERIFY(!changed.isEmpty());
    QSignalSpy started(&output, &SoundOutput::started);
    const std::vector<float> sound = cMajor();
    output.play(sound, Rate);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    // This wait uses a 1,000 ms margin instead of 300 ms.
    QTest::qWait(static_cast<int>(sound.size() * 1000 / Rate) + 1000);
    const std::vector<float> recorded = recorder.stop();
    QVERIFY2(firstSound(recorded) < recorded.size(),
             "Play is available again but nothing was heard");
}

void SoundOutputTest::playsAVoicingInTuneThroughTheServer()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);
    QTemporaryDir dir;
    MonitorRecorder recorder(server, dir.filePath("monitor.raw"));
    QVERIFY(recorder.waitUntilRecording(5000));

    QtSoundOutput output;
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    QSignalSpy started(&output, &SoundOutput::started);
    QSignalSpy failed(&output, &SoundOutput::failed);
    const std::vector<float> sound = cMajor();
    output.play(sound, Rate);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    QTest::qWait(static_cast<int>(sound.size() * 1000 / Rate) + 300);
    const std::vector<float> recorded = recorder.stop();
    QCOMPARE(failed.count(), 0);

    const std::size_t onset = firstSound(recorded);
    // At least 1.1 seconds, or 52,800 samples, must follow the onset.
    QVERIFY2(onset + Rate * 11 / 10 < recorded.size(), "the recording holds too little sound");
    // The steady part starts 9,600 samples (0.2 seconds) after the onset and is 48,000 samples
    // (one second) long.
    const std::span<const float> steady = std::span(recorded).subspan(onset + Rate / 5, Rate);
    // Each note of the shape must measure within 2 cents of its MIDI frequency. The expected
    // frequency is passed to measuredPitch along with the samples.
    for (const int note : {48, 52, 55, 60, 64}) {
        const double expected = testing::midiFrequency(note);
        const double cents =
            testing::centsBetween(testing::measuredPitch(steady, Rate, expected), expected);
        QVERIFY2(std::abs(cents) < 2.0,
                 qPrintable(QString("MIDI note %1 is %2 cents off").arg(note).arg(cents)));
    }
}

void SoundOutputTest::aNewSoundStopsTheOneRinging()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);
    QTemporaryDir dir;
    MonitorRecorder recorder(server, dir.filePath("monitor.raw"));
    QVERIFY(recorder.waitUntilRecording(5000));

    QtSoundOutput output;
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    // The low E rings for seconds; A4 cuts in half a second later.
    output.play(render("0 x x x x x"), Rate);
    QTest::qWait(500);
    // The open low E is MIDI 40; fret 5 on the high E string is 64 + 5 = 69.
    output.play(render("x x x x x 5"), Rate);
    QTest::qWait(1500);
    const std::vector<float> recorded = recorder.stop();

    const std::size_t onset = firstSound(recorded);
    QVERIFY2(onset + Rate * 13 / 10 < recorded.size(), "the recording holds too little sound");
    const double lowE = testing::midiFrequency(40);
    // The before window starts 2,400 samples after the onset and is 14,400 samples long. The after
    // window starts one second after the onset, half a second after A4 cut in.
    const double before = testing::energyAt(
        std::span(recorded).subspan(onset + Rate / 20, Rate * 3 / 10), Rate, lowE);
    const double after =
        testing::energyAt(std::span(recorded).subspan(onset + Rate, Rate * 3 / 10), Rate, lowE);
    // The low E must fall more than a thousandfold, which is 30 dB by the 10·log10 in the message.
    QVERIFY2(
        after < before * 1e-3,
        qPrintable(QString("the low E fell by only %1 dB").arg(10 * std::log10(before / after))));
}

void SoundOutputTest::reportsAServerThatDiesOnceAndCarriesOn()
{
    PulseServer server;
    TAVRIN_START_PULSE_SERVER(server);

    QtSoundOutput output;
    QVERIFY2(output.available(), qPrintable(output.unavailableReason()));
    QSignalSpy started(&output, &SoundOutput::started);
    QSignalSpy failed(&output, &SoundOutput::failed);
    output.play(cMajor(Strum::Arpeggio), Rate);
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
    server.kill();
    // failed must be emitted exactly once within 5 seconds, with a non-empty text as its first
    // argument.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000);
    QVERIFY(!failed.first().first().toString().isEmpty());

    // Playing on into the dead server neither hangs nor tells again.
    output.play(cMajor(), Rate);
    output.play(cMajor(Strum::Up), Rate);
    QTest::qWait(500);
    QCOMPARE(failed.count(), 1);
    // Afterwards the output is either available or able to say why it is not.
    QVERIFY(output.available() || !output.unavailableReason().isEmpty());
}

void SoundOutputTest::withoutAServerPlayIsUnavailable()
{
    QTemporaryDir dir;
    // Both variables are set before the output is built, pointing Pulse clients at a socket in an
    // empty folder where no server listens.
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    qputenv("PULSE_SERVER", ("unix:" + dir.filePath("no-server")).toLocal8Bit());
    QtSoundOutput output;
    QVERIFY(!output.available());
    QVERIFY(output.unavailableReason().contains("No sound output"));
    QSignalSpy failed(&output, &SoundOutput::failed);
    QSignalSpy started(&output, &SoundOutput::started);
    output.play(cMajor(), Rate);
    output.stop();
    QTest::qWait(100);
    // Play and stop on an unavailable output must emit neither failed nor started.
    QCOMPARE(failed.count(), 0);
    QCOMPARE(started.count(), 0);
}

} // namespace tavrin

// The main function is GUI-less because these tests drive only the sound output and no widgets.
QTEST_GUILESS_MAIN(tavrin::SoundOutputTest)
#include "soundoutput_test.moc"
