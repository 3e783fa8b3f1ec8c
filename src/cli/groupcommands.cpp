#include "cli/groupcommands.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/session.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <set>

namespace cli {

using store::FileGroup;
using store::TableId;

namespace {

// The desktop program's main settings file: the command line shares its
// settings when it is installed beside it.
QString userSettingsFile() {
    if (!QCoreApplication::instance())
        return {};
    return store::resolveIniFolder(QCoreApplication::applicationDirPath(),
                                   QStringLiteral("vindrella"))
        .mainSettingsFile;
}

int intField(const store::Row& row, int field) {
    return row.value(field).toString().trimmed().toInt();
}

// Entries per class, primary or secondary; an entry counts once per class.
QMap<int, int> entriesPerClass(const store::Table& segler) {
    const store::TableLayout& layout = segler.layout();
    QList<int> fields = {layout.fieldIndex(QStringLiteral("PKl"))};
    for (int i = 1; i <= 5; ++i)
        fields << layout.fieldIndex(QStringLiteral("SK%1").arg(i));
    QMap<int, int> counts;
    for (store::RowId id : segler.rowIds()) {
        std::set<int> classes;
        for (int field : fields)
            classes.insert(intField(segler.row(id), field));
        for (int klasse : classes)
            if (klasse > 0)
                ++counts[klasse];
    }
    return counts;
}

void printInfo(FileGroup& group, QTextStream& out) {
    store::View& regatta = group.views().regatta;
    regatta.first();
    const store::Table& klassen = *group.table(TableId::Klassen);
    const store::Table& segler = *group.table(TableId::Segler);
    const store::Table& ergeb = *group.table(TableId::Ergeb);
    auto shown = [](const QString& text) { return ConsoleUi::printable(text); };
    out << "Regatta:    " << shown(regatta.text(QStringLiteral("RegName"))) << '\n'
        << "Datum:      " << shown(regatta.text(QStringLiteral("RegDatum"))) << '\n'
        << "Klassen:    " << klassen.rowCount() << '\n';
    if (klassen.rowCount() > 0) {
        const QMap<int, int> counts = entriesPerClass(segler);
        const int nr = klassen.layout().fieldIndex(QStringLiteral("KlNr"));
        const int name = klassen.layout().fieldIndex(QStringLiteral("KlName"));
        const int kind = klassen.layout().fieldIndex(QStringLiteral("W_Art"));
        out << "  Nr  " << QStringLiteral("Name").leftJustified(27)
            << QStringLiteral("Wertung").leftJustified(27) << "Meldungen\n";
        for (store::RowId id : klassen.rowIds()) {
            const store::Row& row = klassen.row(id);
            out << "  " << QString::number(intField(row, nr)).rightJustified(2) << "  "
                << shown(row.value(name).toString()).leftJustified(27)
                << shown(row.value(kind).toString()).leftJustified(27)
                << QString::number(counts.value(intField(row, nr))).rightJustified(9) << '\n';
        }
    }
    out << "Meldungen:  " << segler.rowCount() << '\n'
        << "Ergebnisse: " << ergeb.rowCount() << '\n';
}

} // namespace

bool useScratchFolder(FileGroup& group, const ScratchFolder& scratch, Invocation& invocation) {
    if (!scratch.isValid()) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error)
                       << " Es kann kein temporärer Ordner angelegt werden.\n";
        return false;
    }
    group.setWorkingFolder(scratch.path());
    group.setLastFolder(scratch.path());
    return true;
}

int runNew(Invocation& invocation) {
    const QString file = invocation.arguments.at(0);
    if (!isGroupFileArgument(invocation, file, QStringLiteral("new")))
        return UsageError;
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    ScratchFolder scratch;
    if (!useScratchFolder(group, scratch, invocation))
        return Failed;
    const store::IniFile settings(userSettingsFile());
    group.setRegattaOptionsSource(
        [&settings] { return store::regattaOptionsFromSettings(settings); });
    const QString target = QFileInfo(file).absoluteFilePath();
    ui.answerDialogsWith({target});
    if (!group.newGroup())
        return Failed;
    if (!group.save()) {
        group.discard();
        return Failed;
    }
    group.close();
    invocation.out << "Neue Datei-Gruppe angelegt: " << target << '\n';
    return Success;
}

int runInfo(Invocation& invocation) {
    const QString file = invocation.arguments.at(0);
    if (!isGroupFileArgument(invocation, file, QStringLiteral("info")))
        return UsageError;
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    ScratchFolder scratch;
    if (!useScratchFolder(group, scratch, invocation) ||
        !group.openFile(file, FileGroup::Purpose::Inspect))
        return Failed;
    printInfo(group, invocation.out);
    // Only looked at: the saved files stay exactly as they were.
    group.discard();
    return Success;
}

int runCopy(Invocation& invocation) {
    const QString source = invocation.arguments.at(0);
    const QString target = invocation.arguments.at(1);
    if (!isGroupFileArgument(invocation, source, QStringLiteral("copy")) ||
        !isGroupFileArgument(invocation, target, QStringLiteral("copy")))
        return UsageError;
    if (!QFileInfo(source).isFile()) {
        invocation.err << ConsoleUi::prefix(store::Icon::Error) << " Die Datei \"" << source
                       << "\" wurde nicht gefunden!\n";
        return Failed;
    }
    ConsoleUi ui(invocation.err, invocation.yes);
    entry::Session session(ui);
    FileGroup& group = session.group();
    ui.answerDialogsWith(
        {QFileInfo(source).absoluteFilePath(), QFileInfo(target).absoluteFilePath()});
    if (!group.copyGroup())
        return Failed;
    invocation.out << "Datei-Gruppe kopiert: " << QFileInfo(target).absoluteFilePath() << '\n';
    return Success;
}

} // namespace cli
