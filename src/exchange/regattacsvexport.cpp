/*
 * Writes the open file group as one regatta CSV file. exportRegattaCsv asks for a name, gives it
 * the version suffix with versionedCsvName, and applies the refusal and overwrite checks to that
 * final name. It then opens a SafeWriter and builds every section in memory with groupLines before
 * one write and the commit. The StepGuard moves to each record type's step number as its section
 * starts, so a StoreError names the table being written. Values the format had to alter are
 * gathered across all sections and reported only after a successful commit.
 */
#include "exchange/regattacsvexport.h"

#include "exchange/regattacsv.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/safewriter.h"
#include "store/stepnumbers.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {

using store::Buttons;
using store::Icon;
using store::TableId;

namespace {

const QString extension = QStringLiteral(".csv");

const QString cannotCreateText = QStringLiteral("Fehler beim Speichern der CSV-Datei!");
const QString failedText =
    QStringLiteral("Beim Export der Regattadaten in eine CSV-Datei ist ein Fehler aufgetreten!\r"
                   "Es wurde keine CSV-Datei geschrieben.");

// The step numbers of the general error box, by record type.
int stepOf(TableId table) {
    // Only the six record types reach this, so the default gives the race protocols (Wf) 847.
    switch (table) {
    case TableId::Regatta:
        return 842;
    case TableId::Klassen:
        return 843;
    case TableId::Segler:
        return 844;
    case TableId::Crew:
        return 845;
    case TableId::Ergeb:
        return 846;
    default:
        return 847;
    }
}

QString presetName(const store::FileGroup& group) {
    const QString saved = group.savedName();
    // completeBaseName drops only the last suffix, so a group saved as "Kiel.x" presets
    // "Kiel.csv"; an unsaved group gets untitledName plus ".csv".
    const QString base =
        saved.isEmpty() ? store::FileGroup::untitledName : QFileInfo(saved).completeBaseName();
    return base + extension;
}

// The lines of every table of the group, in the order of the record types.
// *changed receives the values that could not be carried unchanged.
QByteArray groupLines(store::FileGroup& group, store::StepGuard& step, QStringList* changed) {
    QByteArray bytes;
    for (const CsvRecordType& type : csvRecordTypes()) {
        // The step is set before the table lookup, so a failure inside writeCsvSection reports the
        // step of the type being written.
        step.set(stepOf(type.table));
        // A group without crews has no crew table: no crew lines then.
        const store::Table* table = group.table(type.table);
        if (!table)
            continue;
        CsvSection section = writeCsvSection(type, *table);
        bytes += section.bytes;
        *changed += section.changed;
    }
    return bytes;
}

} // namespace

// Example: "Kiel" becomes "Kiel.csv" and then "Kiel_V4.6.csv"; "Kiel.CSV" already ends in the
// extension (case ignored), so it becomes "Kiel_V4.6.CSV".
QString versionedCsvName(const QString& chosen) {
    QString name = chosen;
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        name += extension;
    return name.insert(name.size() - extension.size(), QStringLiteral("_V4.6"));
}

QString exportRegattaCsv(store::FileGroup& group, store::Ui& ui, QString& folder) {
    // A closed group returns empty without a message.
    if (!group.isOpen())
        return {};
    store::StepGuard step(store::StepCsvExport);
    store::FileDialog dialog;
    dialog.title = QStringLiteral("CSV-Datei Speichern unter...");
    dialog.filter = QStringLiteral("CSV-Datei (*.csv)|*.csv");
    dialog.defaultExtension = QStringLiteral("csv");
    dialog.initialFolder = folder;
    dialog.fileName = presetName(group);
    const QString chosen = ui.saveFileName(dialog);
    if (chosen.isEmpty())
        return {};
    // The refusal check and the overwrite question use the versioned name, the one actually
    // written.
    const QString file = versionedCsvName(chosen);
    if (const QString refused = store::refusedOutputTarget(file); !refused.isEmpty()) {
        ui.message(Icon::Error, refused, Buttons::Ok);
        return {};
    }
    if (QFileInfo::exists(file) &&
        ui.message(Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   Buttons::YesNo) != store::Answer::Yes)
        return {};
    // The folder is updated before writing, so it changes even when the write later fails.
    folder = QFileInfo(file).absolutePath();

    store::SafeWriter out(file);
    if (!out.begin()) {
        ui.message(Icon::Error,
                   out.refused() ? out.error()
                                 : cannotCreateText + "\r" + QDir::toNativeSeparators(file) + "\r" +
                                       out.reason(),
                   Buttons::Ok);
        return {};
    }
    QStringList changed;
    try {
        // The wait cursor lives only inside the try block, so it is gone before any message box
        // below.
        store::WaitCursor wait(ui);
        const QByteArray bytes = groupLines(group, step, &changed);
        out.write(bytes);
    } catch (const store::StoreError&) {
        // The partial output is dropped before the user is told.
        out.cancel();
        store::showGeneralError(ui, step.current());
        ui.message(Icon::Error, failedText, Buttons::Ok);
        return {};
    }
    // Reached only when all lines were built and written; the file is put in place here.
    if (!out.commit()) {
        ui.message(Icon::Error, failedText + "\r" + out.error(), Buttons::Ok);
        return {};
    }
    // The changed-values warning follows a successful commit only.
    if (!changed.isEmpty())
        ui.message(Icon::Warning,
                   QStringLiteral("Einige Werte kann die CSV-Datei nicht unverändert aufnehmen "
                                  "(\";\", Zeilenumbrüche, Zeichen außerhalb von Windows-1252); "
                                  "sie wurden geändert in:") +
                       "\r" + changed.join(QLatin1Char('\r')),
                   Buttons::Ok);
    return file;
}

} // namespace exchange
