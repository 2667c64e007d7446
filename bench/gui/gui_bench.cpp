// The window's two waits a user feels: from the Find click until the list is
// filled and the first voicing drawn, and from start-up to the first painted
// window. Runs on the offscreen platform unless another one is chosen.

#include "data/datadir.h"
#include "ui/fretboardview.h"
#include "ui/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace tavrin;

namespace {

class SilentNotifier : public Notifier {
public:
    void showMessage(const QString&) override {}
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Counts what it is handed and when the first sound arrived.
class SilentSound : public SoundOutput {
public:
    bool available() const override { return true; }
    QString unavailableReason() const override { return {}; }
    void play(std::vector<float> samples, int) override
    {
        ++plays;
        handed = samples.size();
    }
    void stop() override {}
    int plays = 0;
    std::size_t handed = 0;
};

std::filesystem::path dataDir() { return dataDirectory(programDirectory()); }

template <typename T = QAbstractButton>
T* control(const MainWindow& window, const QString& name)
{
    return window.findChild<T*>(name);
}

void setChecked(const MainWindow& window, const QString& name, bool checked)
{
    control(window, name)->setChecked(checked);
}

// Key C, every tone ticked, none essential, wide window, doubling off, any
// muting pattern, no interval filter, the fifth as the melody note: the most
// voicings a search lists without passing the limit.
void setHeaviestSearch(const MainWindow& window)
{
    for (int i = 0; i < 12; ++i) {
        setChecked(window, QStringLiteral("tone_%1").arg(i), true);
        setChecked(window, QStringLiteral("essential_%1").arg(i), false);
    }
    for (const char* name : {"wideSpan", "doublingOff", "anyMuting", "melodyNote_7"})
        setChecked(window, QLatin1String(name), true);
    for (const char* name :
         {"intervalFilter_0", "intervalFilter_1", "intervalFilter_2", "intervalFilter_3"})
        setChecked(window, QLatin1String(name), false);
}

// Argument 1: with View > Order > Easiest first, which sorts every voicing.
void BM_FindHeaviest(benchmark::State& state)
{
    SilentNotifier notifier;
    MemoryPreferences preferences;
    preferences.stored.easiestFirst = state.range(0) != 0;
    SilentSound sound;
    const auto window = createMainWindow(dataDir(), notifier, preferences, sound);
    if (!window) {
        state.SkipWithError("data files did not load");
        return;
    }
    window->show();
    QApplication::processEvents();
    setHeaviestSearch(*window);
    auto* find = control(*window, QStringLiteral("findButton"));
    auto* found = control<QListView>(*window, QStringLiteral("foundList"));
    for (auto _ : state) {
        find->click();
        // Lets the list paint its first lines.
        QApplication::processEvents();
    }
    state.counters["voicings"] = found->model()->rowCount();
    if (found->model()->rowCount() != 19793 || found->currentIndex().row() != 0)
        state.SkipWithError("the heaviest search did not list 19793 voicings");
}
BENCHMARK(BM_FindHeaviest)->ArgName("easiestFirst")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From Space in the found list until the rendered voicing is handed to the
// sound output: the synthesiser's whole strum is rendered on the way.
void BM_SpaceToFirstSound(benchmark::State& state)
{
    SilentNotifier notifier;
    MemoryPreferences preferences;
    SilentSound sound;
    const auto window = createMainWindow(dataDir(), notifier, preferences, sound);
    if (!window) {
        state.SkipWithError("data files did not load");
        return;
    }
    window->show();
    QApplication::processEvents();
    control(*window, QStringLiteral("findButton"))->click();
    auto* found = control<QListView>(*window, QStringLiteral("foundList"));
    found->setFocus();
    // The C major shape with five strings sounding.
    found->setCurrentIndex(found->model()->index(1, 0));
    for (auto _ : state)
        QTest::keyClick(found, Qt::Key_Space);
    if (sound.plays != static_cast<int>(state.iterations()) || sound.handed == 0)
        state.SkipWithError("Space did not reach the sound output");
}
BENCHMARK(BM_SpaceToFirstSound)->Unit(benchmark::kMillisecond);

// Loading the tables, building and showing the window, until it is painted
// with its empty board.
void BM_StartUpToFirstPaint(benchmark::State& state)
{
    SilentNotifier notifier;
    MemoryPreferences preferences;
    SilentSound sound;
    for (auto _ : state) {
        auto window = createMainWindow(dataDir(), notifier, preferences, sound);
        window->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window->fretboard().surface().image().constBits());
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

// Painting the chord list when one chord's name is four megabytes long: a
// name is cut before it is measured, so this costs what a short list does.
void BM_PaintChordListWithHugeName(benchmark::State& state)
{
    QTemporaryDir dir;
    QFile chords(dir.filePath(QStringLiteral("chords.txt")));
    if (!chords.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write chords.txt");
        return;
    }
    chords.write("maj\nO---O--O----\n" + QByteArray(4 << 20, 'x') + "\nO--O---o--O-\n");
    chords.close();
    QFile::copy(QString::fromStdString((dataDir() / "muting.txt").string()),
                dir.filePath(QStringLiteral("muting.txt")));
    SilentNotifier notifier;
    MemoryPreferences preferences;
    SilentSound sound;
    const auto window = createMainWindow(dir.path().toStdString(), notifier, preferences, sound);
    if (!window) {
        state.SkipWithError("data files did not load");
        return;
    }
    window->show();
    QApplication::processEvents();
    auto* list = control<QListView>(*window, QStringLiteral("chordList"));
    for (auto _ : state)
        list->viewport()->repaint();
}
BENCHMARK(BM_PaintChordListWithHugeName)->Unit(benchmark::kMillisecond);

// Start-up with a tunings.txt of 80 MB (about 1.9 million tunings): the
// Tuning menu lists the first ones only, so the window still comes up in
// seconds, most of them spent reading the file.
void BM_StartUpWith80MbOfTunings(benchmark::State& state)
{
    QTemporaryDir dir;
    for (const char* table : {"chords.txt", "muting.txt"})
        QFile::copy(QString::fromStdString((dataDir() / table).string()), dir.filePath(table));
    QFile tunings(dir.filePath(QStringLiteral("tunings.txt")));
    if (!tunings.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write tunings.txt");
        return;
    }
    QByteArray text;
    for (int i = 0; text.size() < 80 << 20; ++i)
        text += "Open tuning number " + QByteArray::number(i) + "\nD2 A2 D3 G3 B3 E4\n";
    tunings.write(text);
    tunings.close();
    SilentNotifier notifier;
    MemoryPreferences preferences;
    SilentSound sound;
    for (auto _ : state) {
        auto window = createMainWindow(dir.path().toStdString(), notifier, preferences, sound);
        if (!window) {
            state.SkipWithError("the tunings did not load");
            return;
        }
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWith80MbOfTunings)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    const std::chrono::duration<double, std::milli> appTime =
        std::chrono::steady_clock::now() - start;
    std::printf("QApplication set-up: %.1f ms\n", appTime.count());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
