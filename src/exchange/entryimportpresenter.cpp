/*
 * Drives the entry-import dialog, and prepare must come first. prepare picks a field map, creates
 * or restores it when missing, and reads it into map_. setColumn and saveMap edit that map, but
 * only for MapKind::User. chooseFile reads the start of a CSV file into preview_ and guesses
 * whether its first line is a header row. start checks the map, saves it when changed, and hands
 * map_, the file and the header choice to importEntries. The members csvFile_, headerRow_,
 * mapChanged_ and map_ carry the user's choices from the dialog into start.
 */
#include "exchange/entryimportpresenter.h"

#include "exchange/csvreader.h"
#include "exchange/entryfile.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/messageparts.h"
#include "store/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace exchange {

// Only a reference to ui is kept, so the Ui must outlive the presenter.
EntryImportPresenter::EntryImportPresenter(store::Ui& ui, QObject* parent)
    : QObject(parent), ui_(ui) {}

// Call before prepare and mapToEdit: every map path is built from iniFolder_.
void EntryImportPresenter::setFolders(const QString& iniFolder, const QString& programFolder) {
    iniFolder_ = iniFolder;
    programFolder_ = programFolder;
}

QString EntryImportPresenter::userMapPath() const {
    return QDir(iniFolder_).filePath(fieldMapFileName);
}

namespace {

// How many lines of entries the dialog shows.
constexpr int previewLineCount = 5;

store::FileDialog csvDialog(const QString& folder) {
    store::FileDialog dialog;
    dialog.title = QStringLiteral("CSV-Datei mit Meldedaten öffnen...");
    dialog.filter = QStringLiteral("Meldedaten (*.csv)|*.csv");
    dialog.defaultExtension = QStringLiteral("csv");
    dialog.initialFolder = folder;
    return dialog;
}

} // namespace

// Clears everything tied to an earlier run of the dialog, so no old file, preview or unsaved edit
// carries over. Values that are not a column only warn: readFieldMap has already left those items
// out, and the map stays usable.
bool EntryImportPresenter::prepare(MapKind kind) {
    kind_ = kind;
    plausibility_ = true;
    mapChanged_ = false;
    csvFile_.clear();
    preview_.clear();
    columnNames_.clear();
    headerRow_ = false;
    QString path;
    if (kind == MapKind::User) {
        path = userMapPath();
        if (!ensureFieldMap(path, ui_))
            return false;
    } else {
        if (!ensureRaceOfficeMap(iniFolder_, programFolder_, ui_))
            return false;
        path = QDir(iniFolder_).filePath(raceOfficeMapFileName);
    }
    map_ = readFieldMap(path);
    if (!map_.readable) {
        ui_.message(store::Icon::Error,
                    QStringLiteral("Die Ini-Datei\r\"") + QDir::toNativeSeparators(path) +
                        QStringLiteral("\"\rkann nicht gelesen werden."),
                    store::Buttons::Ok);
        return false;
    }
    if (const QString invalid = invalidColumnsText(map_); !invalid.isEmpty())
        ui_.message(store::Icon::Warning, invalid, store::Buttons::Ok);
    return true;
}

QString EntryImportPresenter::explanation() const {
    if (kind_ == MapKind::RaceOffice)
        return QStringLiteral(
                   "Die Meldedaten werden aus der CSV-Datei übernommen, die RaceOffice zum "
                   "Herunterladen anbietet. Die Reihenfolge der Felder in der Ini-Datei \"%1\" "
                   "entspricht diesem Download und darf nicht geändert werden.\n\n"
                   "Mit \"Weiter\" wählen Sie die heruntergeladene CSV-Datei.")
            .arg(raceOfficeMapFileName);
    return QStringLiteral(
               "Die Meldedaten werden aus einer CSV-Datei übernommen: eine Meldung je Zeile, "
               "die Felder durch \";\" getrennt. \"Auswählen...\" zeigt die ersten Zeilen der "
               "Datei. Welche Spalte welches Feld enthält, steht in der Ini-Datei \"%1\": "
               "wählen Sie unten zu einem Feld seine Spalte.\n\n"
               "\"Weiter\" speichert die Zuordnung und importiert die Datei.")
        .arg(fieldMapFileName);
}

// A linear scan of the mapped items; unmapped and unknown items both give 0.
int EntryImportPresenter::column(int item) const {
    for (const MappedItem& m : map_.items)
        if (m.item == item)
            return m.column;
    return 0;
}

void EntryImportPresenter::setColumn(int item, int column) {
    // A change to the column an item already has is a no-op, and so is an item outside
    // importItems(). Neither marks the map changed.
    if (column == this->column(item) || item < 0 || item >= importItems().size())
        return;
    // Dropping the old entry first keeps each item at most once in the map.
    map_.items.removeIf([item](const MappedItem& m) { return m.item == item; });
    // Column 0 leaves the item removed, which is how it is unmapped.
    if (column > 0) {
        // By column, items of one column in the order of the items.
        const auto place =
            std::find_if(map_.items.begin(), map_.items.end(), [&](const MappedItem& m) {
                // Inserts before the first entry with a larger column, or the same column and a
                // larger item. With (2,0),(3,5),(3,9), setColumn(7, 3) gives
                // (2,0),(3,5),(3,7),(3,9). This is the same order readFieldMap's stable sort
                // produces.
                return m.column > column || (m.column == column && m.item > item);
            });
        map_.items.insert(place, MappedItem{column, item});
    }
    mapChanged_ = true;
}

bool EntryImportPresenter::saveMap() {
    // The other map kind is never written, and returns false without a message.
    if (!canEditMap())
        return false;
    store::IniFile ini(map_.path);
    const QList<ImportItem>& items = importItems();
    // Every item is visited, not only mapped ones, so a column the user cleared is written back as
    // an empty value.
    for (int i = 0; i < items.size(); ++i) {
        const int column = this->column(i);
        const QString value = column > 0 ? QString::number(column) : QString();
        // Keys the file lacks and that stay empty are not added.
        if (ini.readString(fieldMapSection, items[i].key).trimmed() != value &&
            (column > 0 || ini.hasKey(fieldMapSection, items[i].key)))
            ini.writeString(fieldMapSection, items[i].key, value);
    }
    if (!ini.save()) {
        ui_.message(store::Icon::Error,
                    QStringLiteral("Die Ini-Datei\r\"") + QDir::toNativeSeparators(map_.path) +
                        QStringLiteral("\"\rkann nicht geschrieben werden:\r") + ini.errorString(),
                    store::Buttons::Ok);
        return false;
    }
    mapChanged_ = false;
    return true;
}

bool EntryImportPresenter::chooseFile() {
    const QString file = ui_.openFileName(csvDialog(csvFolder_));
    // An empty name means the user cancelled the dialog.
    if (file.isEmpty())
        return false;
    QFile in(file);
    // isFile also rejects folders and missing paths before the open is tried.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly)) {
        ui_.message(store::Icon::Warning,
                    store::missingFileText(file, QStringLiteral("Die CSV-Datei mit den "
                                                                "Meldedaten\r") +
                                                     QDir::toNativeSeparators(file) +
                                                     QStringLiteral("\rwurde nicht gefunden!")),
                    store::Buttons::Ok);
        return false;
    }
    csvFolder_ = QFileInfo(file).absolutePath();
    // Enough of the file for a few lines, quoted line breaks and all.
    const EntryFileText text = decodeEntryFile(in.read(64 * 1024));
    const CsvContents contents = readCsv(text.text);
    // On a decode error csvFile_ is not replaced, so an earlier chosen file stays the one to
    // import.
    if (!text.error.isEmpty()) {
        ui_.message(
            store::Icon::Error,
            QStringLiteral("Die CSV-Datei\r\"") + QDir::toNativeSeparators(file) +
                QStringLiteral("\"\rkann nicht gelesen werden.\r\rZeile %1: ").arg(text.errorLine) +
                text.error,
            store::Buttons::Ok);
        return false;
    }
    csvFile_ = file;
    QList<CsvLine> lines;
    for (const CsvLine& record : contents.records) {
        const bool blank = std::all_of(record.fields.begin(), record.fields.end(),
                                       [](const QString& f) { return f.trimmed().isEmpty(); });
        // Blank records are skipped anywhere. A first field starting with "##" is skipped only
        // before the first kept line.
        if (blank || (lines.isEmpty() && record.fields.value(0).startsWith(QLatin1String("##"))))
            continue;
        lines << record;
        // Stops once previewLineCount + 1 lines are kept, six, so a header row still leaves five
        // lines of entries.
        if (lines.size() > previewLineCount)
            break;
    }
    preview_.clear();
    for (const CsvLine& line : lines)
        preview_ << line.fields;
    // The guess needs at least one line; an empty preview means no header row.
    headerRow_ = !lines.isEmpty() && isHeaderRow(lines.first(), lines.mid(1), map_);
    setHeaderRow(headerRow_);
    return true;
}

void EntryImportPresenter::setHeaderRow(bool on) {
    headerRow_ = on;
    // preview_ keeps the header line as its first row; columnNames_ only adds its fields as names.
    columnNames_ = on && !preview_.isEmpty() ? preview_.first() : QStringList();
}

int EntryImportPresenter::columnCount() const {
    qsizetype count = 0;
    // The widest line counts, since CSV lines may have different numbers of fields.
    for (const QStringList& line : preview_)
        count = std::max(count, line.size());
    return int(count);
}

QString EntryImportPresenter::columnCaption(int column) const {
    // Columns count from 1. A missing or blank name gives just the number: with names {"SNr",
    // "Name"}, column 2 gives "2: Name" and column 3 gives "3".
    const QString name = columnNames_.value(column - 1).simplified();
    return name.isEmpty() ? QString::number(column)
                          : QStringLiteral("%1: %2").arg(column).arg(name);
}

QString EntryImportPresenter::mapToEdit() {
    // Always the user's map, whatever kind_ the dialog was prepared for.
    const QString path = userMapPath();
    return ensureFieldMap(path, ui_) ? path : QString();
}

bool EntryImportPresenter::start(store::FileGroup& group, const store::Table* clubs) {
    // The key items are checked before anything is saved or asked for, so a map without them ends
    // here with nothing changed.
    if (const QString missing = missingKeyItemsText(map_); !missing.isEmpty()) {
        ui_.message(store::Icon::Error, missing, store::Buttons::Ok);
        return false;
    }
    if (mapChanged_ && !saveMap())
        return false;
    // Without a file chosen in the dialog, the open dialog is shown now.
    const QString file = csvFile_.isEmpty() ? ui_.openFileName(csvDialog(csvFolder_)) : csvFile_;
    if (file.isEmpty())
        return false;
    if (!QFileInfo(file).isFile()) {
        ui_.message(store::Icon::Warning,
                    store::missingFileText(file, QStringLiteral("Die CSV-Datei mit den "
                                                                "Meldedaten\r") +
                                                     QDir::toNativeSeparators(file) +
                                                     QStringLiteral("\rwurde nicht gefunden!")),
                    store::Buttons::Ok);
        return false;
    }
    csvFolder_ = QFileInfo(file).absolutePath();
    // Pending edits are posted before the import reads the group. The crew table is required only
    // when a crew item is mapped.
    if (!group.postPendingEdits())
        return false;
    if (map_.hasCrewItems() && !group.ensureCrewTable())
        return false;

    EntryImportSettings settings;
    settings.plausibility = plausibility_;
    settings.clubs = clubs;
    // The user's word on the first line counts once a file was shown.
    if (!csvFile_.isEmpty())
        settings.headerRow = headerRow_;
    {
        // The wait cursor lasts only for the import and is gone before any message.
        store::WaitCursor wait(ui_);
        result_ = importEntries(group.views(), ui_, map_, file, settings);
    }
    // A failure means nothing was written, so the group is not marked changed.
    if (!result_.failure.isEmpty()) {
        ui_.message(store::Icon::Error, result_.failure, store::Buttons::Ok);
        return false;
    }
    if (result_.imported > 0) {
        // importEntries does not mark the group changed, so it is done here.
        group.markChanged();
        // The class counts follow the imported entries at once.
        group.postPendingEdits();
        Q_EMIT entriesImported();
    }
    // The log is sent even when no boat was stored.
    if (!result_.log.isEmpty())
        Q_EMIT logReady(result_.log);
    // No failure, but also no stored boat: this still counts as an unsuccessful start.
    if (result_.imported == 0) {
        ui_.message(store::Icon::Information,
                    QStringLiteral("Aus der CSV-Datei wurden keine Meldedaten importiert."),
                    store::Buttons::Ok);
        return false;
    }
    ui_.message(store::Icon::Information, importResultText(result_, plausibility_),
                store::Buttons::Ok);
    return true;
}

} // namespace exchange
