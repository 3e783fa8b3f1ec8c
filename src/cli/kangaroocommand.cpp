#include "cli/kangaroocommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/kangaroopresenter.h"
#include "entry/session.h"
#include "scoring/kangaroo.h"
#include "store/filegroup.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace cli {

namespace {

const QString kangarooCommand = QStringLiteral("kangaroo");

struct KangarooOptions {
    QString file;
    QString duration;
    int race = 1;
    QString pdf;
    bool yes = false;
};

// Reads the options; an error message (German) when they are not usable.
QString parseOptions(const QStringList& arguments, KangarooOptions& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        if (a == QLatin1String("--duration")) {
            static const QRegularExpression hhmm(QStringLiteral("^\\d\\d:\\d\\d$"));
            if (!hasValue || !hhmm.match(value).hasMatch())
                return QStringLiteral("Die geplante Wettfahrt-Dauer bitte als hh:mm angeben "
                                      "(etwa --duration 02:30).");
            options.duration = value;
            ++i;
        } else if (a == QLatin1String("--race")) {
            bool ok = false;
            options.race = value.trimmed().toInt(&ok);
            if (!hasValue || !ok || options.race < 1 || options.race > 15)
                return QStringLiteral("Die Wettfahrt-Nr. muss zwischen 1 und 15 liegen.");
            ++i;
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
        } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            return QStringLiteral("Unbekannte Option \"%1\".").arg(a);
        } else if (options.file.isEmpty()) {
            options.file = a;
        } else {
            return QStringLiteral("\"kangaroo\" erwartet 1 Argument(e), nicht mehr.");
        }
    }
    if (options.file.isEmpty())
        return QStringLiteral("\"kangaroo\" erwartet 1 Argument(e), nicht 0.");
    if (options.duration.isEmpty())
        return QStringLiteral("Die geplante Wettfahrt-Dauer fehlt: --duration hh:mm.");
    return QString();
}

int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

// The duration typed as into the dialog, then "Startliste": the lines go to
// standard output, the note or warning to standard error.
int printStartList(entry::KangarooPresenter& presenter, const KangarooOptions& options,
                   Invocation& invocation) {
    if (scoring::checkKangarooDuration(options.duration).check ==
        scoring::KangarooDuration::Check::Empty)
        return refuse(invocation,
                      QStringLiteral("Die geplante Wettfahrt-Dauer muss länger als 00:00 sein."));
    presenter.setRace(options.race);
    if (!presenter.setDuration(options.duration))
        return Failed; // the minute message was shown
    presenter.start();
    for (const QString& line : presenter.lineTexts())
        invocation.out << ConsoleUi::printable(line) << '\n';
    return Success;
}

} // namespace

QString kangarooDescription() {
    return QStringLiteral(
        "Berechnet die Känguruh-Startliste der Klasse mit der Wertungsart\n"
        "\"Känguruh-Start\" (die mit der kleinsten Klassen-Nr.) wie der Dialog\n"
        "\"Känguruh-Start\" und gibt sie aus, eine Zeile je Boot, die Felder durch\n"
        "Tabulatoren getrennt: Yardstick, Startzeit (Verzögerung nach dem Start des\n"
        "Nullbootes), Segel-Nr, Yacht-Name (wenn unter Optionen eingeschaltet),\n"
        "Bootstyp, Steuermann/frau. In die Dateien der Gruppe wird nichts geschrieben.\n\n"
        "  --duration hh:mm  die geplante Dauer der Wettfahrt (Pflicht)\n"
        "  --race N          die Wettfahrt für den Listenkopf (1 bis 15, sonst 1)\n"
        "\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe.\n"
        "Rückgabewert: 0 berechnet, 1 keine Känguruh-Klasse oder Dauer abgelehnt,\n"
        "2 falscher Aufruf.");
}

int runKangaroo(Invocation& invocation) {
    KangarooOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, kangarooCommand);
    if (!isGroupFileArgument(invocation, options.file, kangarooCommand))
        return UsageError;
    if (!QFileInfo(options.file).isFile())
        return refuse(invocation,
                      QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file));

    ConsoleUi ui(invocation.err, options.yes);
    entry::Session session(ui);
    store::FileGroup& group = session.group();
    ScratchFolder scratch;
    if (!scratch.isValid())
        return refuse(invocation,
                      QStringLiteral("Es kann kein temporärer Ordner angelegt werden."));
    group.setWorkingFolder(scratch.path());
    // The list only reads the group: no lock, so it can be made while the
    // program works on the group.
    if (!group.openFile(QFileInfo(options.file).absoluteFilePath(),
                        store::FileGroup::Purpose::Inspect))
        return Failed;

    // The dialog's settings are the program's own: the command neither
    // reads nor writes them.
    entry::KangarooPresenter presenter(group.views(), ui, QString());
    const int status = presenter.open() ? printStartList(presenter, options, invocation) : Failed;
    group.discard();
    return status;
}

} // namespace cli
