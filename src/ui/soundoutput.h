#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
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

signals:
    // The device failed while playing. Told once: not again until a sound
    // has played through.
    void failed(const QString& message);
    // available() may have changed: a device came or went.
    void availabilityChanged();
    // The device took the first samples of the sound just started.
    void started();
};

// Plays through Qt Multimedia's default audio output: 16-bit samples pushed
// into a QAudioSink as it has room, from a timer, so nothing waits on the
// device. Once the device fails it is unavailable until it takes sound again.
class QtSoundOutput final : public SoundOutput {
    Q_OBJECT

public:
    explicit QtSoundOutput(QObject* parent = nullptr);
    ~QtSoundOutput() override;

    bool available() const override;
    QString unavailableReason() const override;
    void play(std::vector<float> samples, int sampleRate) override;
    void stop() override;

private:
    void feed();
    void updateDevice();
    void onStateChanged();
    void deviceFailed();
    void fail(const QString& message);
    void serverLost();
    void checkServerBack();
    bool deviceTakesSound();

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
};

} // namespace tavrin
