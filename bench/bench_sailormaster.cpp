// The copies of the "Stammdaten" tab: 5,000 entries into an empty sailor
// master file, and 5,000 master rows into an empty regatta (each needs a
// free key, looked up by key, and a crew record).
#include "entry/masterdatapresenter.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/keys.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using store::TableId;

namespace {

// The number of entries built, and the count each copy must report.
constexpr int rowCount = 5000;

// Answers every question with Yes and returns empty names from file dialogs.
class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons) override {
        return store::Answer::Yes;
    }
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

// A new group with 5,000 entries in 15 classes, and an empty master file.
struct Transfer {
    QTemporaryDir dir;
    SilentUi ui;
    store::FileGroup group{ui};
    store::GroupRules rules{group, ui};
    // Declared last, so it is built after the group and rules it is given.
    entry::MasterDataPresenter presenter{group, rules, ui};

    Transfer() {
        group.setLastFolder(dir.path());
        group.newGroup();
        // The empty master file is created in the temporary folder before any copy can target it.
        presenter.file().createFile(dir.filePath("Segler.db"));
        store::Table& klassen = *group.table(TableId::Klassen);
        for (int n = 1; n <= 15; ++n) {
            store::Row row(klassen.layout().fieldCount());
            row[klassen.layout().fieldIndex("KlNr")] = n;
            row[klassen.layout().fieldIndex("KlName")] = QStringLiteral("Klasse %1").arg(n);
            klassen.insertRow(row);
        }
        fillEntries();
    }
    ~Transfer() { group.discard(); }

    void fillEntries() {
        store::Table& segler = *group.table(TableId::Segler);
        const store::TableLayout& layout = segler.layout();
        for (int i = 0; i < rowCount; ++i) {
            store::Row row(layout.fieldCount());
            // Classes cycle from 1 to 15, and the sail numbers 1000 to 5999 are distinct, so no
            // two composed keys collide.
            const int classNumber = i % 15 + 1;
            const QString sail = QString::number(1000 + i);
            row[layout.fieldIndex("SSNr")] = store::composeSSNr(sail, "GER", classNumber);
            row[layout.fieldIndex("SNr")] = sail;
            row[layout.fieldIndex("Nat")] = "GER";
            row[layout.fieldIndex("PKl")] = QString::number(classNumber);
            row[layout.fieldIndex("StmName")] = QStringLiteral("Segler%1").arg(i);
            row[layout.fieldIndex("StmVName")] = QStringLiteral("Vorname%1").arg(i);
            row[layout.fieldIndex("Boot")] = "Laser";
            row[layout.fieldIndex("ILC")] = 1.02;
            // Each row is passed through the table's own normalization before it is inserted.
            segler.insertRow(segler.normalized(row));
        }
    }
    // A null table is skipped; the row ids are collected first, then each row is removed by its
    // id.
    static void clear(store::Table* table) {
        if (table)
            for (store::RowId id : table->rowIds())
                table->removeRow(id);
    }
};

// Lazily created and shared by both benchmarks. main resets it before it returns, so the group is
// discarded while the QCoreApplication still exists.
std::unique_ptr<Transfer> fixture;

Transfer& transfer() {
    if (!fixture)
        fixture = std::make_unique<Transfer>();
    return *fixture;
}

void BM_EntriesIntoEmptyMasterFile(benchmark::State& state) {
    Transfer& t = transfer();
    // The entry ids are taken once; each iteration empties the master file while paused, so every
    // copy goes into an empty file.
    const std::vector<store::RowId> entries = t.group.table(TableId::Segler)->rowIds();
    for (auto _ : state) {
        state.PauseTiming();
        Transfer::clear(t.presenter.file().table());
        state.ResumeTiming();
        if (t.presenter.copyToMaster(entries).copied != rowCount)
            state.SkipWithError("not copied");
    }
}
BENCHMARK(BM_EntriesIntoEmptyMasterFile)->Unit(benchmark::kMillisecond);

void BM_MasterRowsIntoEmptyRegatta(benchmark::State& state) {
    Transfer& t = transfer();
    // When this benchmark runs without the first one, or after a run that left the file short, the
    // master file is filled once before timing.
    if (t.presenter.file().table()->rowCount() != rowCount) {
        Transfer::clear(t.presenter.file().table());
        t.presenter.copyToMaster(t.group.table(TableId::Segler)->rowIds());
    }
    const std::vector<store::RowId> sailors = t.presenter.file().table()->rowIds();
    for (auto _ : state) {
        state.PauseTiming();
        // Both the entries and the crew table are emptied, because copying master rows writes into
        // both; without this, later copies would meet existing keys.
        Transfer::clear(t.group.table(TableId::Segler));
        Transfer::clear(t.group.table(TableId::Crew));
        state.ResumeTiming();
        if (t.presenter.copyToEntries(sailors).copied != rowCount)
            state.SkipWithError("not copied");
    }
}
BENCHMARK(BM_MasterRowsIntoEmptyRegatta)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
