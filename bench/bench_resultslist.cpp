// The printed results list of a big class: 500 boats, 15 races, crews of
// three, as list type 246 (landscape, every race). Measures the list read
// from the tables of a scored class, its layout into pages and the PDF
// written from them. The last PDF is left in the temporary folder as
// bench_resultslist.pdf for a look at it.
#include "output/engine/pagepainter.h"
#include "output/results/resultslistsource.h"
#include "output/results/resultsreport.h"
#include "scoring/classscoring.h"
#include "store/filegroup.h"
#include "store/keys.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace output;

namespace {

// 119 numbered placeholder headings, shared by the in-memory list and the read request, so both
// paths lay out the same header texts.
QStringList headings() {
    QStringList list;
    for (int entry = 0; entry < 119; ++entry)
        list << QStringLiteral("Eintrag %1").arg(entry);
    return list;
}

// Builds the results list straight in memory, with no tables and no scoring. The layout and PDF
// benchmarks therefore measure only their own step.
ResultsList bigClass() {
    ResultsList list;
    list.listType = 246;
    list.headings = headings();
    list.regattaName = QStringLiteral("Internationale Deutsche Meisterschaft");
    list.title = QStringLiteral("Ergebnis:  Laser Radial");
    list.timestamp = QStringLiteral("13.12.26  01:00");
    list.status = 2;
    list.crewSize = 3;
    list.birthYears = true;
    list.legend = QStringLiteral("( ) = Streicher\rw = Wiedergutmachung");
    list.raceTimes = true;
    list.windData = true;
    for (int race = 1; race <= 15; ++race)
        list.races.push_back(race);
    for (int i = 1; i <= 500; ++i) {
        ListBoat boat;
        boat.rank = i;
        boat.country = QStringLiteral("GER");
        boat.sailNumber = QString::number(200000 + i);
        // The helmsman and the two crew entries make up the three people that crewSize declares.
        boat.helmsman = {QStringLiteral("Mustermann, Hans %1").arg(i), QStringLiteral("1988"),
                         QStringLiteral("KYC"), QStringLiteral("1234")};
        boat.crew[0] = {QStringLiteral("Beispiel, Anna %1").arg(i), QStringLiteral("1991"),
                        QStringLiteral("SVW"), QStringLiteral("2345")};
        boat.crew[1] = {QStringLiteral("Probe, Karl %1").arg(i), QStringLiteral("1990"),
                        QStringLiteral("SVW"), QStringLiteral("2345")};
        for (int race = 1; race <= 15; ++race) {
            // Each race shifts the whole field by one, so every race holds ranks 1 to 500 once
            // each; boat 499 in race 1 gives 500 % 500 + 1 = 1.
            boat.race(race).rank = (i + race) % 500 + 1;
            // Only races 7 and 14 carry negative points; boat 1 in race 7 has rank 9 and points
            // -9.
            boat.race(race).points = float(boat.race(race).rank) * (race % 7 == 0 ? -1 : 1);
        }
        boat.total = float(i * 12);
        list.boats.push_back(boat);
    }
    return list;
}

void BM_Layout246(benchmark::State& state) {
    const ResultsList list = bigClass();
    for (auto _ : state) {
        PageModel model = layoutResultsList(list);
        benchmark::DoNotOptimize(model.pages.data());
        // The counter is overwritten on every iteration, so the page count of the last layout is
        // reported.
        state.counters["pages"] = double(model.pages.size());
    }
}
BENCHMARK(BM_Layout246)->Unit(benchmark::kMillisecond);

void BM_WritePdf246(benchmark::State& state) {
    const ResultsList list = bigClass();
    // The layout is made once, outside the loop, so only the PDF writing is timed. The same file
    // is overwritten each time and the last one stays.
    const PageModel model = layoutResultsList(list);
    const QString file = QDir::temp().filePath(QStringLiteral("bench_resultslist.pdf"));
    for (auto _ : state) {
        if (!writePdf(file, model))
            state.SkipWithError("PDF not written");
    }
}
BENCHMARK(BM_WritePdf246)->Unit(benchmark::kMillisecond);

// Answers every message with Ok and every file dialog with the stored name.
class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons) override {
        return store::Answer::Ok;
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

// An open group with the big class: places shifted from race to race.
void fillGroup(store::FileGroup& group) {
    insert(*group.table(store::TableId::Klassen), {{"KlNr", 1},
                                                   {"KlName", "Laser Radial"},
                                                   {"Wert_Art", "K"},
                                                   {"Erg_Art", "R"},
                                                   {"Pkt_System", "LPS"},
                                                   {"Kl_Art", "P"},
                                                   {"Msch_St", "3"},
                                                   {"Anz_Strei", 2},
                                                   {"Gewert_Wf", QString(15, QLatin1Char('1'))}});
    store::Table& segler = *group.table(store::TableId::Segler);
    store::Table& ergeb = *group.table(store::TableId::Ergeb);
    // The boats and their results are written inside transactions, committed after the last row.
    store::Table::Transaction inSegler(segler);
    store::Table::Transaction inErgeb(ergeb);
    for (int i = 0; i < 500; ++i) {
        const QString key = store::composeSSNr(QString::number(200000 + i), "GER", 1);
        insert(segler, {{"SSNr", key},
                        {"SNr", QString::number(200000 + i)},
                        {"Nat", "GER"},
                        {"PKl", "1"},
                        {"StmName", QStringLiteral("Mustermann %1").arg(i)},
                        {"StmVName", "Hans"},
                        {"VschName", QStringLiteral("Beispiel %1").arg(i)},
                        {"Vsch2Name", QStringLiteral("Probe %1").arg(i)}});
        for (int race = 1; race <= 15; ++race)
            insert(ergeb, {{"SSNr", key},
                           {"Wfx", race},
                           {"Wf", race},
                           {"GesegRang", QString::number((i + race * 7) % 500 + 1)}});
    }
    inSegler.commit();
    inErgeb.commit();
}

void BM_ReadAndLayout246(benchmark::State& state) {
    QTemporaryDir dir;
    SilentUi ui;
    ui.file = dir.filePath("Gross.r04");
    store::FileGroup group(ui);
    group.setLastFolder(dir.path());
    group.newGroup();
    fillGroup(group);
    // Scoring runs once, before the loop: collectResultsList reads the working set that
    // runListMode has filled. The loop therefore times only the reading and the layout.
    scoring::ClassScoring scoring(group.views(), ui);
    scoring.reloadSettings();
    scoring.runListMode(1, 246);
    ResultsListRequest request;
    request.listType = 246;
    request.headings = headings();
    for (auto _ : state) {
        const ResultsList list =
            collectResultsList(request, scoring.workingSet(), group.views(), ui);
        PageModel model = layoutResultsList(list);
        benchmark::DoNotOptimize(model.pages.data());
    }
    group.discard();
}
BENCHMARK(BM_ReadAndLayout246)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // QGuiApplication needs a platform plugin. The offscreen one lets it start without a display,
    // and it is used only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
