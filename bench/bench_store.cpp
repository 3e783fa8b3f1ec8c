// Table store figures on a group of 5,000 entries and 75,000 result records:
// opening, narrowing, walking, locating and posting.
#include "store/regattaviews.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace store;

namespace {

constexpr int entries = 5000;
constexpr int races = 15;

struct Group {
    QTemporaryDir dir;
    QString seglerPath = dir.filePath("BenchS.db");
    QString ergebPath = dir.filePath("BenchE.db");

    Group() {
        Table::create(seglerPath, tableLayout(TableId::Segler), nullptr);
        Table::create(ergebPath, tableLayout(TableId::Ergeb), nullptr);
        auto segler = Table::open(seglerPath, TableId::Segler, nullptr);
        auto ergeb = Table::open(ergebPath, TableId::Ergeb, nullptr);
        const TableLayout& s = segler->layout();
        const TableLayout& e = ergeb->layout();
        Table::Transaction ts(*segler);
        Table::Transaction te(*ergeb);
        for (int i = 0; i < entries; ++i) {
            const QString key =
                QStringLiteral("00%1GER&&&%2").arg(i, 10).arg(i % 15 + 1, 2, 10, QChar('0')) + "00";
            Row r(s.fieldCount());
            r[s.fieldIndex("SSNr")] = key;
            r[s.fieldIndex("SNr")] = QString::number(i);
            r[s.fieldIndex("PKl")] = QString::number(i % 15 + 1);
            r[s.fieldIndex("SK1")] = QString::number((i + 7) % 15 + 1);
            r[s.fieldIndex("StmName")] = QStringLiteral("Segler %1").arg(i);
            r[s.fieldIndex("Count")] = i;
            segler->insertRow(r);
            for (int race = 1; race <= races; ++race) {
                Row x(e.fieldCount());
                x[0] = key;
                x[1] = race;
                x[2] = race;
                x[e.fieldIndex("GesegRang")] = QString::number(i % 300 + 1);
                ergeb->insertRow(x);
            }
        }
        ts.commit();
        te.commit();
        segler->ensureKeys();
        ergeb->ensureKeys();
    }
};

Group& group() {
    static Group g;
    return g;
}

void BM_OpenGroupTables(benchmark::State& state) {
    for (auto _ : state) {
        auto segler = Table::open(group().seglerPath, TableId::Segler, nullptr);
        auto ergeb = Table::open(group().ergebPath, TableId::Ergeb, nullptr);
        benchmark::DoNotOptimize(ergeb->rowCount());
    }
}

struct Opened {
    std::unique_ptr<Table> segler = Table::open(group().seglerPath, TableId::Segler, nullptr);
    std::unique_ptr<Table> ergeb = Table::open(group().ergebPath, TableId::Ergeb, nullptr);
    RegattaViews views;
    Opened() {
        for (View* v : views.viewsOf(TableId::Segler)) {
            v->bind(segler.get());
            v->open();
        }
        for (View* v : views.viewsOf(TableId::Ergeb)) {
            v->bind(ergeb.get());
            v->open();
        }
    }
};

void BM_NarrowSegToClassAndWalk(benchmark::State& state) {
    Opened o;
    int pass = 0;
    for (auto _ : state) {
        narrowResultsEntriesOfClass(o.views.seg, pass++ % 15 + 1);
        int n = 0;
        for (bool ok = o.views.seg.first(); ok; ok = o.views.seg.next())
            n += o.views.seg.integer("Count");
        benchmark::DoNotOptimize(n);
    }
}

void BM_NarrowErgebToRaceAndWalk(benchmark::State& state) {
    Opened o;
    int race = 0;
    for (auto _ : state) {
        narrowResultsOfRace(o.views.ergeb, race++ % 15 + 1);
        int n = 0;
        for (bool ok = o.views.ergeb.first(); ok; ok = o.views.ergeb.next())
            n += o.views.ergeb.text("GesegRang").size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_LocateCaseInsensitive(benchmark::State& state) {
    Opened o;
    int i = 0;
    for (auto _ : state) {
        const bool found = o.views.segler.locate(
            {"StmName"}, {QStringLiteral("SEGLER %1").arg(i++ * 37 % entries)}, true);
        benchmark::DoNotOptimize(found);
    }
}

void BM_PostEdit(benchmark::State& state) {
    Opened o;
    View& v = o.views.ergeb;
    narrowResultsOfRace(v, 3);
    v.first();
    int i = 0;
    for (auto _ : state) {
        v.edit();
        v.setValue("BerechRang", QString::number(i++ % 999));
        v.post();
        if (!v.next())
            v.first();
    }
}

} // namespace

BENCHMARK(BM_OpenGroupTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowSegToClassAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NarrowErgebToRaceAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateCaseInsensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostEdit)->Iterations(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    group(); // built once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
