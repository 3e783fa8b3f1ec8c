// A whole scoring run on a saved group: the class loaded from the tables,
// scored over 15 races with codes, dead heats and two discards, and every
// value written back.

#include "scoring/classscoring.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>

using namespace scoring;
using store::TableId;

namespace {

class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons buttons) override {
        // Past the discard warning; every other question: go on.
        return buttons == store::Buttons::YesNo ? store::Answer::No : store::Answer::Ok;
    }
    QString openFileName(const store::FileDialog&) override { return file; }
    QString saveFileName(const store::FileDialog&) override { return file; }
    void setWaitCursor(bool) override {}
    QString file;
};

void insert(store::Table& table, const QList<QPair<const char*, QVariant>>& fields) {
    store::Row row(table.layout().fieldCount());
    for (const auto& [name, value] : fields)
        row[table.layout().fieldIndex(QLatin1String(name))] = value;
    table.insertRow(row);
}

// A saved group with one class of `count` boats and 15 races of places.
void makeGroup(const QString& rFile, int count) {
    SilentUi ui;
    ui.file = rFile;
    store::FileGroup group(ui);
    group.setLastFolder(QFileInfo(rFile).absolutePath());
    group.newGroup();
    insert(*group.table(TableId::Klassen), {{"KlNr", 1},
                                            {"KlName", "Feld"},
                                            {"Wert_Art", "K"},
                                            {"Erg_Art", "R"},
                                            {"Pkt_System", "LPS"},
                                            {"Kl_Art", "P"},
                                            {"RL_Wert", true},
                                            {"Anz_Strei", 2}});
    store::Table& segler = *group.table(TableId::Segler);
    store::Table& ergeb = *group.table(TableId::Ergeb);
    store::Table::Transaction inSegler(segler);
    store::Table::Transaction inErgeb(ergeb);
    QStringList keys;
    for (int i = 0; i < count; ++i) {
        keys << store::composeSSNr(QString::number(1000 + i), "GER", 1);
        insert(segler, {{"SSNr", keys.last()},
                        {"SNr", QString::number(1000 + i)},
                        {"Nat", "GER"},
                        {"PKl", "1"},
                        {"StmName", "Segler"}});
    }
    QRandomGenerator random(99);
    std::vector<int> places(count);
    const char* const codes[] = {"DNF", "DNC", "OCS", "DNA", "DSQ"};
    for (int race = 1; race <= MaxRaces; ++race) {
        std::iota(places.begin(), places.end(), 1);
        std::shuffle(places.begin(), places.end(), random);
        for (int i = 0; i < count; ++i) {
            // Every tenth place a dead heat with the boat before.
            QString rank = QString::number(places[i] % 10 == 0 ? places[i] - 1 : places[i]);
            QString code;
            if (random.bounded(25) == 0) {
                code = QLatin1String(codes[random.bounded(5)]);
                rank.clear();
            }
            insert(ergeb, {{"SSNr", keys[i]},
                           {"Wfx", race},
                           {"Wf", race},
                           {"GesegRang", rank},
                           {"DNF", code}});
        }
    }
    inSegler.commit();
    inErgeb.commit();
    group.save();
    group.close();
}

void BM_LoadRunWriteBack(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString rFile = dir.filePath("Feld.r04");
    makeGroup(rFile, count);
    SilentUi ui;
    store::FileGroup group(ui);
    group.openFile(rFile);
    ClassScoring scoring(group.views(), ui);
    scoring.reloadSettings();
    RunRequest request;
    request.marks = RaceMarks::fromText("111111111111111");
    request.discards = 2;
    for (auto _ : state) {
        // One discard more or less each time, so that every total and many
        // race points really change and are written.
        request.discards = request.discards == 2 ? 1 : 2;
        scoring.load(1);
        const ScoreOutcome outcome = scoring.run(request, false);
        if (outcome != ScoreOutcome::Written)
            state.SkipWithError("not written");
        benchmark::DoNotOptimize(scoring.workingSet().entries.data());
    }
    group.discard();
    state.SetComplexityN(count);
}
BENCHMARK(BM_LoadRunWriteBack)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
