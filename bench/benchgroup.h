#pragma once

// What the benchmarks of a big group share: bare SQLite calls on the saved
// files (to fill them fast, and as the baseline beside the program), the
// example regatta as the starting point, and entries with their results
// written straight into its files.
#include "cli/commands.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path, int flags = SQLITE_OPEN_READWRITE) {
        sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    }
    ~Db() { sqlite3_close(db); }
    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, error);
            sqlite3_free(error);
        }
    }
};

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(Db& db, const std::string& sql) {
        sqlite3_prepare_v2(db.db, sql.c_str(), -1, &s, nullptr);
    }
    ~Statement() { sqlite3_finalize(s); }
    bool step() { return sqlite3_step(s) == SQLITE_ROW; }
    void reset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void bind(int i, const std::string& text) {
        sqlite3_bind_text(s, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 value) { sqlite3_bind_int64(s, i, value); }
    std::string text(int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return p ? std::string(p, sqlite3_column_bytes(s, i)) : std::string();
    }
};

// The saved file of a table letter of the example regatta in a folder.
inline QString exampleFile(const QString& folder, const char* letter) {
    return QDir(folder).filePath(QStringLiteral("Beispiel-Regatta.%1").arg(letter)) + "04";
}

// Writes the example regatta into the folder; its R file.
inline QString writeExample(const QString& folder) {
    QString out, err;
    QTextStream o(&out), e(&err);
    cli::run({"example", folder}, o, e);
    return QDir(folder).filePath("Beispiel-Regatta.r04");
}

// Entries of the example regatta and their results, in one transaction per
// file: entry n gets sail number 90000 + n.
class EntryWriter {
public:
    explicit EntryWriter(const QString& folder)
        : segler_(exampleFile(folder, "S")), ergeb_(exampleFile(folder, "E")),
          entry_(segler_, "INSERT INTO Segler (SSNr, Nat, SNr, PKl, StmName, StmClub, LNr) "
                          "VALUES (?, 'GER', ?, ?, ?, 'SCK', ?)"),
          result_(ergeb_, "INSERT INTO Ergeb (SSNr, Wfx, Wf, Nat, SNr, GesegRang) "
                          "VALUES (?, ?, ?, 'GER', ?, ?)") {
        segler_.exec("BEGIN");
        ergeb_.exec("BEGIN");
    }
    ~EntryWriter() {
        segler_.exec("COMMIT");
        ergeb_.exec("COMMIT");
    }
    // Entry n in the class, placed in races 1 to `races` as `place` says.
    void add(int n, int classNumber, int races, const std::function<int(int race)>& place) {
        char key[32];
        std::snprintf(key, sizeof key, "%10dGER&&&%02d00", 90000 + n, classNumber);
        const std::string sail = std::to_string(90000 + n);
        entry_.bind(1, std::string(key));
        entry_.bind(2, sail);
        entry_.bind(3, std::to_string(classNumber));
        entry_.bind(4, "Segler " + std::to_string(n));
        entry_.bind(5, qint64(n + 100));
        entry_.step();
        entry_.reset();
        for (int race = 1; race <= races; ++race) {
            result_.bind(1, std::string(key));
            result_.bind(2, qint64(race));
            result_.bind(3, qint64(race));
            result_.bind(4, sail);
            result_.bind(5, std::to_string(place(race)));
            result_.step();
            result_.reset();
        }
    }

private:
    Db segler_, ergeb_;
    Statement entry_, result_;
};

// The example regatta in the folder with its classes, entries, results and
// protocols replaced by a fleet: `classes` classes of `boats` two-person
// boats in `races` races, two discards, a different order in every race and
// no two boats on one place. Its R file.
inline QString writeFleet(const QString& folder, int classes, int boats, int races) {
    const QString rFile = writeExample(folder);
    for (const char* letter : {"K", "S", "E", "W"}) {
        Db db(exampleFile(folder, letter));
        const char* table = *letter == 'K'   ? "Klassen"
                            : *letter == 'S' ? "Segler"
                            : *letter == 'E' ? "Ergeb"
                                             : "Wf";
        db.exec(("DELETE FROM " + std::string(table)).c_str());
    }
    {
        Db db(exampleFile(folder, "K"));
        const std::string marks = std::string(races, '1') + std::string(15 - races, '0');
        Statement insertClass(
            db, ("INSERT INTO Klassen (KlNr, KlName, Wert_Art, Erg_Art, Pkt_System, Kl_Art, "
                 "Msch_St, Anz_Strei, Anz_Segler, Gewert_Wf) "
                 "VALUES (?, ?, 'K', 'R', 'LPS', 'P', '2', 2, ?, '" +
                 marks + "')")
                    .c_str());
        for (int k = 1; k <= classes; ++k) {
            insertClass.bind(1, qint64(k));
            insertClass.bind(2, "Klasse " + std::to_string(k));
            insertClass.bind(3, qint64(boats));
            insertClass.step();
            insertClass.reset();
        }
    }
    EntryWriter entries(folder);
    for (int k = 1; k <= classes; ++k)
        for (int b = 0; b < boats; ++b)
            entries.add(k * 1000 + b, k, races,
                        [b, boats](int race) { return (b * 7 + race * 13) % boats + 1; });
    return rFile;
}

// A pair of benchmarks whose medians are compared: label, measured, other.
struct Ratio {
    const char* label;
    std::string measured;
    std::string other;
};

// Keeps the medians and prints the ratios once all runs are done.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // "BM_Open_bare/0": a benchmark with an argument is named with it.
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            if ((run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") ||
                (run.run_type == Run::RT_Iteration && !run.repetitions))
                medians_[name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (ratios_.empty())
            return;
        std::printf("\n%-26s %12s %12s %12s %12s\n", "ratio (median)", "measured ms", "other ms",
                    "wall", "cpu");
        for (const Ratio& r : ratios_) {
            if (!medians_.count(r.measured) || !medians_.count(r.other))
                continue;
            const auto [mw, mc] = medians_[r.measured];
            const auto [ow, oc] = medians_[r.other];
            std::printf("%-26s %12.2f %12.2f %12.2f %12.2f\n", r.label, mw, ow, mw / ow, mc / oc);
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, std::pair<double, double>> medians_;
};

// Runs the benchmarks in five interleaved repetitions, so that a busy
// moment of a shared machine falls on both sides alike, and prints the
// ratios of the medians.
inline void runInterleaved(int argc, char** argv, std::vector<Ratio> ratios) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace bench
