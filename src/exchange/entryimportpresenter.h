#pragma once

#include "exchange/entryimport.h"
#include "exchange/fieldmap.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace store {
class FileGroup;
class Table;
class Ui;
} // namespace store

namespace exchange {

// The logic of the import dialog "Meldedaten aus CSV-Datei importieren":
// which map it shows and explains, the plausibility check, the button that
// opens the map, and the import that "Weiter" starts.
class EntryImportPresenter : public QObject {
    Q_OBJECT
public:
    enum class MapKind { User, RaceOffice };

    explicit EntryImportPresenter(store::Ui& ui, QObject* parent = nullptr);

    // Where the maps are: the ini folder, and the program folder that holds
    // the RaceOffice back-up.
    void setFolders(const QString& iniFolder, const QString& programFolder);
    // The start folder of the open dialog ("MeldeCSVDatei"); it follows the
    // file chosen.
    const QString& csvFolder() const { return csvFolder_; }
    void setCsvFolder(const QString& folder) { csvFolder_ = folder; }

    // Before the dialog is shown: creates or restores a missing map (with
    // its warning), reads it and reports values that are no column. False
    // when there is no map to import with.
    bool prepare(MapKind kind);

    MapKind kind() const { return kind_; }
    QString explanation() const;
    QString header() const { return QStringLiteral(" Feldfolge    Feldname"); }
    QStringList mapLines() const { return map_.listLines(); }
    const FieldMap& map() const { return map_; }
    // The column (from 1) of an item of importItems(), 0 for none.
    int column(int item) const;
    // Gives an item a column of the file (0: none); the map is saved with
    // "Weiter" or saveMap().
    void setColumn(int item, int column);
    bool mapChanged() const { return mapChanged_; }
    // Writes the user's map in its ini form: each item's column number, the
    // rest of the file as it was. False when it cannot be written (the user
    // was told).
    bool saveMap();
    const QString& mapPath() const { return map_.path; }
    // "Ini-Datei" only edits the user's own map.
    bool canEditMap() const { return kind_ == MapKind::User; }
    bool plausibility() const { return plausibility_; }
    void setPlausibility(bool on) { plausibility_ = on; }

    // The file to import, chosen before "Weiter": its first lines are shown
    // column by column. False when cancelled or unreadable (the user was
    // told).
    bool chooseFile();
    const QString& csvFile() const { return csvFile_; }
    // The first lines of entries of the chosen file, and the header row's
    // names (empty without a header row).
    const QList<QStringList>& previewLines() const { return preview_; }
    const QStringList& columnNames() const { return columnNames_; }
    int columnCount() const;
    // "3: Name" (or "3" without a header row): how a column is offered.
    QString columnCaption(int column) const;
    // "Erste Zeile enthält Spaltennamen": set by what the chosen file looks
    // like, changed by the user.
    bool headerRow() const { return headerRow_; }
    void setHeaderRow(bool on);

    // "Ini-Datei" and the menu entry: the user's map, created when missing.
    // Empty when it could not be created (the user was told).
    QString mapToEdit();

    // "Weiter": asks for the CSV file and imports it into the open group.
    // True when entries were imported.
    bool start(store::FileGroup& group, const store::Table* clubs);
    const EntryImportResult& result() const { return result_; }

Q_SIGNALS:
    // Entries were written: the entries tab shows them.
    void entriesImported();
    // The import log has lines to show.
    void logReady(const QList<exchange::ImportLogEntry>& entries);

private:
    QString userMapPath() const;

    store::Ui& ui_;
    QString iniFolder_;
    QString programFolder_;
    QString csvFolder_;
    QString csvFile_;
    QList<QStringList> preview_; // header row (if any) and the first lines
    QStringList columnNames_;
    bool headerRow_ = false;
    bool mapChanged_ = false;
    MapKind kind_ = MapKind::User;
    FieldMap map_;
    bool plausibility_ = true;
    EntryImportResult result_;
};

} // namespace exchange
