#include "ui/soundoutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace tavrin {
namespace {

// Memory the sink pulls from, telling when the sink first takes from it.
class PcmSource final : public QBuffer {
public:
    PcmSource(QByteArray pcm, std::function<void()> firstRead)
        : m_pcm(std::move(pcm)), m_firstRead(std::move(firstRead))
    {
        setBuffer(&m_pcm);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 read = QBuffer::readData(data, maxSize);
        if (m_firstRead && read > 0)
            std::exchange(m_firstRead, nullptr)();
        return read;
    }

private:
    QByteArray m_pcm;
    std::function<void()> m_firstRead;
};

// Mono 16-bit at the sound's own rate, or stereo where the device wants two
// channels; an invalid format when it takes neither.
QAudioFormat formatFor(const QAudioDevice& device, int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setSampleFormat(QAudioFormat::Int16);
    for (const int channels : {1, 2}) {
        format.setChannelCount(channels);
        if (device.isFormatSupported(format))
            return format;
    }
    return {};
}

QByteArray pcm16(const std::vector<float>& samples, int channels)
{
    QByteArray pcm(static_cast<qsizetype>(samples.size() * static_cast<std::size_t>(channels) *
                                          sizeof(std::int16_t)),
                   Qt::Uninitialized);
    auto* out = reinterpret_cast<std::int16_t*>(pcm.data());
    for (const float sample : samples) {
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        for (int channel = 0; channel < channels; ++channel)
            *out++ = value;
    }
    return pcm;
}

bool isFailure(QAudio::Error error)
{
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

QtSoundOutput::QtSoundOutput(QObject* parent)
    : SoundOutput(parent), m_devices(new QMediaDevices(this))
{
    updateDevice();
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, [this] {
        updateDevice();
        emit availabilityChanged();
    });
}

QtSoundOutput::~QtSoundOutput() { stop(); }

bool QtSoundOutput::available() const { return !m_device.isNull(); }

QString QtSoundOutput::unavailableReason() const
{
    if (available())
        return {};
    return tr("No sound output: no sound server is running and no audio device was found.");
}

void QtSoundOutput::play(std::vector<float> samples, int sampleRate)
{
    stop();
    if (!available() || samples.empty())
        return;
    const QAudioFormat format = formatFor(m_device, sampleRate);
    if (!format.isValid()) {
        fail(tr("The sound device \"%1\" cannot play %2 Hz sound.")
                 .arg(m_device.description())
                 .arg(sampleRate));
        return;
    }
    m_source = std::make_unique<PcmSource>(pcm16(samples, format.channelCount()),
                                           [this] { emit started(); });
    m_source->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(m_device, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtSoundOutput::onStateChanged);
    m_sink->start(m_source.get());
    if (isFailure(m_sink->error()))
        onStateChanged(m_sink->state());
}

void QtSoundOutput::stop()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    m_sink.reset();
    m_source.reset();
}

void QtSoundOutput::updateDevice() { m_device = QMediaDevices::defaultAudioOutput(); }

void QtSoundOutput::onStateChanged(QAudio::State state)
{
    if (!m_sink)
        return;
    if (isFailure(m_sink->error())) {
        fail(tr("The sound device \"%1\" failed while playing.").arg(m_device.description()));
        m_sink->disconnect(this);
    } else if (state == QAudio::IdleState && m_source && m_source->atEnd()) {
        // Played through: the device works, so a later failure is news again.
        // The sink stays open until the next sound, so the ring's last
        // buffer still reaches the speaker.
        m_failureReported = false;
    }
}

void QtSoundOutput::fail(const QString& message)
{
    if (std::exchange(m_failureReported, true))
        return;
    emit failed(message);
}

} // namespace tavrin
