#pragma once

#include "exchange/fieldmap.h"

#include <QString>
#include <QStringList>

namespace store {
class Table;
class Ui;
struct RegattaViews;
} // namespace store

namespace exchange {

struct EntryImportSettings {
    bool plausibility = true;            // "Plausibilitätsprüfung beim Import"
    const store::Table* clubs = nullptr; // the club file, when one is open
};

struct EntryImportResult {
    int imported = 0; // boats created or updated
    QStringList log;  // the import log, sorted
    // Why nothing was imported (the file, the line and the reason); empty
    // when the import went through.
    QString failure;
};

// One line of the import log: the sail number right-aligned in 10, tab,
// country, tab, the helmsman's family name, two tabs, the message.
QString importLogLine(const QString& sailNumber, const QString& country, const QString& name,
                      const QString& message);

// Imports the entries of a CSV file through a field map into the open
// group: one boat per line, matched by sail number and helmsman's names,
// created or updated. The whole file is read and checked first and then
// written at once; when the store refuses a line, nothing is imported. The
// group is not marked changed here.
EntryImportResult importEntries(store::RegattaViews& views, store::Ui& ui, const FieldMap& map,
                                const QString& csvFile, const EntryImportSettings& settings);

// The closing message of an import, or an empty text when no line was read.
QString importResultText(const EntryImportResult& result, bool plausibility);

} // namespace exchange
