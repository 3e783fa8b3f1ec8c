// Publishing after a scoring run: a regatta of 10 classes of 30 boats in 10
// races is on the local SFTP server (sshd, started here as the tests start
// it); one class is scored again and `vindrella-cli publish` runs as a user
// runs it (open, score every class in list mode, write the site, compare
// with the server's manifest, upload what changed). The goal: under 10
// files and under 2 s.
//
//   build/bench/bench_publish
//
// The "files" counter is what the run uploaded.
#include "benchgroup.h"
#include "testservers.h"

#include "cli/commands.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int classes = 10;
constexpr int boatsPerClass = 30;
constexpr int races = 10;

struct Regatta {
    QTemporaryDir dir;
    QString rFile = bench::writeFleet(dir.path(), classes, boatsPerClass, races);
};

int run(const QStringList& arguments, QString* out = nullptr) {
    QString text, errors;
    QTextStream o(&text), e(&errors);
    const int code = cli::run(arguments, o, e);
    if (code != 0)
        std::fprintf(stderr, "%s\n", qPrintable(errors.left(400)));
    if (out)
        *out = text;
    return code;
}

void BM_PublishRescoredClass(benchmark::State& state) {
    static Regatta regatta;
    QTemporaryDir home;
    SftpServer server(home.path(), QStringLiteral("geheim"));
    if (!server.missing().isEmpty()) {
        state.SkipWithError(qPrintable(server.missing()));
        return;
    }
    qputenv("VINDRELLA_PASSWORT", "geheim");
    const QStringList publish{"publish",        regatta.rFile, "--host",
                              "127.0.0.1",      "--port",      QString::number(server.port()),
                              "--user",         server.user(), "--key",
                              server.keyFile(), "--folder",    "ergebnisse",
                              "--yes"};
    for (int k = 1; k <= classes; ++k)
        run({"score", regatta.rFile, "--class", QString::number(k), "--races", "all"});
    if (run(publish) != 0) {
        state.SkipWithError("first publish failed");
        return;
    }
    const QRegularExpression summary(QStringLiteral("^(\\d+) Dateien hochgeladen"));
    int round = 0, files = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Class 1 with one race more or less each round: its results change.
        const QString racesNow =
            ++round % 2 ? QStringLiteral("1,2,3,4,5,6,7,8,9") : QStringLiteral("all");
        run({"score", regatta.rFile, "--class", "1", "--races", racesNow});
        state.ResumeTiming();
        QString out;
        if (run(publish, &out) != 0) {
            state.SkipWithError("publish failed");
            break;
        }
        files = summary.match(out).captured(1).toInt();
    }
    state.counters["files"] = files;
    state.counters["classes"] = classes;
}
BENCHMARK(BM_PublishRescoredClass)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(6);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
