// A championship group (a class of 999 boats among 6,000 entries with
// 81,000 results) worked on by the program, each beside bare SQLite calls
// doing the same reads and writes without the table store. Every run ends
// with the ratio of the medians: program / bare SQLite, wall and CPU time.
//
//   build/bench/bench_group                      (5 interleaved repetitions)
//   build/bench/bench_group --benchmark_filter=Score
#include "benchgroup.h"
#include "cli/commands.h"
#include "cli/consoleui.h"
#include "entry/entriespresenter.h"
#include "entry/session.h"
#include "store/entryrules.h"
#include "store/filegroup.h"
#include "store/regattaviews.h"
#include "store/schema.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

using store::TableId;

namespace {

constexpr int classBoats = 999; // the most a class can be scored with
constexpr int otherEntries = 5001;
constexpr int races = 15;
constexpr int scoredRaces = 6;
const char* const letters[] = {"R", "K", "S", "E", "W", "C"};

// --- bare SQLite -------------------------------------------------------------

using bench::Db;
using bench::Statement;

// Every value of every row, held as a loaded table holds it.
using Value = std::variant<std::monostate, qint64, double, std::string>;
using Rows = std::vector<std::vector<Value>>;

Rows readAll(Db& db, const char* table) {
    Statement q(db, std::string("SELECT rowid, * FROM ") + table);
    Rows rows;
    const int n = sqlite3_column_count(q.s);
    while (q.step()) {
        std::vector<Value> row(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(q.s, i)) {
            case SQLITE_INTEGER:
                row[i] = sqlite3_column_int64(q.s, i);
                break;
            case SQLITE_FLOAT:
                row[i] = sqlite3_column_double(q.s, i);
                break;
            case SQLITE_TEXT:
                row[i] = q.text(i);
                break;
            default:
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void check(Db& db, bool full) {
    Statement q(db, full ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)");
    q.step();
}

void syncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

// The files of the group as a save replaces them: each written and synced
// under a temporary name, a journal synced, the old files moved aside, the
// new ones renamed into place, the folder synced, journal and backups gone.
void saveFiles(const QStringList& from, const QStringList& to, const QString& folder) {
    QStringList temporaries;
    for (int i = 0; i < from.size(); ++i) {
        const QString temporary = to[i] + ".tmp";
        QFile::remove(temporary);
        QFile::copy(from[i], temporary);
        syncPath(temporary.toStdString());
        temporaries << temporary;
    }
    const QString journal = QDir(folder).filePath(".bare.journal");
    {
        QFile j(journal);
        j.open(QIODevice::WriteOnly);
        j.write(to.join('\n').toUtf8());
    }
    syncPath(journal.toStdString());
    for (int i = 0; i < to.size(); ++i) {
        QFile::rename(to[i], to[i] + ".old");
        QFile::rename(temporaries[i], to[i]);
    }
    syncPath(folder.toStdString());
    for (const QString& target : to)
        QFile::remove(target + ".old");
    QFile::remove(journal);
}

// --- the group ------------------------------------------------------------------

struct Group {
    QTemporaryDir dir;
    QString folder;
    QString rFile;
    QString file(const char* letter) const { return bench::exampleFile(folder, letter); }
    QStringList files() const {
        QStringList list;
        for (const char* letter : letters)
            if (QFile::exists(file(letter)))
                list << file(letter);
        return list;
    }

    // The example regatta, its class 1 filled up to 999 boats with six races
    // each, and with others: that many more entries in class 4, with
    // results in all fifteen races.
    explicit Group(int others) {
        folder = dir.path();
        rFile = bench::writeExample(folder);
        bench::EntryWriter entries(folder);
        for (int n = 0; n < classBoats - 25; ++n)
            entries.add(n, 1, scoredRaces, [n](int) { return 26 + n; });
        for (int n = 0; n < others; ++n)
            entries.add(10000 + n, 4, races, [n](int) { return n % 300 + 1; });
    }
};

Group& championship() {
    static Group group(otherEntries);
    return group;
}

Group& classAlone() {
    static Group group(0);
    return group;
}

int runCli(const QStringList& arguments) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = cli::run(arguments, o, e);
    if (status != 0)
        std::fprintf(stderr, "%s\n", qPrintable(err.left(400)));
    return status;
}

const QStringList scoreOptions = {"--class", "1", "--races", "1,2,3,4,5,6"};

// --- open --------------------------------------------------------------------------

// Opening the group for work, as the program's File/Open does.
void BM_Open_store(benchmark::State& state) {
    Group& g = championship();
    QTemporaryDir work;
    QString err;
    QTextStream e(&err);
    cli::ConsoleUi ui(e, true);
    entry::Session session(ui);
    store::FileGroup& group = session.group();
    group.setWorkingFolder(work.path());
    for (auto _ : state) {
        if (!group.openFile(g.rFile))
            state.SkipWithError(qPrintable(err));
        state.PauseTiming();
        group.discard();
        state.ResumeTiming();
    }
}

// The columns an open reads of every entry and result: the key and the
// whole numbers, whose range it checks.
const std::map<std::string, const char*> keyColumns = {
    {"Segler", "SELECT rowid, SSNr, LNr, QualRg, MeldeKarte, SegelAnw, CheckIn, Count, GesamtRg, "
               "ReserveB, ReserveS FROM Segler"},
    {"Ergeb", "SELECT rowid, SSNr, Wfx, Wf, ReserveS FROM Ergeb"}};

// Copies to working files, the full check, every row of the small tables
// read, and of entries and results the keys and whole numbers; with
// state.range(0) every row of every table, as an open read them before
// rows were held on demand.
void BM_Open_bare(benchmark::State& state) {
    Group& g = championship();
    QTemporaryDir work;
    const bool allRows = state.range(0) != 0;
    state.SetLabel(allRows ? "every row" : "keys of entries and results");
    for (auto _ : state) {
        std::vector<Rows> tables;
        qint64 keys = 0;
        for (const QString& saved : g.files()) {
            const QString working = QDir(work.path()).filePath(QFileInfo(saved).fileName());
            QFile::remove(working);
            QFile::copy(saved, working);
            Db db(working);
            check(db, true);
            Statement name(db, "SELECT name FROM sqlite_master WHERE type='table'");
            name.step();
            const std::string table = name.text(0);
            if (allRows || !keyColumns.count(table)) {
                tables.push_back(readAll(db, table.c_str()));
                continue;
            }
            Statement q(db, keyColumns.at(table));
            const int n = sqlite3_column_count(q.s);
            while (q.step()) {
                keys += std::hash<std::string>()(q.text(1));
                for (int i = 2; i < n; ++i)
                    keys += sqlite3_column_int64(q.s, i);
            }
        }
        benchmark::DoNotOptimize(tables);
        benchmark::DoNotOptimize(keys);
    }
}

// The damage checks alone, bare: SQLite's full check of every file (as an
// open for work runs it) and its quick check (as info and lists run it).
void BM_Check_bare(benchmark::State& state) {
    Group& g = championship();
    const bool full = state.range(0) != 0;
    state.SetLabel(full ? "integrity_check" : "quick_check");
    for (auto _ : state)
        for (const QString& saved : g.files()) {
            Db db(saved, SQLITE_OPEN_READONLY);
            check(db, full);
        }
}

// --- score ---------------------------------------------------------------------------

void scoreStore(benchmark::State& state, Group& g) {
    for (auto _ : state)
        if (runCli(QStringList{"score", g.rFile} + scoreOptions) != 0)
            state.SkipWithError("score failed");
}

// What the scoring of class 1 reads and writes: working copies with the full
// check, the class's entries and their results, the computed fields written
// back in one transaction per file, and the save of the group.
void scoreBare(benchmark::State& state, Group& g) {
    for (auto _ : state) {
        QTemporaryDir work;
        QStringList workingFiles;
        for (const QString& saved : g.files()) {
            workingFiles << QDir(work.path()).filePath(QFileInfo(saved).fileName());
            QFile::copy(saved, workingFiles.back());
        }
        auto working = [&](const char* letter) {
            return QDir(work.path()).filePath(QStringLiteral("Beispiel-Regatta.%1").arg(letter)) +
                   "04";
        };
        Db r(working("R")), k(working("K")), s(working("S")), x(working("E")), w(working("W"));
        for (Db* db : {&r, &k, &s, &x, &w})
            check(*db, true);
        benchmark::DoNotOptimize(readAll(r, "Regatta"));
        benchmark::DoNotOptimize(readAll(k, "Klassen"));
        std::map<std::string, qint64> entries;
        {
            Statement q(s, "SELECT rowid, * FROM Segler WHERE PKl = '1' OR SK1 = '1' OR SK2 = '1' "
                           "OR SK3 = '1' OR SK4 = '1' OR SK5 = '1'");
            while (q.step())
                entries[q.text(1)] = sqlite3_column_int64(q.s, 0);
        }
        std::vector<qint64> results;
        {
            Statement q(x, "SELECT rowid, SSNr, Wf, GesegRang, GestopZeit, DNF, WfPkt FROM Ergeb");
            while (q.step())
                if (entries.count(q.text(1)))
                    results.push_back(sqlite3_column_int64(q.s, 0));
        }
        benchmark::DoNotOptimize(readAll(w, "Wf"));
        s.exec("BEGIN");
        {
            Statement u(s,
                        "UPDATE Segler SET GesamtRg = ?, GesamtPk = ?, RLPk = ? WHERE rowid = ?");
            int rank = 0;
            for (const auto& [key, id] : entries) {
                u.bind(1, qint64(++rank));
                u.bind(2, std::to_string(rank * 6) + ",0");
                u.bind(3, std::string("12,50"));
                u.bind(4, id);
                u.step();
                u.reset();
            }
        }
        s.exec("COMMIT");
        x.exec("BEGIN");
        {
            Statement u(x, "UPDATE Ergeb SET BerechRang = ?, BerechZeit = ?, GesegZeit = ?, "
                           "WfPkt = ? WHERE rowid = ?");
            for (qint64 id : results) {
                u.bind(1, std::to_string(id % 999 + 1));
                u.bind(2, std::string("01:02:03"));
                u.bind(3, std::string("01:02:03"));
                u.bind(4, std::to_string(id % 999 + 1) + ",0");
                u.bind(5, id);
                u.step();
                u.reset();
            }
        }
        x.exec("COMMIT");
        k.exec("UPDATE Klassen SET Gewert_Ok = 'J', Gewert_Wf = '111111000000000' WHERE KlNr = 1");
        w.exec("UPDATE Wf SET SegGemeldet = '999' WHERE KlNr = '1'");
        QStringList targets;
        for (const QString& saved : g.files())
            targets << QDir(work.path()).filePath("saved-" + QFileInfo(saved).fileName());
        saveFiles(workingFiles, targets, work.path());
    }
}

void BM_Score999InGroup_store(benchmark::State& state) {
    scoreStore(state, championship());
}
void BM_Score999InGroup_bare(benchmark::State& state) {
    scoreBare(state, championship());
}
void BM_Score999Alone_store(benchmark::State& state) {
    scoreStore(state, classAlone());
}
void BM_Score999Alone_bare(benchmark::State& state) {
    scoreBare(state, classAlone());
}

// --- info ------------------------------------------------------------------------------

void BM_Info_store(benchmark::State& state) {
    Group& g = championship();
    for (auto _ : state)
        if (runCli({"info", g.rFile}) != 0)
            state.SkipWithError("info failed");
}

// count(*) per file and the regatta record.
void BM_Info_bare(benchmark::State& state) {
    Group& g = championship();
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString& saved : g.files()) {
            Db db(saved, SQLITE_OPEN_READONLY);
            Statement name(db, "SELECT name FROM sqlite_master WHERE type='table'");
            name.step();
            Statement count(db, "SELECT count(*) FROM " + name.text(0));
            count.step();
            total += sqlite3_column_int64(count.s, 0);
        }
        Db r(g.rFile, SQLITE_OPEN_READONLY);
        benchmark::DoNotOptimize(readAll(r, "Regatta"));
        benchmark::DoNotOptimize(total);
    }
}

// --- list ------------------------------------------------------------------------------

void listStore(benchmark::State& state, Group& g) {
    QTemporaryDir out;
    const QString text = QDir(out.path()).filePath("erg.txt");
    for (auto _ : state)
        if (runCli({"list", g.rFile, "--type", "246", "--class", "1", "--text", text, "--yes"}) !=
            0)
            state.SkipWithError("list failed");
}

void BM_List999InGroup_store(benchmark::State& state) {
    listStore(state, championship());
}
void BM_List999Alone_store(benchmark::State& state) {
    listStore(state, classAlone());
}

// --- post ------------------------------------------------------------------------------

// A new entry written on the entries tab with all classes shown; it sorts
// first, so the running numbers of all 6,000 entries move on by one.
void BM_PostNewEntry_store(benchmark::State& state) {
    Group& g = championship();
    QTemporaryDir work;
    QString err;
    QTextStream e(&err);
    cli::ConsoleUi ui(e, true);
    entry::Session session(ui);
    store::FileGroup& group = session.group();
    group.setWorkingFolder(work.path());
    if (!group.openFile(g.rFile)) {
        state.SkipWithError(qPrintable(err));
        return;
    }
    entry::EntriesPresenter presenter(group, session.rules(), ui);
    presenter.applyClass("A");
    store::View& segler = group.views().segler;
    store::Table& table = *group.table(TableId::Segler);
    const store::TableLayout& layout = table.layout();
    for (auto _ : state) {
        store::Row row(layout.fieldCount());
        row[layout.fieldIndex("SSNr")] = "         1GER&&&0100";
        row[layout.fieldIndex("SNr")] = "1";
        row[layout.fieldIndex("Nat")] = "GER";
        row[layout.fieldIndex("PKl")] = "1";
        row[layout.fieldIndex("StmName")] = "Neu";
        table.insertRow(row);
        store::renumberEntries(segler);
        state.PauseTiming();
        segler.first();
        if (segler.integer("LNr") != 1) {
            state.SkipWithError("not renumbered");
            break;
        }
        table.removeRow(segler.currentRowId());
        store::renumberEntries(segler);
        state.ResumeTiming();
    }
    group.discard();
}

// The same insert, and the running numbers renumbered by one statement.
void BM_PostNewEntry_bare(benchmark::State& state) {
    Group& g = championship();
    QTemporaryDir work;
    const QString path = QDir(work.path()).filePath("S.db");
    QFile::copy(g.file("S"), path);
    Db s(path);
    s.exec("PRAGMA synchronous=OFF");
    for (auto _ : state) {
        s.exec("INSERT INTO Segler (SSNr, Nat, SNr, PKl, StmName) "
               "VALUES ('         1GER&&&0100', 'GER', '1', '1', 'Neu')");
        s.exec("UPDATE Segler SET LNr = n.number FROM (SELECT rowid AS id, row_number() OVER "
               "(ORDER BY SSNr) AS number FROM Segler) AS n WHERE Segler.rowid = n.id AND "
               "Segler.LNr IS NOT n.number");
        state.PauseTiming();
        s.exec("DELETE FROM Segler WHERE SSNr = '         1GER&&&0100'");
        state.ResumeTiming();
    }
}

constexpr auto ms = benchmark::kMillisecond;
BENCHMARK(BM_Open_store)->Unit(ms);
BENCHMARK(BM_Open_bare)->Arg(0)->Arg(1)->Unit(ms);
BENCHMARK(BM_Check_bare)->Arg(1)->Arg(0)->Unit(ms);
BENCHMARK(BM_Score999InGroup_store)->Unit(ms);
BENCHMARK(BM_Score999InGroup_bare)->Unit(ms);
BENCHMARK(BM_Score999Alone_store)->Unit(ms);
BENCHMARK(BM_Score999Alone_bare)->Unit(ms);
BENCHMARK(BM_Info_store)->Unit(ms);
BENCHMARK(BM_Info_bare)->Unit(ms);
BENCHMARK(BM_List999InGroup_store)->Unit(ms);
BENCHMARK(BM_List999Alone_store)->Unit(ms);
BENCHMARK(BM_PostNewEntry_store)->Unit(ms);
BENCHMARK(BM_PostNewEntry_bare)->Unit(ms);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runInterleaved(
        argc, argv,
        {{"Open / bare", "BM_Open_store", "BM_Open_bare/0"},
         {"Open / bare all rows", "BM_Open_store", "BM_Open_bare/1"},
         {"Score999InGroup / bare", "BM_Score999InGroup_store", "BM_Score999InGroup_bare"},
         {"Score999Alone / bare", "BM_Score999Alone_store", "BM_Score999Alone_bare"},
         {"Info / bare", "BM_Info_store", "BM_Info_bare"},
         {"PostNewEntry / bare", "BM_PostNewEntry_store", "BM_PostNewEntry_bare"},
         {"List in group / alone", "BM_List999InGroup_store", "BM_List999Alone_store"}});
    return 0;
}
