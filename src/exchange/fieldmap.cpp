/*
 * Defines the fixed catalogue of importable items and the ini field map that gives each item a CSV
 * column. A MappedItem refers to an item by its index in importItems(), so that order must not
 * change. readFieldMap turns the section's values into mapped items sorted by column, and collects
 * values that are no column number. createFieldMap writes an empty template, and the ensure
 * functions create a missing user map or copy the backup of the other map. The text functions
 * build the user's messages about missing key items and bad values.
 */
#include "exchange/fieldmap.h"

#include "store/inifile.h"
#include "store/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace exchange {

namespace {

// Six items per person. The crew flag marks items that need the crew table, which are only those
// of the 4th to 6th crew.
QList<ImportItem> personItems(const QString& prefix, const QString& fieldPrefix, bool crew) {
    return {{prefix + QStringLiteral("-Name"), fieldPrefix + QStringLiteral("Name"), 20, crew},
            {prefix + QStringLiteral("-Vorname"), fieldPrefix + QStringLiteral("VName"), 15, crew},
            {prefix + QStringLiteral("-Geburtstag"), fieldPrefix + QStringLiteral("JGL"), 10, crew},
            {prefix + QStringLiteral("-Jahrgang"), fieldPrefix + QStringLiteral("JG"), 4, crew},
            {prefix + QStringLiteral("-Club"), fieldPrefix + QStringLiteral("Club"), 8, crew},
            {prefix + QStringLiteral("-DSV-Nr"), fieldPrefix + QStringLiteral("DSV"), 5, crew}};
}

// Written as keys with empty values in the "Hinweis" section, so a new map opens with these
// instructions.
const QStringList notes = {
    QStringLiteral("Die Reihenfolge der Felder der CSV-Datei mit der entsprechenden Ziffer rechts "
                   "vom Feldnamen"),
    QStringLiteral(
        "eingeben. Felder, die in der CSV-Datei nicht vorkommen, erhalten keine Ziffer."),
    QStringLiteral("Zum Schluß die Ini-Datei speichern.")};

// A column number 1 to 99 as typed, or 0.
int columnNumber(const QString& text) {
    // "07" gives 7, while "100", "-1" and "abc" all give 0.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= 99 ? n : 0;
}

} // namespace

const QList<ImportItem>& importItems() {
    // Built once, on the first call, as a function-local static. Indices into this list are stored
    // in MappedItem.item.
    static const QList<ImportItem> items = [] {
        QList<ImportItem> all = {{QStringLiteral("Primärklassen-Nr"), "PKl", 2},
                                 {QStringLiteral("LandesKenner"), "Nat", 3},
                                 {QStringLiteral("Segel-Nr"), "SNr", 10},
                                 {QStringLiteral("Yacht-Name"), "YachtName", 16}};
        // The helmsman, the first crew member and the third crew member are not flagged as crew;
        // the 4th to 6th crew are.
        all += personItems(QStringLiteral("Steuermann"), QStringLiteral("Stm"), false);
        all += personItems(QStringLiteral("Vorschoter"), QStringLiteral("Vsch"), false);
        all += personItems(QStringLiteral("3.Crew"), QStringLiteral("Vsch2"), false);
        all += {{QStringLiteral("Boots-Typ"), "Boot", 30},
                {QStringLiteral("Yardstick"), "Ystck", 3},
                {QStringLiteral("Yst-Korrektur"), "YstckK", 2},
                {QStringLiteral("Yst-Korrekturgrund"), "YKGrund", 16},
                {QStringLiteral("Steuermann-Strasse"), "StmStrasse", 30},
                {QStringLiteral("Steuermann-PLZ-Ort"), "StmPLZOrt", 30},
                {QStringLiteral("Steuermann-Telefon"), "StmTel", 16},
                {QStringLiteral("Steuermann-EMail"), "StmEMail", 35},
                {QStringLiteral("Steuermann-Sonstiges"), "Sonstiges", 12}};
        all += personItems(QStringLiteral("4.Crew"), QStringLiteral("Crew4"), true);
        all += personItems(QStringLiteral("5.Crew"), QStringLiteral("Crew5"), true);
        all += personItems(QStringLiteral("6.Crew"), QStringLiteral("Crew6"), true);
        all += {{QStringLiteral("Quali für Gruppenwertung"), "QualRg", 4},
                {QStringLiteral("ORC-TMF"), "ILC", 6},
                {QStringLiteral("ORC-GPH"), "GPH", 5},
                {QStringLiteral("ORC-PLT"), "PLT", 5},
                {QStringLiteral("ORC-PLD"), "PLD", 5},
                // The registration service's number of the entry: the same
                // boat is found by it on the next download.
                {registrationItemKey, "Reserve", 5}};
        return all;
    }();
    return items;
}

bool FieldMap::hasCrewItems() const {
    // Indexes importItems() directly, so every item in the map must be a valid index, as
    // readFieldMap and setColumn ensure.
    return std::any_of(items.begin(), items.end(),
                       [](const MappedItem& m) { return importItems()[m.item].crew; });
}

QStringList FieldMap::listLines() const {
    QStringList lines;
    // Column 3 of "Segel-Nr" gives the line "\t03\tSegel-Nr".
    for (const MappedItem& m : items)
        lines << QStringLiteral("\t%1\t%2")
                     .arg(m.column, 2, 10, QLatin1Char('0'))
                     .arg(importItems()[m.item].key);
    return lines;
}

FieldMap readFieldMap(const QString& path) {
    FieldMap map;
    map.path = path;
    QFile probe(path);
    // An unopenable file sets readable to false and leaves items empty.
    if (!probe.open(QIODevice::ReadOnly)) {
        map.readable = false;
        return map;
    }
    probe.close();
    const store::IniFile ini(path);
    const QList<ImportItem>& items = importItems();
    for (int i = 0; i < items.size(); ++i) {
        const QString value = ini.readString(fieldMapSection, items[i].key).trimmed();
        // A missing or empty value leaves the item unmapped and is not listed as invalid.
        if (value.isEmpty())
            continue;
        if (const int column = columnNumber(value))
            map.items << MappedItem{column, i};
        else
            map.invalid << items[i].key + QLatin1Char('=') + value;
    }
    // Items are read in catalogue order, and the stable sort keeps that order within a column,
    // matching the order setColumn inserts in.
    std::stable_sort(map.items.begin(), map.items.end(),
                     [](const MappedItem& a, const MappedItem& b) { return a.column < b.column; });
    return map;
}

bool createFieldMap(const QString& path, QString* error) {
    store::IniFile ini(path);
    for (const QString& note : notes)
        ini.writeString(QStringLiteral("Hinweis"), note, QString());
    // The year of a person before the birth date, and the country key
    // spelled as people write it.
    QList<ImportItem> items = importItems();
    // Only the written copy is reordered. Each birth date key that is followed by its year key is
    // swapped with it, so "Steuermann-Jahrgang" is written before "Steuermann-Geburtstag".
    // importItems() and its indices stay as they are.
    for (int i = 0; i + 1 < items.size(); ++i)
        if (items[i].key.endsWith(QLatin1String("-Geburtstag")) &&
            items[i + 1].key.endsWith(QLatin1String("-Jahrgang")))
            std::swap(items[i], items[i + 1]);
    // The country item is written under the key "Landeskenner"; every other item under its own
    // key, each with an empty value.
    for (const ImportItem& item : items)
        ini.writeString(fieldMapSection,
                        item.field == QLatin1String("Nat") ? QStringLiteral("Landeskenner")
                                                           : item.key,
                        QString());
    if (ini.save())
        return true;
    // error may be null when the caller does not need the reason.
    if (error)
        *error = ini.errorString();
    return false;
}

bool ensureFieldMap(const QString& path, store::Ui& ui) {
    // Any existing file is accepted as it is; whether it can be read is reported later by
    // readFieldMap.
    if (QFileInfo::exists(path))
        return true;
    ui.message(store::Icon::Warning,
               QStringLiteral("Die Ini-Datei zum Import der Meldedaten\r\r\"") +
                   QDir::toNativeSeparators(path) +
                   QStringLiteral("\"\r\rwurde nicht gefunden.\r"
                                  "Es wird eine neue Ini-Datei "
                                  "angelegt."),
               store::Buttons::Ok);
    QString error;
    if (createFieldMap(path, &error))
        return true;
    ui.message(store::Icon::Error,
               QStringLiteral("Die Ini-Datei\r\"") + QDir::toNativeSeparators(path) +
                   QStringLiteral("\"\rkann nicht angelegt werden:\r") + error,
               store::Buttons::Ok);
    return false;
}

bool ensureRaceOfficeMap(const QString& iniFolder, const QString& programFolder, store::Ui& ui) {
    const QString path = QDir(iniFolder).filePath(raceOfficeMapFileName);
    if (QFileInfo::exists(path))
        return true;
    // The backup is looked for in the ini folder first, then in the program folder when one is
    // set.
    QString backup = QDir(iniFolder).filePath(raceOfficeBackupFileName);
    if (!QFileInfo::exists(backup) && !programFolder.isEmpty())
        backup = QDir(programFolder).filePath(raceOfficeBackupFileName);
    // This warning comes before the backup is checked, so a missing backup gives a second warning.
    ui.message(store::Icon::Warning,
               QStringLiteral("Die Ini-Datei zum Import der RaceOffice-Meldedaten\r\r\"") +
                   QDir::toNativeSeparators(path) +
                   QStringLiteral("\"\r\rwurde nicht gefunden.\rEs wird deshalb eine Ini-Datei "
                                  "mit gleichem Inhalt aus einem Back-Up erstellt."),
               store::Buttons::Ok);
    if (!QFileInfo::exists(backup)) {
        ui.message(store::Icon::Warning,
                   QStringLiteral("Die Back-Up-Datei\r\r\"") + QDir::toNativeSeparators(backup) +
                       QStringLiteral("\"\r\rwurde auch nicht gefunden!"),
                   store::Buttons::Ok);
        return false;
    }
    if (QFile::copy(backup, path)) {
        // Owner write permission is added to the copy, so the restored map can be changed.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
        return true;
    }
    ui.message(store::Icon::Error,
               QStringLiteral("Die Ini-Datei\r\"") + QDir::toNativeSeparators(path) +
                   QStringLiteral("\"\rkann nicht angelegt werden."),
               store::Buttons::Ok);
    return false;
}

bool FieldMap::maps(const QString& field) const {
    // Matches by field code such as "SNr", not by ini key.
    return std::any_of(items.begin(), items.end(),
                       [&](const MappedItem& m) { return importItems()[m.item].field == field; });
}

QString missingKeyItemsText(const FieldMap& map) {
    QStringList missing;
    // Without a sail number and the helmsman's name no boat can be matched, so both are required.
    if (!map.maps(QStringLiteral("SNr")))
        missing << QStringLiteral("\"Segel-Nr\"");
    if (!map.maps(QStringLiteral("StmName")))
        missing << QStringLiteral("\"Steuermann-Name\"");
    if (missing.isEmpty())
        return QString();
    return QStringLiteral("In der Ini-Datei\r\"") + QDir::toNativeSeparators(map.path) +
           QStringLiteral("\"\rist ") +
           (missing.size() == 1 ? QStringLiteral("dem Feld ") + missing.first()
                                : QStringLiteral("den Feldern ") + missing.join(" und ")) +
           QStringLiteral(" keine Spalte der CSV-Datei zugeordnet.\rOhne Segel-Nr und Namen "
                          "des Steuermanns kann kein Boot erkannt werden; es wird nichts "
                          "importiert.\r\rBitte ordnen Sie ") +
           (missing.size() == 1 ? QStringLiteral("ihm") : QStringLiteral("ihnen")) +
           QStringLiteral(" in der Ini-Datei die Spalte zu.");
}

QString invalidColumnsText(const FieldMap& map) {
    // Empty when every value was a column; otherwise each bad "key=value" is shown on its own
    // line.
    if (map.invalid.isEmpty())
        return QString();
    return QStringLiteral("In der Ini-Datei\r\"") + QDir::toNativeSeparators(map.path) +
           QStringLiteral("\"\rist diesen Feldern keine Spaltennummer von 1 bis 99 "
                          "zugeordnet:\r\r") +
           map.invalid.join(QLatin1Char('\r')) +
           QStringLiteral("\r\rDiese Felder werden nicht importiert.");
}

} // namespace exchange
