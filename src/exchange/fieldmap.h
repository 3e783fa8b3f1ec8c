#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace store {
class Ui;
}

namespace exchange {

inline const QString fieldMapFileName = QStringLiteral("MeldeDaten.ini");
inline const QString raceOfficeMapFileName = QStringLiteral("MeldeDatenRaceOffice.ini");
inline const QString raceOfficeBackupFileName = QStringLiteral("MeldeDatenRaceOfficeBU.ini");
inline const QString fieldMapSection = QStringLiteral("MeldeDatenfelder in der CSV-Datei");
inline const QString registrationItemKey = QStringLiteral("Melde-Nr");

// One data item of the entry import: its key in the map file, the entry
// field it fills and the characters taken at most.
struct ImportItem {
    QString key;
    QString field;
    int width = 0;
    bool crew = false; // crew members 4 to 6 live in the crew record
};

// The 54 items in their fixed order, and the registration number.
const QList<ImportItem>& importItems();

// An item with the CSV column (from 1) that holds it.
struct MappedItem {
    int column = 0;
    int item = 0; // index into importItems()
};

struct FieldMap {
    QString path;
    // By column, items of one column in the order of importItems().
    QList<MappedItem> items;
    // "Key=value" of every value that is no column number 1 to 99.
    QStringList invalid;
    bool readable = true;

    bool hasCrewItems() const;
    // Whether an item that fills this entry field has a column.
    bool maps(const QString& field) const;
    // The lines of the import dialog's list: tab, column as two digits,
    // tab, key.
    QStringList listLines() const;
};

// Reads a map file; keys without regard to letter case.
FieldMap readFieldMap(const QString& path);

// Writes a new, empty MeldeDaten.ini with its notes. False with *error when
// it cannot be written.
bool createFieldMap(const QString& path, QString* error);

// The user's map of the ini folder: created with a warning when missing.
// False when it could not be created (the user was told).
bool ensureFieldMap(const QString& path, store::Ui& ui);
// The RaceOffice map of the ini folder: restored with a warning from its
// back-up (in the ini folder, else the program folder) when missing. False
// when neither is there or the copy failed (the user was told).
bool ensureRaceOfficeMap(const QString& iniFolder, const QString& programFolder, store::Ui& ui);

// Why the map cannot import: no column for the sail number or the
// helmsman's family name. Empty when it can.
QString missingKeyItemsText(const FieldMap& map);

// The warning about values that are no column number, empty when all are.
QString invalidColumnsText(const FieldMap& map);

} // namespace exchange
