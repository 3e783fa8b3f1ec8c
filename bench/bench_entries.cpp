// The entries tab on a group of 5,000 entries in 15 classes: choosing "A",
// typing and posting one entry, renumbering after an insert.
#include "entry/entriespresenter.h"
#include "store/entryrules.h"
#include "store/filegroup.h"
#include "store/grouprules.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

using store::TableId;
using Command = entry::EntriesPresenter::Command;

namespace {

// Entries are spread over the classes by i % 15 + 1, so classes 1 to 5 get 334 entries and classes
// 6 to 15 get 333 (5,000 = 15 × 333 + 5).
constexpr int entryCount = 5000;

// Answers Yes to every message, so any question the presenter or the rules ask goes ahead without
// waiting; both file dialogs return an empty name.
class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons) override {
        return store::Answer::Yes;
    }
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

// The row has one slot per field of the layout; only the named fields are set, and every other
// slot keeps its default-constructed value.
void insert(store::Table& table, const QList<QPair<QString, QVariant>>& fields) {
    store::Row row(table.layout().fieldCount());
    for (const auto& [name, value] : fields)
        row[table.layout().fieldIndex(name)] = value;
    table.insertRow(row);
}

// A new group with 15 classes and their entries, and the entries tab.
struct Entries {
    QTemporaryDir dir;
    SilentUi ui;
    // Declared before the rules and the presenter, which are given the group in their
    // initialisers, so it is built first and destroyed last.
    store::FileGroup group{ui};
    store::GroupRules rules{group, ui};
    entry::EntriesPresenter presenter{group, rules, ui};

    Entries() {
        group.setLastFolder(dir.path());
        group.newGroup();
        for (int n = 1; n <= 15; ++n)
            insert(*group.table(TableId::Klassen), {{"KlNr", n},
                                                    {"KlName", QStringLiteral("Klasse %1").arg(n)},
                                                    {"Wert_Art", "K"},
                                                    {"Erg_Art", "R"},
                                                    {"Msch_St", "2"},
                                                    {"Kl_Art", "P"}});
        // Runs after the 15 class rows are inserted, so the reloaded class table holds classes 1
        // to 15.
        rules.classTable().reload(group.views().klass);
        store::Table& segler = *group.table(TableId::Segler);
        // All 5,000 inserts go into one transaction, committed once after the loop.
        store::Table::Transaction transaction(segler);
        for (int i = 0; i < entryCount; ++i) {
            // For example, i = 0 gives class 1 and sail 1000, i = 14 gives class 15 and sail 1014,
            // i = 15 gives class 1 again with sail 1015.
            const int classNumber = i % 15 + 1;
            const QString sail = QString::number(1000 + i);
            // The key is "00", the sail number right-aligned in 10 characters, "GER&&&", the
            // two-digit class and "00"; for i = 0 that is "00" + six spaces + "1000GER&&&0100".
            insert(
                segler,
                {{"SSNr",
                  QStringLiteral("00%1GER&&&%2").arg(sail, 10).arg(classNumber, 2, 10, QChar('0')) +
                      "00"},
                 {"SNr", sail},
                 {"Nat", "GER"},
                 {"PKl", QString::number(classNumber)},
                 {"StmName", QStringLiteral("Segler %1").arg(i)},
                 {"StmClub", "SCK"}});
        }
        transaction.commit();
    }
    ~Entries() { group.discard(); }
};

// Made on first use and dropped before the application ends, while the
// database connections are still there to close.
std::unique_ptr<Entries> fixture;

// Builds the fixture on the first call; each benchmark calls it before its timed loop, so setup is
// never timed.
Entries& entries() {
    if (!fixture)
        fixture = std::make_unique<Entries>();
    return *fixture;
}

void BM_ChooseAllClasses(benchmark::State& state) {
    Entries& e = entries();
    for (auto _ : state) {
        // Choosing class 3 untimed first makes every timed choice of "A" a real switch from one
        // class to all of them.
        state.PauseTiming();
        e.presenter.applyClass("3");
        state.ResumeTiming();
        e.presenter.applyClass("A");
        benchmark::DoNotOptimize(e.presenter.view().count());
    }
}
BENCHMARK(BM_ChooseAllClasses)->Unit(benchmark::kMillisecond);

// A new entry typed into the panel and posted by leaving its sail number;
// it sorts first, so every running number after it changes.
void BM_TypeAndPostEntry(benchmark::State& state) {
    Entries& e = entries();
    // Chosen once before the loop, so each timed post happens with all classes shown.
    e.presenter.applyClass("A");
    store::View& segler = e.group.views().segler;
    for (auto _ : state) {
        e.presenter.run(Command::Insert);
        e.presenter.typeField("StmName", "Neu");
        // Each field is typed and then left, in this order; leaving the sail number is the step
        // that posts the new entry.
        e.presenter.leaveField("StmName", "Neu");
        e.presenter.typeField("SNr", "1");
        e.presenter.leaveField("SNr", "1");
        state.PauseTiming();
        // A posted entry is no longer being edited, and with sail 1 it sorts first, so its running
        // number must be 1.
        if (segler.isEditing() || segler.integer("LNr") != 1)
            state.SkipWithError("not posted");
        // Removing the new first entry untimed brings the group back to its 5,000 entries for the
        // next round.
        segler.first();
        segler.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TypeAndPostEntry)->Unit(benchmark::kMillisecond);

// An entry written before all others: the running numbers of all 5,000
// move on by one.
void BM_RenumberAfterInsert(benchmark::State& state) {
    Entries& e = entries();
    e.presenter.applyClass("A");
    store::View& segler = e.group.views().segler;
    store::Table& table = *e.group.table(TableId::Segler);
    for (auto _ : state) {
        state.PauseTiming();
        // Sail 1 padded with spaces sorts before every "00      1000…" key, since a space sorts
        // before a digit.
        insert(table, {{"SSNr", "00         1GER&&&0100"}, {"SNr", "1"}, {"PKl", "1"}});
        state.ResumeTiming();
        // Only the renumbering is timed; the insert and the cleanup are not.
        store::renumberEntries(segler);
        state.PauseTiming();
        segler.first();
        table.removeRow(segler.currentRowId());
        // Renumbering after the removal puts the running numbers back to 1 to 5,000, so every
        // round starts the same.
        store::renumberEntries(segler);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenumberAfterInsert)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture is dropped here, before the application object goes out of scope.
    fixture.reset();
    return 0;
}
