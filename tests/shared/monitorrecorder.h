#pragma once

#include "shared/pulseserver.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tavrin::testing {

// parec on the null sink's monitor, writing raw 48 kHz mono samples to a file.
class MonitorRecorder {
public:
    MonitorRecorder(const PulseServer& server, const QString& path) : m_path(path)
    {
        m_process.setProcessEnvironment(server.environment());
        m_process.setStandardOutputFile(path);
        m_process.start("parec", {"--device=" + server.monitorSource(), "--raw", "--format=s16le",
                                  "--rate=48000", "--channels=1", "--latency-msec=20"});
    }
    ~MonitorRecorder()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(1000);
        }
    }

    // Recording has begun once the monitor's silence reaches the file.
    bool waitUntilRecording(int timeoutMs)
    {
        return QTest::qWaitFor([this] { return QFileInfo(m_path).size() > 0; }, timeoutMs);
    }

    // SIGINT, so parec writes out what it holds before it exits.
    std::vector<float> stop()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGINT);
        if (!m_process.waitForFinished(3000))
            return {};
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray raw = file.readAll();
        std::vector<float> samples(static_cast<std::size_t>(raw.size()) / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::int16_t value = 0;
            std::memcpy(&value, raw.constData() + 2 * i, 2);
            samples[i] = value / 32768.0f;
        }
        return samples;
    }

private:
    QString m_path;
    QProcess m_process;
};

// Where the first audible sample of a recording lies.
inline std::size_t firstSound(const std::vector<float>& samples)
{
    const auto loud = std::find_if(samples.begin(), samples.end(),
                                   [](float sample) { return std::abs(sample) > 0.01f; });
    return static_cast<std::size_t>(loud - samples.begin());
}

} // namespace tavrin::testing
