#include "cli/stammcommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/masterdatapresenter.h"
#include "entry/session.h"
#include "master/sailorcolumns.h"
#include "master/sailorexport.h"
#include "master/sailorrules.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "store/messageparts.h"
#include "store/regattaviews.h"
#include "store/safewriter.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

const QString commandName = QStringLiteral("stamm");

struct StammOptions {
    QString masterFile;
    bool create = false;
    QString from;
    QStringList sailNumbers;
    QString to;
    QStringList sailors; // "Name,Vorname"
    QString exportFile;
    bool yes = false;
};

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, StammOptions& options) {
    options.masterFile = given.positional.value(0);
    options.create = given.has(QStringLiteral("new"));
    options.yes = given.has(QStringLiteral("yes"));
    options.from = given.value(QStringLiteral("from"));
    options.to = given.value(QStringLiteral("to"));
    options.exportFile = given.value(QStringLiteral("export"));
    for (const QString& text : given.values(QStringLiteral("sail")))
        for (const QString& number : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.sailNumbers << number.trimmed();
    options.sailors = given.values(QStringLiteral("sailor"));
    if (!options.sailNumbers.isEmpty() && options.from.isEmpty())
        return QStringLiteral("--sail gilt nur mit --from.");
    if (!options.sailors.isEmpty() && options.to.isEmpty())
        return QStringLiteral("--sailor gilt nur mit --to.");
    if (!options.from.isEmpty() && !options.to.isEmpty())
        return QStringLiteral("--from und --to schließen sich aus.");
    return QString();
}

// The group's R file, opened in the command's own folder: for work, or only
// to be read (the saved state, also while another program has it open).
bool openGroup(store::FileGroup& group, const ScratchFolder& scratch, const QString& rFile,
               store::Ui& ui, store::FileGroup::Purpose purpose = store::FileGroup::Purpose::Work) {
    if (!scratch.isValid()) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Es kann kein temporärer Ordner angelegt werden."),
                   store::Buttons::Ok);
        return false;
    }
    if (!QFileInfo(rFile).isFile()) {
        ui.message(store::Icon::Error,
                   store::missingFileText(
                       rFile, QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(rFile)),
                   store::Buttons::Ok);
        return false;
    }
    group.setWorkingFolder(scratch.path());
    const QString path = QFileInfo(rFile).absoluteFilePath();
    if (purpose == store::FileGroup::Purpose::Inspect) {
        store::GroupLock lock;
        if (!lock.acquire(store::groupBase(path), QFileInfo(path).fileName()))
            ui.message(store::Icon::Warning,
                       QStringLiteral("Die Datei-Gruppe \"%1\" ist in einem anderen Programm "
                                      "geöffnet. Übernommen wird ihr gespeicherter Stand; was "
                                      "dort noch nicht gespeichert ist, fehlt.")
                           .arg(QDir::toNativeSeparators(path)),
                       store::Buttons::Ok);
    }
    return group.openFile(path, purpose);
}

// The entries with one of the sail numbers, or all.
std::vector<store::RowId> chosenEntries(const store::View& entries, const QStringList& numbers) {
    std::vector<store::RowId> rows;
    for (int i = 0; i < entries.count(); ++i) {
        const QString sailNumber = entries.valueAt(i, "SNr").toString().trimmed();
        if (numbers.isEmpty() || numbers.contains(sailNumber, Qt::CaseInsensitive))
            rows.push_back(entries.rowIdAt(i));
    }
    return rows;
}

// The master rows of the sailors named "Name,Vorname", or all; a name not
// found is told and gives no rows.
bool chosenSailors(const store::View& sailors, const QStringList& names, store::Ui& ui,
                   std::vector<store::RowId>& rows) {
    if (names.isEmpty()) {
        rows = sailors.rowIds();
        return true;
    }
    for (const QString& name : names) {
        const QString identity = master::sailorIdentity(
            name.section(QLatin1Char(','), 0, 0), name.section(QLatin1Char(','), 1).trimmed());
        bool found = false;
        for (int i = 0; i < sailors.count(); ++i) {
            const QString rowIdentity =
                master::sailorIdentity(sailors.valueAt(i, "StmName").toString(),
                                       sailors.valueAt(i, "StmVName").toString());
            if (rowIdentity.compare(identity, Qt::CaseInsensitive) == 0) {
                rows.push_back(sailors.rowIdAt(i));
                found = true;
            }
        }
        if (!found) {
            ui.message(
                store::Icon::Error,
                QStringLiteral("Der Segler \"%1\" steht nicht in der Segler-Stammdatei.").arg(name),
                store::Buttons::Ok);
            return false;
        }
    }
    return true;
}

void listSailors(const store::View& sailors, QTextStream& out) {
    for (int i = 0; i < sailors.count(); ++i) {
        QStringList cells;
        for (const char* field : {"IndName", "Nat", "SNr", "Boot", "RegName", "KlName"})
            cells << ConsoleUi::printable(sailors.valueAt(i, field).toString().trimmed());
        out << cells.join(QLatin1Char('\t')) << '\n';
    }
}

bool createMasterFile(master::MasterFile& file, const QString& path, store::Ui& ui) {
    if (const QString refused = store::refusedMasterTarget(path); !refused.isEmpty()) {
        ui.message(store::Icon::Error, refused, store::Buttons::Ok);
        return false;
    }
    if (QFileInfo::exists(path) &&
        ui.message(store::Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   store::Buttons::YesNo) != store::Answer::Yes)
        return false;
    return file.createFile(QFileInfo(path).absoluteFilePath());
}

bool exportAll(master::MasterFile& file, const QString& target, bool yes, store::Ui& ui,
               QTextStream& out) {
    if (const QString refused = store::refusedOutputTarget(target); !refused.isEmpty()) {
        ui.message(store::Icon::Error, refused, store::Buttons::Ok);
        return false;
    }
    if (QFileInfo::exists(target) && !yes &&
        ui.message(store::Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   store::Buttons::YesNo) != store::Answer::Yes)
        return false;
    const QList<master::GridColumn> columns =
        master::defaultShownColumns(master::SailorGrid::Master);
    QString unmappable;
    const QString failure = master::writeSailorExport(
        target, columns, master::exportRows(file.view(), columns), &unmappable);
    if (!failure.isEmpty()) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Fehler-Nr.:  770\rDie Datei \"%1\" wurde  n i c h t  "
                                  "geschrieben.\r")
                           .arg(target) +
                       failure,
                   store::Buttons::Ok);
        return false;
    }
    if (!unmappable.isEmpty())
        ui.message(store::Icon::Warning,
                   QStringLiteral("Diese Zeichen kann die Text-Datei (Windows-1252) nicht "
                                  "aufnehmen; sie wurden als \"?\" geschrieben: ") +
                       unmappable,
                   store::Buttons::Ok);
    out << "Exportiert: " << file.view().count() << " Segler nach " << target << '\n';
    return true;
}

int runStamm(Invocation& invocation) {
    StammOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, commandName);
    for (const QString& group : {options.from, options.to})
        if (!group.isEmpty() && !isGroupFileArgument(invocation, group, commandName))
            return UsageError;

    ConsoleUi ui(invocation.err, options.yes);
    entry::Session session(ui);
    entry::MasterDataPresenter presenter(session.group(), session.rules(), ui);
    master::MasterFile& file = presenter.file();
    const QString masterFile = QFileInfo(options.masterFile).absoluteFilePath();
    if (options.create) {
        if (!createMasterFile(file, masterFile, ui))
            return Failed;
    } else if (!presenter.openFile(masterFile)) {
        return Failed;
    }

    const bool onlyList = !options.create && options.from.isEmpty() && options.to.isEmpty() &&
                          options.exportFile.isEmpty();
    if (onlyList) {
        listSailors(file.view(), invocation.out);
        return Success;
    }
    ScratchFolder scratch;
    store::FileGroup& group = session.group();
    if (!options.from.isEmpty()) {
        if (!openGroup(group, scratch, options.from, ui, store::FileGroup::Purpose::Inspect))
            return Failed;
        const entry::SailorTransfer transfer =
            presenter.copyToMaster(chosenEntries(group.views().seSta, options.sailNumbers));
        group.discard();
        if (transfer.failed)
            return Failed;
        invocation.out << "In die Stammdatei übernommen: " << transfer.copied << " Segler\n";
    }
    if (!options.to.isEmpty()) {
        if (!openGroup(group, scratch, options.to, ui))
            return Failed;
        std::vector<store::RowId> rows;
        if (!chosenSailors(file.view(), options.sailors, ui, rows)) {
            group.discard();
            return Failed;
        }
        const entry::SailorTransfer transfer = presenter.copyToEntries(rows);
        if (transfer.failed || (transfer.copied > 0 && !group.save())) {
            group.discard();
            return Failed;
        }
        group.close();
        invocation.out << "In die Regatta übernommen: " << transfer.copied << " Segler\n";
    }
    if (!options.exportFile.isEmpty() &&
        !exportAll(file, options.exportFile, options.yes, ui, invocation.out))
        return Failed;
    return Success;
}

} // namespace

Command stammCommand() {
    return {
        QStringLiteral("stamm"),
        QStringLiteral("STAMM.db [OPTIONEN]"),
        QStringLiteral("Segler-Stammdatei: zeigen, anlegen, übernehmen, exportieren"),
        QStringLiteral("Die Segler-Stammdatei STAMM.db: ohne Optionen werden ihre Zeilen gezeigt "
                       "(IndName, Land, Segel-Nr, Bootstyp, Regatta, Wertungsklasse; durch Tabs "
                       "getrennt)."),
        {
            {QStringLiteral("new"),
             {},
             QStringLiteral("legt STAMM.db neu und leer an (eine vorhandene Datei nur mit "
                            "--yes)")},
            {QStringLiteral("from"), QStringLiteral("DATEI.r04"),
             QStringLiteral("übernimmt die Segler der Regatta in die Stammdatei (\"Seglerdatei "
                            "nach SeglerStamm\"); ein Segler, der schon darin steht (gleicher "
                            "Name und Vorname), wird geändert")},
            {QStringLiteral("sail"), QStringLiteral("123,456"),
             QStringLiteral("mit --from: nur die Segler dieser Segel-Nummern")},
            {QStringLiteral("to"), QStringLiteral("DATEI.r04"),
             QStringLiteral("übernimmt die Segler der Stammdatei in die Regatta (\"Seglerstamm "
                            "nach Seglerdatei\") und speichert sie; die Segler sind danach keiner "
                            "Klasse zugeordnet")},
            {QStringLiteral("sailor"), QStringLiteral("\"Name,Vorname\""),
             QStringLiteral("mit --to: nur dieser Segler (mehrfach möglich)"),
             QStringLiteral("Nach --sailor fehlt der Wert."),
             [](const QString& value) {
                 return value.contains(QLatin1Char(','))
                            ? QString()
                            : QStringLiteral("--sailor erwartet \"Name,Vorname\", nicht \"%1\".")
                                  .arg(value);
             }},
            {QStringLiteral("export"), QStringLiteral("DATEI"),
             QStringLiteral("schreibt alle Zeilen als Text (.txt), Excel-Tabelle (.xlsx) oder "
                            "HTML-Seite (.htm)")},
            yesOption(),
        },
        QStringLiteral("Rückgabewert: 0 erledigt, 1 abgelehnt oder fehlgeschlagen, 2 falscher "
                       "Aufruf."),
        runStamm,
        1,
        1,
        QStringLiteral("die Stammdatei"),
    };
}

} // namespace cli
