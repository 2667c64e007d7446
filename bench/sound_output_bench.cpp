// From Play to sound: rendering a voicing and handing it to QtSoundOutput,
// until the audio sink takes its first samples, and until the first sound
// reaches the null sink's monitor. Runs against a PulseAudio null sink of its
// own, the one the end-to-end sound tests use.
#include "shared/monitorrecorder.h"
#include "shared/pulseserver.h"
#include "sound/synth.h"
#include "ui/soundoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include <benchmark/benchmark.h>

namespace {

tavrin::testing::PulseServer*& server()
{
    static tavrin::testing::PulseServer* running = nullptr;
    return running;
}

bool waitFor(const bool& flag, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!flag && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return flag;
}

void playToFirstBuffer(benchmark::State& state)
{
    tavrin::QtSoundOutput output;
    if (!output.available()) {
        state.SkipWithError("no sound output");
        return;
    }
    bool started = false;
    QObject::connect(&output, &tavrin::SoundOutput::started, [&started] { started = true; });
    tavrin::Voicing cMajor;
    tavrin::parseVoicing("x 3 2 0 1 0", cMajor);
    for (auto _ : state) {
        started = false;
        output.play(tavrin::renderVoicing(cMajor, tavrin::StandardTuning), 48000);
        if (!waitFor(started, 2000)) {
            state.SkipWithError("the sink never took the sound");
            break;
        }
    }
    output.stop();
}
BENCHMARK(playToFirstBuffer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// The monitor's recording, read as it grows.
class RecordingTail {
public:
    explicit RecordingTail(const QString& path) : m_file(path) {}

    // Reads what was added; true when it holds an audible sample.
    bool heardSound()
    {
        if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly))
            return false;
        m_pending += m_file.readAll();
        const qsizetype whole = m_pending.size() / 2 * 2;
        std::vector<float> samples(static_cast<std::size_t>(whole / 2));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::int16_t value = 0;
            std::memcpy(&value, m_pending.constData() + 2 * i, 2);
            samples[i] = value / 32768.0f;
        }
        m_pending.remove(0, whole);
        return tavrin::testing::firstSound(samples) < samples.size();
    }

private:
    QFile m_file;
    QByteArray m_pending;
};

// Polls the recording until `heard` says so, at most `timeoutMs`.
template <typename Heard>
bool pollRecording(Heard heard, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (heard())
            return true;
    }
    return false;
}

// Wall time from play() until the monitor's recording holds the first
// audible sample: what a player hears, plus the recorder's own 20 ms.
void playToFirstSound(benchmark::State& state)
{
    tavrin::QtSoundOutput output;
    QTemporaryDir folder;
    if (!output.available() || !server()) {
        state.SkipWithError("no sound output");
        return;
    }
    tavrin::testing::MonitorRecorder recorder(*server(), folder.filePath("monitor.raw"));
    if (!recorder.waitUntilRecording(5000)) {
        state.SkipWithError("the monitor does not record");
        return;
    }
    RecordingTail tail(folder.filePath("monitor.raw"));
    tavrin::Voicing cMajor;
    tavrin::parseVoicing("x 3 2 0 1 0", cMajor);
    for (auto _ : state) {
        // The last sound has died away in the monitor.
        QElapsedTimer quiet;
        quiet.start();
        pollRecording(
            [&] {
                if (tail.heardSound())
                    quiet.restart();
                return quiet.elapsed() > 300;
            },
            10000);
        const auto start = std::chrono::steady_clock::now();
        output.play(tavrin::renderVoicing(cMajor, tavrin::StandardTuning), 48000);
        if (!pollRecording([&] { return tail.heardSound(); }, 5000)) {
            state.SkipWithError("no sound reached the monitor");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        output.stop();
    }
    output.stop();
}
BENCHMARK(playToFirstSound)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tavrin::testing::PulseServer pulse;
    if (tavrin::testing::PulseServer::installed() && pulse.start()) {
        pulse.useInThisProcess();
        server() = &pulse;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
