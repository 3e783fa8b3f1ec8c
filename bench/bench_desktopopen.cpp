// The desktop program started with a championship group of 5,000 entries
// and 75,000 results: the main window built and shown, the group opened,
// until its title names the group, offscreen. The goal is under 150 ms.
// (An empty main window shown offscreen costs next to nothing, so there is
// no baseline to divide by.)
//
//   build/bench/bench_desktopopen
#include "benchgroup.h"

#include "app/frame/mainwindow.h"
#include "app/frame/startup.h"
#include "master/defaultfiles.h"
#include "store/filegroup.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int entries = 5000;
constexpr int races = 15;

// Answers every question as declined and says what was asked.
class QuietUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString& text, store::Buttons) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return store::Answer::No;
    }
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

// The example regatta with 5,000 more entries in its classes 1 to 4, each
// placed in 15 races.
struct Championship {
    QTemporaryDir dir;
    QString rFile;
    Championship() {
        rFile = bench::writeExample(dir.path());
        bench::EntryWriter writer(dir.path());
        for (int n = 0; n < entries; ++n)
            writer.add(n, n % 4 + 1, races, [n](int race) { return (n / 4 + race) % 1250 + 1; });
    }
};

Championship& championship() {
    static Championship group;
    return group;
}

void BM_StartAndOpen(benchmark::State& state) {
    const QString rFile = championship().rFile;
    const QString name = QFileInfo(rFile).fileName();
    QTemporaryDir programFolder;
    QuietUi ui;
    master::writeDefaultMasterFiles(programFolder.path(), ui);
    for (auto _ : state) {
        auto window = std::make_unique<app::MainWindow>(ui, programFolder.path(),
                                                        QStringLiteral("vindrella"));
        window->showAsStored();
        if (!window->openFile(rFile) || !window->windowTitle().contains(name, Qt::CaseInsensitive))
            state.SkipWithError("not opened");
        state.PauseTiming();
        window->fileGroup().discard();
        window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartAndOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings a start reads and writes are the bench's own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    app::prepareApplication();
    bench::runInterleaved(argc, argv, {});
    return 0;
}
