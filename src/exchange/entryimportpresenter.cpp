#include "exchange/entryimportpresenter.h"

#include "store/filegroup.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

EntryImportPresenter::EntryImportPresenter(store::Ui& ui, QObject* parent)
    : QObject(parent), ui_(ui) {}

void EntryImportPresenter::setFolders(const QString& iniFolder, const QString& programFolder) {
    iniFolder_ = iniFolder;
    programFolder_ = programFolder;
}

QString EntryImportPresenter::userMapPath() const {
    return QDir(iniFolder_).filePath(fieldMapFileName);
}

bool EntryImportPresenter::prepare(MapKind kind) {
    kind_ = kind;
    plausibility_ = true;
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
               "die Felder durch \";\" getrennt. Welche Spalte welches Feld enthält, steht in "
               "der Ini-Datei \"%1\"; unten stehen die Felder, denen eine Spalte zugeordnet "
               "ist.\n\n"
               "Passt die Zuordnung nicht, öffnet \"Ini-Datei\" sie zum Bearbeiten. Mit "
               "\"Weiter\" wählen Sie die CSV-Datei.")
        .arg(fieldMapFileName);
}

QString EntryImportPresenter::mapToEdit() {
    const QString path = userMapPath();
    return ensureFieldMap(path, ui_) ? path : QString();
}

bool EntryImportPresenter::start(store::FileGroup& group, const store::Table* clubs) {
    store::FileDialog dialog;
    dialog.title = QStringLiteral("CSV-Datei mit Meldedaten öffnen...");
    dialog.filter = QStringLiteral("Meldedaten (*.csv)|*.csv");
    dialog.defaultExtension = QStringLiteral("csv");
    dialog.initialFolder = csvFolder_;
    const QString file = ui_.openFileName(dialog);
    if (file.isEmpty())
        return false;
    if (!QFileInfo(file).isFile()) {
        ui_.message(store::Icon::Warning,
                    QStringLiteral("Die CSV-Datei mit den Meldedaten\r") +
                        QDir::toNativeSeparators(file) + QStringLiteral("\rwurde nicht gefunden!"),
                    store::Buttons::Ok);
        return false;
    }
    csvFolder_ = QFileInfo(file).absolutePath();
    if (!group.postPendingEdits())
        return false;
    if (map_.hasCrewItems() && !group.ensureCrewTable())
        return false;

    EntryImportSettings settings;
    settings.plausibility = plausibility_;
    settings.clubs = clubs;
    {
        store::WaitCursor wait(ui_);
        result_ = importEntries(group.views(), ui_, map_, file, settings);
    }
    if (!result_.failure.isEmpty()) {
        ui_.message(store::Icon::Error, result_.failure, store::Buttons::Ok);
        return false;
    }
    if (result_.imported > 0) {
        group.markChanged();
        // The class counts follow the imported entries at once.
        group.postPendingEdits();
        Q_EMIT entriesImported();
    }
    if (plausibility_ && !result_.log.isEmpty())
        Q_EMIT logReady(result_.log);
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
