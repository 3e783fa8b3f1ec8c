// Results entry on a class of 1,000 boats: choosing a race (loading it into
// the work fields and building the results view) and posting one typed
// rank with its checks, the insertion or gap closing that moves every boat
// behind it included.

#include "entry/resultspresenter.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/keys.h"
#include "store/numbers.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QQueue>
#include <QTemporaryDir>

using store::TableId;

namespace {

constexpr int boats = 1000;

// Answers the questions of the checks from a queue, Yes when it is empty.
class BenchUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons buttons) override {
        if (buttons == store::Buttons::Ok)
            return store::Answer::Ok;
        return answers.isEmpty() ? store::Answer::Yes : answers.dequeue();
    }
    QString openFileName(const store::FileDialog&) override { return file; }
    QString saveFileName(const store::FileDialog&) override { return file; }
    void setWaitCursor(bool) override {}
    QString file;
    QQueue<store::Answer> answers;
};

void insert(store::Table& table, const QList<QPair<const char*, QVariant>>& fields) {
    store::Row row(table.layout().fieldCount());
    for (const auto& [name, value] : fields)
        row[table.layout().fieldIndex(QLatin1String(name))] = value;
    table.insertRow(row);
}

// A saved group: one ranked class of 1,000 boats, race 1 with every place
// given, race 2 still empty.
void makeGroup(const QString& rFile) {
    BenchUi ui;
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
                                            {"Anz_Segler", boats},
                                            {"Gewert_Wf", "100000000000000"}});
    store::Table& segler = *group.table(TableId::Segler);
    store::Table& ergeb = *group.table(TableId::Ergeb);
    store::Table::Transaction inSegler(segler);
    store::Table::Transaction inErgeb(ergeb);
    for (int i = 0; i < boats; ++i) {
        const QString key = store::composeSSNr(QString::number(1000 + i), "GER", 1);
        insert(segler, {{"SSNr", key},
                        {"SNr", QString::number(1000 + i)},
                        {"Nat", "GER"},
                        {"PKl", "1"},
                        {"StmName", "Segler"}});
        insert(ergeb, {{"SSNr", key},
                       {"Wfx", 1},
                       {"Wf", 1},
                       {"GesegRang", QString::number((i * 7) % boats + 1)}});
    }
    inSegler.commit();
    inErgeb.commit();
    group.save();
    group.close();
}

struct Open {
    QTemporaryDir dir;
    BenchUi ui;
    store::FileGroup group{ui};
    store::GroupRules rules{group, ui};
    entry::ResultsPresenter results{group, rules, ui};

    Open() {
        store::setDecimalSeparator(QLatin1Char(','));
        const QString rFile = dir.filePath("Feld.r04");
        makeGroup(rFile);
        group.openFile(rFile);
        results.typeClass(QStringLiteral("1"));
        results.leaveClass();
    }
    ~Open() { group.discard(); }
    void choose(const QString& race) {
        results.typeRace(race);
        results.leaveRace();
    }
};

void BM_ChooseRace(benchmark::State& state) {
    Open open;
    const QString race = state.range(0) == 1 ? QStringLiteral("1") : QStringLiteral("2");
    for (auto _ : state) {
        // Typed as the user types it; the field then shows it right-aligned.
        open.choose(race);
        if (!open.results.isBuilt() || open.results.view().rowCount() != boats)
            state.SkipWithError("race not shown");
    }
}
BENCHMARK(BM_ChooseRace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The heaviest post: the rank of the boat in 10th place deleted (the gap
// closes, 990 boats move up), then typed again for it (No to the dead heat,
// Yes to the insertion: 990 boats move down), alternately.
void BM_PostRank(benchmark::State& state) {
    Open open;
    open.choose(QStringLiteral("1"));
    entry::ResultsPresenter& results = open.results;
    store::View& seg = results.view();
    int position = -1;
    for (int i = 0; i < seg.rowCount() && position < 0; ++i)
        if (seg.valueAt(i, QStringLiteral("GesegRg")).toString().trimmed() == QLatin1String("10"))
            position = i;
    if (position < 0) {
        state.SkipWithError("no tenth place");
        return;
    }
    bool ranked = true;
    for (auto _ : state) {
        results.selectRow(position);
        if (ranked) {
            results.typeRank(QString());
        } else {
            open.ui.answers.clear();
            open.ui.answers << store::Answer::No << store::Answer::Yes;
            results.typeRank(QStringLiteral("10"));
        }
        if (!results.post())
            state.SkipWithError("refused");
        ranked = !ranked;
    }
}
BENCHMARK(BM_PostRank)->Unit(benchmark::kMillisecond);

// A plain post: a code for a boat of the empty race, no other boat moves.
void BM_PostCode(benchmark::State& state) {
    Open open;
    open.choose(QStringLiteral("2"));
    entry::ResultsPresenter& results = open.results;
    int position = 0;
    for (auto _ : state) {
        results.selectRow(position);
        results.typeCode(position % 2 ? QStringLiteral("DNS") : QStringLiteral("DNC"));
        if (!results.post())
            state.SkipWithError("refused");
        position = (position + 1) % boats;
    }
}
BENCHMARK(BM_PostCode)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
