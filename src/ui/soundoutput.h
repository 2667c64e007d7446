#pragma once

#include <QAudioDevice>
#include <QBuffer>
#include <QObject>
#include <QString>
#include <QtMultimedia/qaudio.h>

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

// Plays through Qt Multimedia's default audio output: a QAudioSink pulling
// 16-bit samples from memory, so nothing waits on the device.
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
    void updateDevice();
    void onStateChanged(QAudio::State state);
    void fail(const QString& message);

    QMediaDevices* m_devices = nullptr;
    QAudioDevice m_device;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QBuffer> m_source;
    bool m_failureReported = false;
};

} // namespace tavrin
