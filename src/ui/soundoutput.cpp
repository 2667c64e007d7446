#include "ui/soundoutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tavrin {
namespace {

// How often a lost device is asked whether it takes sound again.
constexpr int ServerWatchMs = 1000;
// How long Qt may take to connect this process again by itself (once, about
// 3 s after the loss) before a player process is asked instead.
constexpr int ReconnectInThisProcessMs = 5000;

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

QtSoundOutput::QtSoundOutput(QString playerProgram, QObject* parent)
    : SoundOutput(parent), m_devices(new QMediaDevices(this)),
      m_playerProgram(std::move(playerProgram))
{
    connect(&m_player, &QProcess::finished, this, &QtSoundOutput::playerFinished);
    connect(&m_probe, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0 || !m_serverLost)
            return;
        m_serverWatch.stop();
        m_serverLost = false;
        m_failureReported = false;
        emit availabilityChanged();
    });
    // Often enough that the sink's buffer never runs dry.
    m_feedTimer.setInterval(10);
    connect(&m_feedTimer, &QTimer::timeout, this, &QtSoundOutput::feed);
    m_serverWatch.setInterval(ServerWatchMs);
    connect(&m_serverWatch, &QTimer::timeout, this, &QtSoundOutput::checkServerBack);
    updateDevice();
    connect(m_devices, &QMediaDevices::audioOutputsChanged, this, [this] {
        updateDevice();
        emit availabilityChanged();
    });
}

QtSoundOutput::~QtSoundOutput()
{
    stop();
    m_probe.kill();
    m_probe.waitForFinished(1000);
}

bool QtSoundOutput::available() const
{
    // A player finds the device itself; this process's list may be stale.
    if (m_throughPlayer)
        return !m_serverLost;
    return !m_device.isNull() && !m_serverLost;
}

QString QtSoundOutput::unavailableReason() const
{
    if (available())
        return {};
    if (m_serverLost && m_playerProgram.isEmpty())
        return tr("No sound output: the sound device \"%1\" stopped working. Play works "
                  "again if the sound server is back within seconds; if not, restart Tavrin "
                  "once it runs again.")
            .arg(m_device.description());
    if (m_serverLost)
        return tr("No sound output: the sound device \"%1\" stopped working. Play works "
                  "again as soon as the sound server is back.")
            .arg(m_device.description());
    return tr("No sound output: no sound server is running and no audio device was found.");
}

void QtSoundOutput::play(std::vector<float> samples, int sampleRate)
{
    stop();
    if (!available() || samples.empty())
        return;
    if (m_throughPlayer)
        playThroughPlayer(samples, sampleRate);
    else
        playInThisProcess(std::move(samples), sampleRate);
}

void QtSoundOutput::playInThisProcess(std::vector<float> samples, int sampleRate)
{
    const QAudioFormat format = formatFor(m_device, sampleRate);
    if (!format.isValid()) {
        fail(tr("The sound device \"%1\" cannot play %2 Hz sound.")
                 .arg(m_device.description())
                 .arg(sampleRate));
        return;
    }
    m_pcm = pcm16(samples, format.channelCount());
    m_handedOver = 0;
    m_sink = std::make_unique<QAudioSink>(m_device, format);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, &QtSoundOutput::onStateChanged);
    // Pushed rather than pulled: a pulling sink would first ask for samples
    // a whole period later, so the first buffer goes over before play() returns.
    m_input = m_sink->start();
    if (!m_input || isFailure(m_sink->error())) {
        deviceFailed();
        return;
    }
    feed();
    setPlaying(true);
    emit started();
    m_feedTimer.start();
}

void QtSoundOutput::feed()
{
    if (!m_sink || !m_input)
        return;
    const qsizetype length = std::min(m_sink->bytesFree(), m_pcm.size() - m_handedOver);
    if (length > 0)
        m_handedOver +=
            std::max<qint64>(0, m_input->write(m_pcm.constData() + m_handedOver, length));
    if (isFailure(m_sink->error())) {
        deviceFailed();
    } else if (m_handedOver == m_pcm.size()) {
        // All handed over: the device works, so a later failure is news again.
        m_feedTimer.stop();
        m_failureReported = false;
    }
}

void QtSoundOutput::playThroughPlayer(const std::vector<float>& samples, int sampleRate)
{
    m_player.start(m_playerProgram, {PlayerArgument});
    if (!m_player.waitForStarted(3000)) {
        fail(tr("The sound player %1 did not start: %2")
                 .arg(m_playerProgram, m_player.errorString()));
        return;
    }
    m_player.write(QByteArray::number(sampleRate) + '\n');
    m_player.write(reinterpret_cast<const char*>(samples.data()),
                   static_cast<qint64>(samples.size() * sizeof(float)));
    m_player.closeWriteChannel();
    setPlaying(true);
    emit started();
}

void QtSoundOutput::playerFinished(int exitCode, QProcess::ExitStatus status)
{
    setPlaying(false);
    // A player stopped by stop() or by the next sound is no failure.
    if (status != QProcess::NormalExit || exitCode == 0)
        return;
    fail(tr("The sound device \"%1\" failed while playing.").arg(m_device.description()));
    serverLost();
}

void QtSoundOutput::stop()
{
    if (m_player.state() != QProcess::NotRunning) {
        m_player.kill();
        m_player.waitForFinished(1000);
    }
    m_feedTimer.stop();
    m_input = nullptr;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
    }
    m_sink.reset();
    m_pcm.clear();
    setPlaying(false);
}

void QtSoundOutput::updateDevice() { m_device = QMediaDevices::defaultAudioOutput(); }

// A pushed sink goes idle once it has played all it was given.
void QtSoundOutput::onStateChanged()
{
    if (m_sink && isFailure(m_sink->error()))
        deviceFailed();
    else if (m_sink && m_sink->state() == QAudio::IdleState && m_handedOver == m_pcm.size())
        setPlaying(false);
}

// The sink stays until the next play() or stop(): it may be the one calling.
void QtSoundOutput::deviceFailed()
{
    m_feedTimer.stop();
    m_input = nullptr;
    m_sink->disconnect(this);
    setPlaying(false);
    fail(tr("The sound device \"%1\" failed while playing.").arg(m_device.description()));
    serverLost();
}

void QtSoundOutput::serverLost()
{
    if (std::exchange(m_serverLost, true))
        return;
    m_lostFor.start();
    m_serverWatch.start();
    emit availabilityChanged();
}

void QtSoundOutput::checkServerBack()
{
    if (m_throughPlayer || !deviceTakesSound()) {
        askPlayerWhetherServerIsBack();
        return;
    }
    m_serverWatch.stop();
    m_serverLost = false;
    m_failureReported = false;
    emit availabilityChanged();
}

// After Qt's one reconnection this process cannot reach the server again, so
// a new process asks; once it has said yes, every sound goes through one.
void QtSoundOutput::askPlayerWhetherServerIsBack()
{
    if (m_playerProgram.isEmpty() || m_probe.state() != QProcess::NotRunning)
        return;
    if (!m_throughPlayer && m_lostFor.elapsed() < ReconnectInThisProcessMs)
        return;
    m_throughPlayer = true;
    m_probe.start(m_playerProgram, {PlayerArgument});
    m_probe.closeWriteChannel();
}

bool QtSoundOutput::deviceTakesSound()
{
    updateDevice();
    if (m_device.isNull())
        return false;
    const QAudioFormat format = formatFor(m_device, m_device.preferredFormat().sampleRate());
    if (!format.isValid())
        return false;
    QAudioSink probe(m_device, format);
    const QIODevice* input = probe.start();
    const bool works = input && !isFailure(probe.error());
    probe.stop();
    return works;
}

void QtSoundOutput::fail(const QString& message)
{
    if (std::exchange(m_failureReported, true))
        return;
    emit failed(message);
}

int runSoundPlayer()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    const QByteArray header = input.readLine();
    const QByteArray body = input.readAll();
    QtSoundOutput output;
    if (!output.deviceTakesSound())
        return 1;
    bool isRate = false;
    const int sampleRate = header.trimmed().toInt(&isRate);
    if (!isRate || sampleRate <= 0 || body.size() < qsizetype(sizeof(float)))
        return 0; // asked only whether the device takes sound
    std::vector<float> samples(static_cast<std::size_t>(body.size()) / sizeof(float));
    std::memcpy(samples.data(), body.constData(), samples.size() * sizeof(float));
    const auto lastingMs = static_cast<int>(samples.size() * 1000 / std::size_t(sampleRate));
    QObject::connect(&output, &SoundOutput::failed, [] { QCoreApplication::exit(1); });
    output.play(std::move(samples), sampleRate);
    // The sink's buffer drains after the last samples are handed over.
    QTimer::singleShot(lastingMs + 300, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

} // namespace tavrin
