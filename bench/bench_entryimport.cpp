// The entry import of 5,000 lines into a regatta of 15 classes with the
// plausibility check on: once into an empty regatta, once more as updates,
// and again with every first name spelled another way ("Jörg", "Joerg").
#include "exchange/entryimport.h"
#include "store/filegroup.h"
#include "store/regattaviews.h"
#include "store/ui.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using store::TableId;

namespace {

// Line i goes to class i % 15 + 1 and club C(i % 500), so each of the 500 clubs is used by 10
// lines.
constexpr int lineCount = 5000;

// Answers Yes to every question the import asks, so it never stops for input; both file dialogs
// return an empty name.
class SilentUi : public store::Ui {
public:
    store::Answer message(store::Icon, const QString&, store::Buttons) override {
        return store::Answer::Yes;
    }
    QString openFileName(const store::FileDialog&) override { return {}; }
    QString saveFileName(const store::FileDialog&) override { return {}; }
    void setWaitCursor(bool) override {}
};

// A new group with 15 classes, a club file, a map and the CSV file.
struct Import {
    QTemporaryDir dir;
    SilentUi ui;
    store::FileGroup group{ui};
    // Owned here; run() passes the import only a raw pointer to it.
    std::unique_ptr<store::Table> clubs;
    exchange::FieldMap map;
    QString csv;
    QString respelled; // the same lines, the umlauts spelled out

    Import() {
        group.setLastFolder(dir.path());
        group.newGroup();
        store::Table& klassen = *group.table(TableId::Klassen);
        for (int n = 1; n <= 15; ++n) {
            store::Row row(klassen.layout().fieldCount());
            row[klassen.layout().fieldIndex("KlNr")] = n;
            row[klassen.layout().fieldIndex("KlName")] = QStringLiteral("Klasse %1").arg(n);
            row[klassen.layout().fieldIndex("Kl_Art")] = "P";
            klassen.insertRow(row);
        }
        const QString clubFile = dir.filePath("Clubs.db");
        // The club table is created with its layout and then opened for the rows below.
        store::Table::create(clubFile, store::tableLayout(TableId::Clubs), nullptr);
        clubs = store::Table::open(clubFile, TableId::Clubs, nullptr);
        // Row i holds the key "C" + three digits, padded to 8 characters, then "01"; for i = 7 the
        // row is "C007    01", "C007", "S007".
        for (int i = 0; i < 500; ++i)
            clubs->insertRow(
                {QStringLiteral("C%1").arg(i, 3, 10, QChar('0')).leftJustified(8) + "01",
                 QStringLiteral("C%1").arg(i, 3, 10, QChar('0')),
                 QStringLiteral("S%1").arg(i, 3, 10, QChar('0'))});

        QFile mapFile(dir.filePath("MeldeDaten.ini"));
        mapFile.open(QIODevice::WriteOnly);
        // Maps each import field to its column number in the CSV, 1 to 11, in the same order as
        // the CSV header.
        mapFile.write("[MeldeDatenfelder in der CSV-Datei]\nSegel-Nr=1\nLandesKenner=2\n"
                      "Steuermann-Name=3\nSteuermann-Vorname=4\nPrimärklassen-Nr=5\n"
                      "Boots-Typ=6\nSteuermann-Geburtstag=7\nSteuermann-Club=8\n"
                      "Steuermann-DSV-Nr=9\nYardstick=10\nVorschoter-Name=11\n");
        mapFile.close();
        // Read only after close(), so the written text has been flushed to the file.
        map = exchange::readFieldMap(mapFile.fileName());

        csv = writeCsv("meldungen.csv", QStringLiteral("Jörg"));
        respelled = writeCsv("meldungen2.csv", QStringLiteral("Joerg"));
    }
    QString writeCsv(const QString& name, const QString& firstName) {
        const QString path = dir.filePath(name);
        QFile csvFile(path);
        csvFile.open(QIODevice::WriteOnly);
        // The header starts with "##" and names the same 11 columns the map numbers.
        csvFile.write("##Segel-Nr;Land;Name;Vorname;Klasse;Boot;Geburtstag;Club;DSV;Yst;Vsch\n");
        // Placeholders are filled lowest number first, so for i = 517 the line is
        // "1517;GER;Segler517;Jörg517;8;Laser;12.03.1985;C017;S017;113;Crew", with the club and
        // DSV fields matching club row 17.
        for (int i = 0; i < lineCount; ++i)
            csvFile.write(QStringLiteral("%1;GER;Segler%2;%5;%3;Laser;12.03.1985;C%4;S%4;"
                                         "113;Crew\n")
                              .arg(1000 + i)
                              .arg(i)
                              .arg(i % 15 + 1)
                              .arg(i % 500, 3, 10, QChar('0'))
                              .arg(firstName + QString::number(i))
                              .toUtf8());
        return path;
    }
    ~Import() { group.discard(); }

    // An empty file name means the main CSV; the club table goes in through the settings.
    exchange::EntryImportResult run(const QString& file = {}) {
        exchange::EntryImportSettings settings;
        settings.clubs = clubs.get();
        return exchange::importEntries(group.views(), ui, map, file.isEmpty() ? csv : file,
                                       settings);
    }
    // Removes every entry and, if the group has a crew table, every crew row, so the next import
    // starts from an empty regatta.
    void clear() {
        store::Table& segler = *group.table(TableId::Segler);
        for (store::RowId id : segler.rowIds())
            segler.removeRow(id);
        if (store::Table* crew = group.table(TableId::Crew))
            for (store::RowId id : crew->rowIds())
                crew->removeRow(id);
    }
};

std::unique_ptr<Import> fixture;

Import& import() {
    if (!fixture)
        fixture = std::make_unique<Import>();
    return *fixture;
}

void BM_ImportIntoEmptyRegatta(benchmark::State& state) {
    Import& i = import();
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the regatta is untimed, so each timed import finds no entries to match.
        i.clear();
        state.ResumeTiming();
        const exchange::EntryImportResult result = i.run();
        if (result.imported != lineCount)
            state.SkipWithError("not imported");
    }
}
BENCHMARK(BM_ImportIntoEmptyRegatta)->Unit(benchmark::kMillisecond);

// Every line matches an entry of the first run: 5,000 updates.
void BM_ImportAgainAsUpdates(benchmark::State& state) {
    Import& i = import();
    // Setup happens before the loop: one import fills the regatta, and its row count is the number
    // each later run must keep.
    i.clear();
    i.run();
    const int entries = i.group.table(TableId::Segler)->rowCount();
    for (auto _ : state) {
        const exchange::EntryImportResult result = i.run();
        // Importing the same file again must import all 5,000 lines without adding a single entry.
        if (result.imported != lineCount || i.group.table(TableId::Segler)->rowCount() != entries)
            state.SkipWithError("not updated");
    }
}
BENCHMARK(BM_ImportAgainAsUpdates)->Unit(benchmark::kMillisecond);

// Every line finds its entry though its first name is spelled another way:
// 5,000 entries updated, each change logged.
void BM_ImportChangedSpelling(benchmark::State& state) {
    Import& i = import();
    i.clear();
    i.run();
    const int entries = i.group.table(TableId::Segler)->rowCount();
    bool spelledOut = false;
    for (auto _ : state) {
        // The first round reads the spelled-out file and the next one the original, alternating,
        // so every round changes each first name from the round before.
        spelledOut = !spelledOut;
        const exchange::EntryImportResult result = i.run(spelledOut ? i.respelled : i.csv);
        // Each line must update its entry, and the entry count must not change, or the changed
        // name was taken for a new entry.
        if (result.updated != lineCount || i.group.table(TableId::Segler)->rowCount() != entries)
            state.SkipWithError("not found by the changed spelling");
    }
}
BENCHMARK(BM_ImportChangedSpelling)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Dropped before Shutdown and while the application object still exists, so the group's
    // database connections can still be closed.
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
