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
    const QString& mapPath() const { return map_.path; }
    // "Ini-Datei" only edits the user's own map.
    bool canEditMap() const { return kind_ == MapKind::User; }
    bool plausibility() const { return plausibility_; }
    void setPlausibility(bool on) { plausibility_ = on; }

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
    // The import log has lines to show, sorted.
    void logReady(const QStringList& lines);

private:
    QString userMapPath() const;

    store::Ui& ui_;
    QString iniFolder_;
    QString programFolder_;
    QString csvFolder_;
    MapKind kind_ = MapKind::User;
    FieldMap map_;
    bool plausibility_ = true;
    EntryImportResult result_;
};

} // namespace exchange
