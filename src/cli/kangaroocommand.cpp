#include "cli/kangaroocommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/scratchfolder.h"
#include "entry/kangaroopresenter.h"
#include "entry/session.h"
#include "output/engine/pdfoutput.h"
#include "output/listsettings.h"
#include "output/sheets/kangaroolist.h"
#include "scoring/kangaroo.h"
#include "store/filegroup.h"
#include "store/regattaviews.h"

#include <QDir>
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
        } else if (a == QLatin1String("--pdf")) {
            if (!hasValue)
                return QStringLiteral("Nach --pdf fehlt der Dateiname.");
            options.pdf = value;
            ++i;
        } else if (a == QLatin1String("--yes") || a == QLatin1String("-y")) {
            options.yes = true;
        } else if (const QString refused =
                       takeFileArgument(a, options.file, QStringLiteral("kangaroo"));
                   !refused.isEmpty()) {
            return refused;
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

// The printed list as "Drucken" would print it, into the PDF file.
int writePdf(const entry::KangarooPresenter& presenter, store::RegattaViews& views, store::Ui& ui,
             Invocation& invocation) {
    if (!presenter.printEnabled())
        return refuse(invocation, QStringLiteral("Die Liste ist unvollständig: es wird keine "
                                                 "PDF-Datei geschrieben."));
    const output::KangarooPrint print{presenter.classNumber(),   presenter.className(),
                                      presenter.race(),          presenter.duration(),
                                      presenter.withYachtName(), presenter.list()};
    const output::PageModel pages =
        output::kangarooListPages(print, output::programListSettings(), views.regatta);
    QString folder;
    const QString file = output::savePdf(pages, QStringLiteral("Kaenguruh.pdf"), ui, folder);
    if (file.isEmpty())
        return Failed;
    // Standard output holds the list alone.
    invocation.err << ConsoleUi::prefix(store::Icon::Information)
                   << " PDF-Datei geschrieben: " << QDir::toNativeSeparators(file) << '\n';
    return Success;
}

// The duration typed as into the dialog, then "Startliste": the lines go to
// standard output, the note or warning to standard error.
int printStartList(entry::KangarooPresenter& presenter, const KangarooOptions& options,
                   store::RegattaViews& views, store::Ui& ui, Invocation& invocation) {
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
    return options.pdf.isEmpty() ? Success : writePdf(presenter, views, ui, invocation);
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
        "  --pdf DATEI       schreibt die gedruckte Känguruh-Startliste als PDF-Datei,\n"
        "                    nur wenn jedes Boot einen Yardstick hat\n"
        "  --yes             eine vorhandene PDF-Datei überschreiben\n\n"
        "Meldungen erscheinen auf der Standardfehlerausgabe.\n"
        "Rückgabewert: 0 berechnet (und geschrieben), 1 keine Känguruh-Klasse, Dauer\n"
        "abgelehnt oder PDF-Datei einer unvollständigen Liste, 2 falscher Aufruf.");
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
    if (!options.pdf.isEmpty())
        ui.answerDialogsWith({QFileInfo(options.pdf).absoluteFilePath()});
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
    const int status = presenter.open()
                           ? printStartList(presenter, options, group.views(), ui, invocation)
                           : Failed;
    group.discard();
    return status;
}

} // namespace cli
