#pragma once

#include "exchange/fieldmap.h"
#include "exchange/importlog.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace store {
class Table;
class Ui;
struct RegattaViews;
} // namespace store

namespace exchange {

struct CsvLine;

struct EntryImportSettings {
    bool plausibility = true;            // "Plausibilitätsprüfung beim Import"
    const store::Table* clubs = nullptr; // the club file, when one is open
    // "Erste Zeile enthält Spaltennamen": whether the first line names the
    // columns (and is skipped); unset: recognised by what it holds.
    std::optional<bool> headerRow;
};

struct EntryImportResult {
    int imported = 0; // boats stored: created, updated or found unchanged
    int created = 0;
    int updated = 0;
    QList<ImportLogEntry> log;
    // Why nothing was imported (the file, the line and the reason); empty
    // when the import went through.
    QString failure;

    int unchanged() const { return imported - created - updated; }
    bool hasDoubts() const;
    QStringList logLines(LogOrder order = LogOrder::SailNumber) const {
        return importLogLines(log, order);
    }
};

// Whether the first line of a file names its columns: a field equal to the
// name of an item of the map, or no sail number where the lines after it
// have one. `next` are the lines after it (a few suffice).
bool isHeaderRow(const CsvLine& first, const QList<CsvLine>& next, const FieldMap& map);

// Imports the entries of a CSV file through a field map into the open
// group: one boat per line, created or updated. A line finds its boat by
// the registration number, by sail number and helmsman's names, or by the
// sail number or the names within its class; names compared without case,
// accents and umlaut spellings. What changes on a boat is logged. The whole
// file is read and checked first and then written at once; when the store
// refuses a line, nothing is imported. The group is not marked changed here.
EntryImportResult importEntries(store::RegattaViews& views, store::Ui& ui, const FieldMap& map,
                                const QString& csvFile, const EntryImportSettings& settings);

// The closing message of an import, or an empty text when no boat was stored.
QString importResultText(const EntryImportResult& result, bool plausibility);

} // namespace exchange
