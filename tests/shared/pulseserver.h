#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace tavrin::testing {

// A PulseAudio server of the test's own, with a 48 kHz mono null sink whose
// monitor a recorder can read. Its socket and runtime files live in a
// private directory, so tests running side by side never meet; it is stopped
// by its process id.
class PulseServer {
public:
    static constexpr const char* SinkName = "tavrin_null";

    static bool installed()
    {
        return !QStandardPaths::findExecutable("pulseaudio").isEmpty() &&
               !QStandardPaths::findExecutable("parec").isEmpty();
    }

    ~PulseServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(3000)) {
            ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
            m_process.waitForFinished(1000);
        }
    }

    // Starts the server, or starts it again after kill(), and waits, at most `timeoutMs`, for its
    // socket.
    bool start(int timeoutMs = 5000)
    {
        // Left behind by a server that was killed: a new one starts afresh.
        QFile::remove(socketPath());
        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(
            "pulseaudio",
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr",
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath(),
             QString("--load=module-null-sink rate=48000 channels=1 sink_name=") + SinkName});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socketPath())) {
            if (m_process.state() == QProcess::NotRunning || waited.elapsed() > timeoutMs)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Kills the server outright, as a crash would.
    void kill()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(3000);
    }

    QString log() { return QString::fromLocal8Bit(m_process.readAll()); }
    QString socketPath() const { return m_runtime.filePath("native"); }
    QString monitorSource() const { return QString(SinkName) + ".monitor"; }

    // What a client of this server, in this process or a child, needs.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("HOME", m_runtime.path());
        env.insert("PULSE_SERVER", "unix:" + socketPath());
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        return env;
    }

    void useInThisProcess() const
    {
        const QProcessEnvironment env = environment();
        for (const char* name : {"XDG_RUNTIME_DIR", "PULSE_SERVER"})
            qputenv(name, env.value(name).toLocal8Bit());
    }

private:
    QTemporaryDir m_runtime{QDir::tempPath() + "/tavrin-pulse-XXXXXX"};
    QProcess m_process;
};

} // namespace tavrin::testing

// Starts `server` for the sound of this process, or ends the QtTest function
// that calls it: skipped where the programs are missing, failed where the
// server will not start.
#define TAVRIN_START_PULSE_SERVER(server)                                                          \
    do {                                                                                           \
        if (!tavrin::testing::PulseServer::installed())                                            \
            QSKIP("pulseaudio and parec are not installed");                                       \
        QVERIFY2((server).start(), qPrintable((server).log()));                                    \
        (server).useInThisProcess();                                                               \
    } while (false)
