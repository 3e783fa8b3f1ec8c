// The results web site of a big regatta: 6,000 entries in 10 classes of 600
// boats, each placed in 15 races, written by `vindrella-cli site` as a user
// runs it (open, score every class in list mode, write pages, JSON and
// workbook into a new folder, move it into place). The goal is under 2 s.
// Building the pages with QStringBuilder took the CPU median from 1.96 to
// 1.42 s; what is left is mostly reading the class's rows (a third), the
// pages, and the workbook's XML and zip inside libxlsxwriter.
//
//   build/bench/bench_site
//
// VINDRELLA_BENCH_SITE names a folder that keeps the site written, to
// compare a change's output with the one before (diff -r).
#include "benchgroup.h"

#include "cli/commands.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

constexpr int classes = 10;
constexpr int boatsPerClass = 600;
constexpr int races = 15;

// The example regatta's record and settings with the big fleet.
struct BigRegatta {
    QTemporaryDir dir;
    QString rFile = bench::writeFleet(dir.path(), classes, boatsPerClass, races);
};

void BM_Site6000(benchmark::State& state) {
    static BigRegatta regatta;
    QTemporaryDir out;
    const QString folder = QDir(out.path()).filePath(QStringLiteral("Webseite"));
    for (auto _ : state) {
        QString text, errors;
        QTextStream o(&text), e(&errors);
        if (cli::run({"site", regatta.rFile, folder}, o, e) != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(errors.left(400)));
            state.SkipWithError("site not written");
            break;
        }
    }
    const QString keep = qEnvironmentVariable("VINDRELLA_BENCH_SITE");
    if (!keep.isEmpty()) {
        QString text, errors;
        QTextStream o(&text), e(&errors);
        if (cli::run({"site", regatta.rFile, keep}, o, e) != 0)
            std::fprintf(stderr, "%s\n", qPrintable(errors.left(400)));
    }
    state.counters["classes"] = classes;
    state.counters["entries"] = classes * boatsPerClass;
}
BENCHMARK(BM_Site6000)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
