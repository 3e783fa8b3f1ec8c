/*
 * Implements the "kangaroo" command, which prints the kangaroo start list the way the
 * "Känguruh-Start" dialog computes it. runKangaroo first reads and checks the options and the
 * group file, then opens the group for inspection only, with a scratch folder as its working
 * folder. It then drives a KangarooPresenter as a user would drive the dialog: race and duration
 * first, then start. Each list line goes to standard output; with --pdf, the printed list is also
 * saved. Once the group is open, it is discarded after the list is made, so nothing goes back into
 * its files.
 */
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
#include "store/messageparts.h"
#include "store/regattaviews.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace cli {

namespace {

// Command name passed to usageError and isGroupFileArgument so their messages name this command.
const QString kangarooName = QStringLiteral("kangaroo");

// Parsed command line. race stays 1 when --race is absent, and yes lets ConsoleUi answer overwrite
// questions itself.
struct KangarooOptions {
    QString file;
    QString duration;
    int race = 1;
    QString pdf;
    bool yes = false;
};

// Validator for --duration that checks only the form: two digits, a colon and two digits. "02:30"
// passes, while "2:30" and "02:30:00" do not. A well-formed "00:00" also passes here and is
// refused later in printStartList. Any further check of the value is left to
// scoring::checkKangarooDuration and presenter.setDuration.
QString durationCheck(const QString& value) {
    // Static, so the pattern is built once and reused by every call.
    static const QRegularExpression hhmm(QStringLiteral("^\\d\\d:\\d\\d$"));
    return hhmm.match(value).hasMatch()
               ? QString()
               : QStringLiteral("Die geplante Wettfahrt-Dauer bitte als hh:mm angeben (etwa "
                                "--duration 02:30).");
}

// The options as given; an error message (German) when they are not usable.
QString readOptions(const Arguments& given, KangarooOptions& options) {
    // The first positional argument is the group file. isGroupFileArgument checks it later in
    // runKangaroo.
    options.file = given.positional.value(0);
    options.duration = given.value(QStringLiteral("duration"));
    // number() is only read when the option is present, so an absent --race keeps the default 1.
    // The range 1 to 15 is enforced by the option's validator in kangarooCommand.
    if (given.has(QStringLiteral("race")))
        options.race = given.number(QStringLiteral("race"));
    options.pdf = given.value(QStringLiteral("pdf"));
    options.yes = given.has(QStringLiteral("yes"));
    // The form was already checked by durationCheck, so the only case left here is a missing
    // --duration. runKangaroo turns this text into a usage error.
    if (options.duration.isEmpty())
        return QStringLiteral("Die geplante Wettfahrt-Dauer fehlt: --duration hh:mm.");
    return QString();
}

// Writes an error-prefixed line to standard error and returns Failed, so callers can return its
// result directly.
int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

// The printed list as "Drucken" would print it, into the PDF file.
int writePdf(const entry::KangarooPresenter& presenter, store::RegattaViews& views, store::Ui& ui,
             Invocation& invocation) {
    // printEnabled is false for an incomplete list, which the help text describes as a boat
    // without a yardstick. The command then returns 1 and writes no file.
    if (!presenter.printEnabled())
        return refuse(invocation, QStringLiteral("Die Liste ist unvollständig: es wird keine "
                                                 "PDF-Datei geschrieben."));
    // Collects the header fields and the computed lines from the presenter in the order
    // KangarooPrint takes them. These are then laid out as pages with the program's list settings
    // and the regatta view.
    const output::KangarooPrint print{presenter.classNumber(),   presenter.className(),
                                      presenter.race(),          presenter.duration(),
                                      presenter.withYachtName(), presenter.list()};
    const output::PageModel pages =
        output::kangarooListPages(print, output::programListSettings(), views.regatta);
    QString folder;
    // "Kaenguruh.pdf" is only the proposed name; the save dialog is answered through ui with the
    // path queued in runKangaroo. An empty result means no file was saved.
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
    // A duration that checkKangarooDuration reports as Empty, such as 00:00, is refused before the
    // presenter is touched.
    if (scoring::checkKangarooDuration(options.duration).check ==
        scoring::KangarooDuration::Check::Empty)
        return refuse(invocation,
                      QStringLiteral("Die geplante Wettfahrt-Dauer muss länger als 00:00 sein."));
    // Race and duration are set before start(), so the list is computed from them. A setDuration
    // failure has already shown its own message, so only the status is returned.
    presenter.setRace(options.race);
    if (!presenter.setDuration(options.duration))
        return Failed; // the minute message was shown
    presenter.start();
    // One line per boat, each passed through ConsoleUi::printable before it is written.
    for (const QString& line : presenter.lineTexts())
        invocation.out << ConsoleUi::printable(line) << '\n';
    // The PDF is written only after the lines are printed, so standard output holds the list even
    // when writePdf refuses an incomplete list.
    return options.pdf.isEmpty() ? Success : writePdf(presenter, views, ui, invocation);
}

// Checks run in this order: bad options or a bad file argument give UsageError (2); a missing file
// gives Failed (1), before any group or scratch folder is set up.
int runKangaroo(Invocation& invocation) {
    KangarooOptions options;
    const QString problem = readOptions(invocation.options, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, kangarooName);
    if (!isGroupFileArgument(invocation, options.file, kangarooName))
        return UsageError;
    if (!QFileInfo(options.file).isFile())
        return refuse(
            invocation,
            store::missingFileText(
                options.file,
                QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file)));

    // With --pdf, the absolute path of the target is queued as the answer to the save dialog that
    // savePdf opens in writePdf.
    ConsoleUi ui(invocation.err, options.yes);
    if (!options.pdf.isEmpty())
        ui.answerDialogsWith({QFileInfo(options.pdf).absoluteFilePath()});
    entry::Session session(ui);
    store::FileGroup& group = session.group();
    // The scratch folder becomes the group's working folder, and the group's work files stay in it
    // while this function runs.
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
    // presenter.open failing gives Failed; the help text maps this to a group without a kangaroo
    // class. The status is kept so the group can be discarded before returning.
    const int status = presenter.open()
                           ? printStartList(presenter, options, group.views(), ui, invocation)
                           : Failed;
    // Discarding on both paths leaves the group files as they were, whatever the presenter
    // changed.
    group.discard();
    return status;
}

} // namespace

// Descriptor in the order the other commands use: name, synopsis, one-line summary and full help.
// Then come the options, each with name, placeholder, help, missing-value message and validator.
// The closing notes and the runner follow.
Command kangarooCommand() {
    return {
        QStringLiteral("kangaroo"),
        QStringLiteral("DATEI.r04 --duration hh:mm [OPTIONEN]"),
        QStringLiteral("berechnet die Känguruh-Startliste"),
        QStringLiteral("Berechnet die Känguruh-Startliste der Klasse mit der Wertungsart "
                       "\"Känguruh-Start\" (die mit der kleinsten Klassen-Nr.) wie der Dialog "
                       "\"Känguruh-Start\" und gibt sie aus, eine Zeile je Boot, die Felder "
                       "durch Tabulatoren getrennt: Yardstick, Startzeit (Verzögerung nach dem "
                       "Start des Nullbootes), Segel-Nr, Yacht-Name (wenn unter Optionen "
                       "eingeschaltet), Bootstyp, Steuermann/frau. In die Dateien der Gruppe "
                       "wird nichts geschrieben."),
        {
            {QStringLiteral("duration"),
             QStringLiteral("hh:mm"),
             QStringLiteral("die geplante Dauer der Wettfahrt (Pflicht)"),
             {},
             durationCheck},
            {QStringLiteral("race"),
             QStringLiteral("N"),
             QStringLiteral("die Wettfahrt für den Listenkopf (1 bis 15, sonst 1)"),
             {},
             numberFrom(1, 15, QStringLiteral("Die Wettfahrt-Nr. muss zwischen 1 und 15 liegen."))},
            {QStringLiteral("pdf"), QStringLiteral("DATEI"),
             QStringLiteral("schreibt die gedruckte Känguruh-Startliste als PDF-Datei, nur wenn "
                            "jedes Boot einen Yardstick hat"),
             QStringLiteral("Nach --pdf fehlt der Dateiname.")},
            yesOption(QStringLiteral("eine vorhandene PDF-Datei überschreiben")),
        },
        QStringLiteral("Meldungen erscheinen auf der Standardfehlerausgabe.\n"
                       "Rückgabewert: 0 berechnet (und geschrieben), 1 keine Känguruh-Klasse, "
                       "Dauer abgelehnt oder PDF-Datei einer unvollständigen Liste, 2 falscher "
                       "Aufruf."),
        runKangaroo,
    };
}

} // namespace cli
