#include "cli/sitecommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/listcommand.h"
#include "output/listsettings.h"
#include "output/printmodel.h"
#include "output/site/sitewriter.h"
#include "store/classtable.h"
#include "store/groupfiles.h"
#include "store/messageparts.h"
#include "store/regattaviews.h"

#include <QDateTime>
#include <QDir>

#include <optional>

namespace cli {

namespace {

const QString siteName = QStringLiteral("site");

void readOptions(const Arguments& given, SiteOptions& options) {
    options.file = given.positional.value(0);
    options.folder = given.positional.value(1);
    for (const QString& list : given.values(QStringLiteral("class")))
        for (const QString& text : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            options.classes << text.trimmed().toInt();
    if (given.has(QStringLiteral("status")))
        options.status = given.number(QStringLiteral("status"));
    options.english = given.has(QStringLiteral("english"));
    if (given.has(QStringLiteral("reload")))
        options.reload = given.number(QStringLiteral("reload"));
}

int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

int runSite(Invocation& invocation) {
    SiteOptions options;
    readOptions(invocation.options, options);
    if (!isGroupFileArgument(invocation, options.file, siteName))
        return UsageError;
    if (!store::groupFileExists(options.file))
        return refuse(
            invocation,
            store::missingFileText(
                options.file,
                QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file)));

    ScoreUi ui(invocation.err, false);
    PrintSession print(ui);
    if (!print.open(options.file, invocation))
        return Failed;
    store::ClassTable classes;
    classes.reload(print.views().klass);
    for (int number : options.classes)
        if (!classes[number].exists)
            return refuse(invocation, QStringLiteral("Die Klasse %1 gibt es nicht.").arg(number));

    QStringList notScored;
    const QStringList files = writeCommandSite(print, options, &notScored);
    if (files.isEmpty())
        return Failed;
    invocation.out << "Ergebnis-Webseite geschrieben: "
                   << QDir::toNativeSeparators(QFileInfo(options.folder).absoluteFilePath()) << " ("
                   << files.size() << " Dateien)\n";
    if (!notScored.isEmpty())
        invocation.out << "Noch keine Wertung: " << notScored.join(QStringLiteral(", ")) << ".\n";
    return Success;
}

} // namespace

QString classListCheck(const QString& value) {
    const QStringList parts = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& text : parts) {
        int number = 0;
        if (!readNumber(text, 1, 15, number))
            return QStringLiteral("\"%1\" ist keine Klassen-Nr. (1 bis 15).").arg(text);
    }
    return parts.isEmpty() ? QStringLiteral("Nach --class fehlt die Klassen-Nr.") : QString();
}

QStringList writeCommandSite(PrintSession& print, const SiteOptions& options,
                             QStringList* notScored) {
    output::SiteRequest request;
    request.classes = options.classes;
    request.status = options.status;
    request.english = options.english;
    request.reloadSeconds = options.reload;
    request.notScoredYet = notScored;
    request.settings = output::programListSettings();
    request.dataTime = output::savedDataTime(QFileInfo(options.file).absoluteFilePath());
    request.createdAt = QDateTime::currentDateTime();
    // Scored as the print tab scores, with the program's settings.
    return print.model().writeSite(options.folder, request);
}

Command siteCommand() {
    return {
        QStringLiteral("site"),
        QStringLiteral("DATEI.r04 ORDNER [OPTIONEN]"),
        QStringLiteral("schreibt die Ergebnis-Webseite aller Klassen in einen Ordner"),
        QStringLiteral(
            "Schreibt die Ergebnis-Webseite der Datei-Gruppe DATEI.r04 in den Ordner ORDNER: "
            "index.html mit allen Klassen, je Klasse einen Ordner mit Ergebnissen, Meldeliste, "
            "Wettfahrten, den Booten und results.json, dazu Ergebnisse.xlsx, aushang.html für "
            "einen Bildschirm im Clubhaus und eine CSS-Datei. "
            "Die Klassen werden im Listen-Modus gewertet; in die Datei-Gruppe wird nichts "
            "geschrieben. Die Seite entsteht in einem verborgenen Ordner daneben und ersetzt erst "
            "am Ende eine frühere Ergebnis-Webseite im ORDNER; ein Ordner mit anderen Dateien "
            "wird abgelehnt. Gleiche Daten ergeben gleiche Dateien (nur die Zeile \"erstellt "
            "am\" der index.html ändert sich)."),
        {
            {QStringLiteral("class"), QStringLiteral("N[,N]"),
             QStringLiteral("nur diese Klassen (ohne: alle Klassen)"),
             QStringLiteral("Nach --class fehlt die Klassen-Nr."), classListCheck},
            {QStringLiteral("status"),
             QStringLiteral("S"),
             QStringLiteral("Ergebnis-Status aller Klassen: 0 vorläufig, 1 Zwischen-, "
                            "2 End-Ergebnis (ohne: der Status jeder Klasse)"),
             {},
             numberFrom(0, 2, QStringLiteral("Der Ergebnis-Status muss 0, 1 oder 2 sein."))},
            {QStringLiteral("english"), {}, QStringLiteral("englische Überschriften")},
            {QStringLiteral("reload"),
             QStringLiteral("N"),
             QStringLiteral("aushang.html lädt sich alle N Sekunden neu (Vorgabe 60, 0: nie)"),
             {},
             numberFrom(0, 3600,
                        QStringLiteral("Nach --reload stehen die Sekunden (0 bis 3600)."))},
        },
        QStringLiteral("Titel, Link zur Club-Seite und Internet-Adresse kommen aus den "
                       "Einstellungen (Optionen, Seite HTML).\n"
                       "Rückgabewert: 0 geschrieben, 1 abgelehnt oder nicht geschrieben, "
                       "2 falscher Aufruf."),
        runSite,
        2,
        2,
    };
}

} // namespace cli
