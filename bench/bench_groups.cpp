// Regrouping a large group-racing fleet after three races: nearly 1,000
// boats in four groups (996: the overall class holds them all, and a class
// is scored with at most 999 boats), the groups and the overall class scored silently so that the
// overall ranks are current, the boats dealt out anew by the meander and
// the three races fixed in every group class.

#include "entry/groupformation.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using store::TableId;

class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString& text, store::Buttons buttons) override {
        if (qEnvironmentVariableIsSet("BENCH_MESSAGES"))
            qWarning("%s", qPrintable(text));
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

constexpr int Groups = 4;
const QString threeRaces = QStringLiteral("111000000000000");

// Group classes 1 to 4 and the overall class 9; the boats dealt out by
// their "Quali" and three races sailed in those groups.
void makeGroup(const QString& rFile, int count) {
    SilentUi ui;
    ui.file = rFile;
    store::FileGroup group(ui);
    group.setLastFolder(QFileInfo(rFile).absolutePath());
    group.newGroup();
    store::Table& klassen = *group.table(TableId::Klassen);
    for (int k : {1, 2, 3, 4, 9})
        insert(klassen, {{"KlNr", k},
                         {"KlName", QStringLiteral("Gruppe %1").arg(k)},
                         {"Wert_Art", "K"},
                         {"Erg_Art", "R"},
                         {"Pkt_System", "LPS"},
                         {"Kl_Art", k == 9 ? "S" : "P"},
                         {"GR_Wert", true},
                         {"Gewert_Wf", k == 9 ? QStringLiteral("222") : threeRaces}});
    store::Table& segler = *group.table(TableId::Segler);
    store::Table& ergeb = *group.table(TableId::Ergeb);
    store::Table::Transaction inSegler(segler);
    store::Table::Transaction inErgeb(ergeb);
    for (int i = 0; i < count; ++i) {
        const int classNumber = i % Groups + 1;
        const QString key = store::composeSSNr(QString::number(1000 + i), "GER", classNumber);
        insert(segler, {{"SSNr", key},
                        {"SNr", QString::number(1000 + i)},
                        {"Nat", "GER"},
                        {"PKl", QString::number(classNumber)},
                        {"SK1", "9"},
                        {"QualRg", i + 1},
                        {"StmName", "Segler"}});
        for (int race = 1; race <= 3; ++race) {
            // Places within the group, a different order in every race.
            const int inGroup = i / Groups;
            const int place = (inGroup + race * 7) % (count / Groups) + 1;
            insert(ergeb, {{"SSNr", key},
                           {"Wfx", race},
                           {"Wf", race},
                           {"GesegRang", QString::number(place)},
                           {"PKlGr", QString::number(classNumber)}});
        }
    }
    inSegler.commit();
    inErgeb.commit();
    group.save();
    group.close();
}

void setMarks(store::Table& klassen, const QString& marks) {
    const int field = klassen.layout().fieldIndex(QStringLiteral("Gewert_Wf"));
    for (int k = 1; k <= Groups; ++k)
        klassen.updateFields(klassen.findByKey({k}), {{field, marks}});
}

void BM_RegroupAfterThreeRaces(benchmark::State& state) {
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString rFile = dir.filePath("Gruppen.r04");
    makeGroup(rFile, count);
    SilentUi ui;
    store::FileGroup group(ui);
    group.openFile(rFile);
    store::Table& klassen = *group.table(TableId::Klassen);
    for (auto _ : state) {
        state.PauseTiming();
        setMarks(klassen, threeRaces); // as before the regrouping
        state.ResumeTiming();
        entry::GroupFormation formation(group.views(), ui);
        if (!formation.checkClasses(false, Groups) || !formation.checkSecondary() ||
            !formation.formMeander(Groups))
            state.SkipWithError("not regrouped");
    }
    group.discard();
    state.SetComplexityN(count);
}
BENCHMARK(BM_RegroupAfterThreeRaces)
    ->Arg(248)
    ->Arg(996)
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
