#pragma once

// What the benchmarks of a big group share: bare SQLite calls on the saved
// files (to fill them fast, and as the baseline beside the program), the
// example regatta as the starting point, and entries with their results
// written straight into its files.
#include "cli/commands.h"

#include <sqlite3.h>

#include <QDir>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <string>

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

} // namespace bench
