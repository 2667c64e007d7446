// From Play to sound: rendering a voicing and handing it to QtSoundOutput,
// until the audio sink takes its first samples. Runs against a PulseAudio
// null sink of its own, the one the end-to-end sound tests use.
#include "pulseserver.h"
#include "sound/synth.h"
#include "ui/soundoutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tavrin::testing::PulseServer server;
    if (tavrin::testing::PulseServer::installed() && server.start())
        server.useInThisProcess();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
