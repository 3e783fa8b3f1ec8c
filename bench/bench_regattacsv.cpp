// Regatta CSV figures on a group of 5,000 entries in 15 classes with 15
// races (75,000 results, 225 race protocols): the export of the whole group
// to a file, and the import of that file with all its checks into a new
// group.
#include "exchange/regattacsvexport.h"
#include "exchange/regattacsvimport.h"
#include "store/filegroup.h"
#include "store/grouprules.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQueue>
#include <QTemporaryDir>

#include <memory>

using namespace store;

namespace {

constexpr int classes = 15;
constexpr int entries = 5000;
constexpr int races = 15;

// Answers every dialog with the next file name and every question with Yes.
class BenchUi : public Ui {
public:
    // Each file dialog takes the next queued name, so a name must be queued before every export or
    // import; taking one from an empty QQueue is not defined.
    QQueue<QString> fileNames;
    Answer message(Icon, const QString&, Buttons) override { return Answer::Yes; }
    QString openFileName(const FileDialog&) override { return fileNames.dequeue(); }
    QString saveFileName(const FileDialog&) override { return fileNames.dequeue(); }
    void setWaitCursor(bool) override {}
};

// A new empty group in its own temporary folder, with the rules object the import needs; the
// members are built in declaration order, so the group exists before the rules use it.
struct OpenGroup {
    QTemporaryDir dir;
    BenchUi ui;
    FileGroup group{ui};
    GroupRules rules{group, ui};

    OpenGroup() {
        group.setLastFolder(dir.path());
        group.newGroup();
    }
};

void insert(Table& table, const QList<std::pair<const char*, QVariant>>& fields) {
    Row row(table.layout().fieldCount());
    for (const auto& [name, value] : fields)
        row[table.layout().fieldIndex(name)] = value;
    table.insertRow(row);
}

// The full group, written straight into its tables.
struct FullGroup : OpenGroup {
    // Built from the fixture's temporary folder, so it is removed with that folder when the
    // fixture ends.
    QString csv = dir.filePath("Bench.csv");

    FullGroup() {
        Table& klassen = *group.table(TableId::Klassen);
        Table& segler = *group.table(TableId::Segler);
        Table& ergeb = *group.table(TableId::Ergeb);
        Table& wf = *group.table(TableId::Wf);
        // All inserts of the four tables happen inside these transactions, which are committed
        // only once every row is written.
        Table::Transaction tk(klassen), ts(segler), te(ergeb), tw(wf);
        for (int k = 1; k <= classes; ++k) {
            insert(klassen, {{"KlNr", k},
                             {"KlName", QStringLiteral("Klasse %1").arg(k)},
                             {"Wert_Art", "K"},
                             {"Q_Fakt", 1.2},
                             {"KlHinweis", "Bahn A\r\nStart 10:00"}});
            for (int race = 1; race <= races; ++race)
                insert(wf, {{"KlWf", QStringLiteral("%1%2G1")
                                         .arg(k, 2, 10, QChar('0'))
                                         .arg(race, 2, 10, QChar('0'))},
                            {"KlNr", QString::number(k)},
                            {"WfNr", QString::number(race)},
                            {"WfArt", "Gestartet"}});
        }
        for (int i = 0; i < entries; ++i) {
            const int k = i % classes + 1;
            // The sail number is right-aligned in ten places and the class in two; entry 16 of
            // class 2 gives "        16GER&&& 2 1".
            const QString key = QStringLiteral("%1GER&&&%2 1").arg(i, 10).arg(k, 2);
            insert(segler, {{"SSNr", key},
                            {"LNr", i + 1},
                            {"Nat", "GER"},
                            {"SNr", QString::number(i)},
                            {"YachtName", QStringLiteral("Yacht %1").arg(i)},
                            {"StmName", QStringLiteral("Müller %1").arg(i)},
                            {"StmVName", "Hans"},
                            {"PKl", QString::number(k)},
                            {"GPH", 612.5},
                            {"CheckIn", true}});
            for (int race = 1; race <= races; ++race)
                insert(ergeb, {{"SSNr", key},
                               {"Wfx", race},
                               {"Wf", race},
                               {"SNr", QString::number(i)},
                               {"GesegRang", QString::number(i / classes + 1)},
                               {"WfPkt", QString::number(i / classes + 1) + ",0"}});
        }
        tk.commit();
        ts.commit();
        te.commit();
        tw.commit();
        QString folder;
        // The first export writes the file that the import benchmark reads, so it runs once here,
        // inside the fixture.
        ui.fileNames << csv;
        exchange::exportRegattaCsv(group, ui, folder);
    }
};

// A function-local static is built on the first call only; main calls this before the benchmarks,
// so its construction stays out of every timing.
FullGroup& fullGroup() {
    static FullGroup g;
    return g;
}

void BM_ExportRegattaCsv(benchmark::State& state) {
    FullGroup& g = fullGroup();
    QString folder;
    for (auto _ : state) {
        // Each export dequeues one name, so a fresh one is queued on every iteration.
        g.ui.fileNames << g.dir.filePath("Export.csv");
        benchmark::DoNotOptimize(exchange::exportRegattaCsv(g.group, g.ui, folder));
    }
}

void BM_ImportRegattaCsvIntoNewGroup(benchmark::State& state) {
    // The file is looked up in the fixture's folder, so the fixture must exist before this runs.
    const QString csv = fullGroup().dir.filePath("Bench_V4.6.csv");
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh, empty target group for each iteration, built while timing is paused, so only
        // the import itself is measured.
        auto target = std::make_unique<OpenGroup>();
        target->ui.fileNames << csv;
        state.ResumeTiming();
        const bool imported = exchange::importRegattaCsv(target->group, target->rules, target->ui);
        state.PauseTiming();
        // 5,000 entries × 15 races must give 75,000 result rows, or the run is marked failed.
        if (!imported || target->group.table(TableId::Ergeb)->rowCount() != entries * races)
            state.SkipWithError("the import failed");
        // The target group and its temporary folder are destroyed while timing is paused.
        target.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ExportRegattaCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRegattaCsvIntoNewGroup)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    fullGroup(); // built once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
