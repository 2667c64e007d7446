#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QElapsedTimer>
#include <QIODevice>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

class QAudioSink;
class QMediaDevices;

namespace tavrin {

// Where the window sends the sound of a voicing. The window receives one, so
// tests can replace it and no test of the window needs a sound server.
class SoundOutput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // False when there is nothing to play on; unavailableReason() then says
    // why, in a sentence fit for the tooltip of Play.
    virtual bool available() const = 0;
    virtual QString unavailableReason() const = 0;
    // Starts mono samples in -1..1 and returns at once; a sound still ringing
    // stops.
    virtual void play(std::vector<float> samples, int sampleRate) = 0;
    virtual void stop() = 0;
    // From a sound's start until it has played out or is stopped.
    bool isPlaying() const { return m_playing; }

signals:
    // The device failed while playing. Told once: not again until a sound
    // has played through.
    void failed(const QString& message);
    // available() may have changed: a device came or went.
    void availabilityChanged();
    // The device took the first samples of the sound just started.
    void started();
    void playingChanged(bool playing);

protected:
    void setPlaying(bool playing)
    {
        if (std::exchange(m_playing, playing) != playing)
            emit playingChanged(playing);
    }

private:
    bool m_playing = false;
};

// Plays through Qt Multimedia's default audio output: 16-bit samples pushed
// into a QAudioSink as it has room, from a timer, so nothing waits on the
// device. Once the device fails it is unavailable until it takes sound again.
//
// Qt connects a process to the sound server again only once, seconds after
// losing it. A server back later is reached through `playerProgram`: run with
// the single argument PlayerArgument it plays what runSoundPlayer() reads on
// its standard input, in a process whose connection is new.
class QtSoundOutput final : public SoundOutput {
    Q_OBJECT

public:
    static constexpr const char* PlayerArgument = "--play-sound";

    explicit QtSoundOutput(QString playerProgram = {}, QObject* parent = nullptr);
    ~QtSoundOutput() override;

    bool available() const override;
    QString unavailableReason() const override;
    void play(std::vector<float> samples, int sampleRate) override;
    void stop() override;
    // Whether the default device takes sound now: a silent stream opened and
    // closed at once.
    bool deviceTakesSound();

private:
    void playInThisProcess(std::vector<float> samples, int sampleRate);
    void playThroughPlayer(const std::vector<float>& samples, int sampleRate);
    void playerFinished(int exitCode, QProcess::ExitStatus status);
    void askPlayerWhetherServerIsBack();
    void feed();
    void updateDevice();
    void onStateChanged();
    void deviceFailed();
    void fail(const QString& message);
    void serverLost();
    void checkServerBack();

    QMediaDevices* m_devices = nullptr;
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    // The sink's own device that takes pushed samples; it belongs to the sink.
    QIODevice* m_input = nullptr;
    QByteArray m_pcm;
    qsizetype m_handedOver = 0;
    QTimer m_feedTimer;
    bool m_failureReported = false;
    // The device failed: the sound server stopped or went away. Qt's list of
    // devices does not notice, so a timer asks until it takes sound again.
    bool m_serverLost = false;
    QTimer m_serverWatch;
    QElapsedTimer m_lostFor;
    QString m_playerProgram;
    // Set once this process's connection is lost for good: from then on every
    // sound, and every question whether the server is back, goes to a player.
    bool m_throughPlayer = false;
    QProcess m_player;
    QProcess m_probe;
};

// The player's side: reads "RATE\n" and mono float samples from standard
// input and plays them to the end. With no samples it only answers whether
// the device takes sound. Returns the process's exit code: 0 when all went
// well.
int runSoundPlayer();

} // namespace tavrin
