#include "cli/sitecommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/listcommand.h"
#include "output/listsettings.h"
#include "output/printmodel.h"
#include "output/site/sitewriter.h"
#include "store/classtable.h"
#include "store/groupfiles.h"
#include "store/regattaviews.h"

#include <QDateTime>
#include <QDir>

#include <optional>

namespace cli {

namespace {

const QString siteCommand = QStringLiteral("site");

struct SiteOptions {
    QString file, folder;
    QList<int> classes;
    std::optional<int> status;
    bool english = false;
    int reload = 60;
};

QString parseOptions(const QStringList& arguments, SiteOptions& options) {
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const QString value = hasValue ? arguments[i + 1] : QString();
        if (a == QLatin1String("--class")) {
            if (!hasValue)
                return QStringLiteral("Nach --class fehlt die Klassen-Nr.");
            for (const QString& text : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int number = text.trimmed().toInt(&ok);
                if (!ok || !store::ClassTable::isClassNumber(number))
                    return QStringLiteral("\"%1\" ist keine Klassen-Nr. (1 bis 15).").arg(text);
                options.classes << number;
            }
            if (options.classes.isEmpty())
                return QStringLiteral("Nach --class fehlt die Klassen-Nr.");
            ++i;
        } else if (a == QLatin1String("--status")) {
            bool ok = false;
            const int status = value.trimmed().toInt(&ok);
            if (!hasValue || !ok || status < 0 || status > 2)
                return QStringLiteral("Der Ergebnis-Status muss 0, 1 oder 2 sein.");
            options.status = status;
            ++i;
        } else if (a == QLatin1String("--english")) {
            options.english = true;
        } else if (a == QLatin1String("--reload")) {
            bool ok = false;
            const int seconds = value.trimmed().toInt(&ok);
            if (!hasValue || !ok || seconds < 0 || seconds > 3600)
                return QStringLiteral("Nach --reload stehen die Sekunden (0 bis 3600).");
            options.reload = seconds;
            ++i;
        } else if (a.startsWith(QLatin1Char('-')) && a != QLatin1String("-")) {
            return QStringLiteral("Unbekannte Option \"%1\".").arg(a);
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2)
        return QStringLiteral("\"site\" erwartet 2 Argument(e), nicht %1.").arg(positional.size());
    options.file = positional[0];
    options.folder = positional[1];
    return QString();
}

int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

} // namespace

QString siteDescription() {
    return QStringLiteral(
        "Schreibt die Ergebnis-Webseite der Datei-Gruppe DATEI.r04 in den Ordner ORDNER:\n"
        "index.html mit allen Klassen, je Klasse einen Ordner mit Ergebnissen, Meldeliste,\n"
        "Wettfahrten, den Booten und results.json, dazu Ergebnisse.xlsx, aushang.html für\n"
        "einen Bildschirm im Clubhaus und eine CSS-Datei.\n"
        "Die Klassen werden im Listen-Modus gewertet; in die Datei-Gruppe wird nichts\n"
        "geschrieben. Die Seite entsteht in einem verborgenen Ordner daneben und ersetzt\n"
        "erst am Ende eine frühere Ergebnis-Webseite im ORDNER; ein Ordner mit anderen\n"
        "Dateien wird abgelehnt. Gleiche Daten ergeben gleiche Dateien (nur die Zeile\n"
        "\"erstellt am\" der index.html ändert sich).\n\n"
        "  --class N[,N]    nur diese Klassen (ohne: alle Klassen)\n"
        "  --status S       Ergebnis-Status aller Klassen: 0 vorläufig, 1 Zwischen-,\n"
        "                   2 End-Ergebnis (ohne: der Status jeder Klasse)\n"
        "  --english        englische Überschriften\n"
        "  --reload N       aushang.html lädt sich alle N Sekunden neu (Vorgabe 60, 0: nie)\n\n"
        "Titel, Link zur Club-Seite und Internet-Adresse kommen aus den Einstellungen\n"
        "(Optionen, Seite HTML).\n"
        "Rückgabewert: 0 geschrieben, 1 abgelehnt oder nicht geschrieben, 2 falscher Aufruf.");
}

int runSite(Invocation& invocation) {
    SiteOptions options;
    const QString problem = parseOptions(invocation.arguments, options);
    if (!problem.isEmpty())
        return usageError(invocation.err, problem, siteCommand);
    if (!isGroupFileArgument(invocation, options.file, siteCommand))
        return UsageError;
    if (!store::groupFileExists(options.file))
        return refuse(invocation,
                      QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(options.file));

    ScoreUi ui(invocation.err, false);
    PrintSession print(ui);
    if (!print.open(options.file, invocation))
        return Failed;
    store::ClassTable classes;
    classes.reload(print.views().klass);
    for (int number : options.classes)
        if (!classes[number].exists)
            return refuse(invocation, QStringLiteral("Die Klasse %1 gibt es nicht.").arg(number));

    output::SiteRequest request;
    request.classes = options.classes;
    request.status = options.status;
    request.english = options.english;
    request.reloadSeconds = options.reload;
    QStringList notScored;
    request.notScoredYet = &notScored;
    request.settings = output::programListSettings();
    request.dataTime = output::savedDataTime(QFileInfo(options.file).absoluteFilePath());
    request.createdAt = QDateTime::currentDateTime();
    // Scored as the print tab scores, with the program's settings.
    const QStringList files = print.model().writeSite(options.folder, request);
    if (files.isEmpty())
        return Failed;
    invocation.out << "Ergebnis-Webseite geschrieben: "
                   << QDir::toNativeSeparators(QFileInfo(options.folder).absoluteFilePath()) << " ("
                   << files.size() << " Dateien)\n";
    if (!notScored.isEmpty())
        invocation.out << "Noch keine Wertung: " << notScored.join(QStringLiteral(", ")) << ".\n";
    return Success;
}

} // namespace cli
