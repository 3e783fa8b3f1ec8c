/*
 * Registers the publish command, which writes a group's whole results site into a scratch folder
 * and uploads it with publish::Publisher. runPublish checks in a fixed order: the group file
 * argument, the required host, user and folder options, the assembled target, and whether the file
 * exists. Only then does it open the group read-only through PrintSession and check each --class
 * number. It writes the site with writeCommandSite, limits the upload to the chosen classes'
 * folders plus the top-level files, and picks where the password comes from. A dry run lists the
 * planned uploads and removals; a real run prints a summary and the classes not yet scored.
 */
#include "cli/publishcommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "cli/listcommand.h"
#include "cli/sitecommand.h"
#include "output/site/sitecontent.h"
#include "publish/credentials.h"
#include "publish/publisher.h"
#include "publish/serverkeys.h"
#include "store/classtable.h"
#include "store/groupfiles.h"
#include "store/inifile.h"
#include "store/regattaviews.h"
#include "store/settings.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace cli {

namespace {

// Serves both as the command's name and as the name given to usage errors.
const QString publishName = QStringLiteral("publish");
// A script hands the password in here, never on the command line.
const char* const passwordVariable = "VINDRELLA_PASSWORT";

// Writes the error prefix and text to standard error and yields Failed, so callers can return its
// result directly.
int refuse(Invocation& invocation, const QString& text) {
    invocation.err << ConsoleUi::prefix(store::Icon::Error) << ' ' << text << '\n';
    return Failed;
}

// An empty result accepts the value. runPublish dereferences protocolNamed's result without
// testing it, so it relies on this check having accepted the given name, and on "sftp" being a
// known one.
QString protocolCheck(const QString& value) {
    return publish::protocolNamed(value)
               ? QString()
               : QStringLiteral("\"%1\" ist kein Protokoll (sftp, ftps, ftp oder webdav).")
                     .arg(value);
}

// The password: from standard input (--password-stdin), from the
// environment, or from the desktop's keyring.
std::unique_ptr<publish::Credentials> credentialsFor(Invocation& invocation) {
    // --password-stdin wins over the environment variable, and the variable wins over the keyring.
    // Only the first line of standard input is read; an empty input gives an empty password.
    if (invocation.options.has(QStringLiteral("password-stdin"))) {
        QTextStream in(stdin);
        return std::make_unique<publish::GivenCredentials>(in.readLine());
    }
    if (qEnvironmentVariableIsSet(passwordVariable))
        return std::make_unique<publish::GivenCredentials>(qEnvironmentVariable(passwordVariable));
    return std::make_unique<publish::KeyringCredentials>();
}

// The site's folders of the chosen classes, and the files of the whole site.
QStringList scopeOf(const QList<int>& classes, store::RegattaViews& views) {
    // Without --class the scope stays empty, and runPublish passes that empty scope on unchanged.
    if (classes.isEmpty())
        return {};
    // A fresh ClassTable is loaded from the class view, because the folder name needs each class's
    // name as well as its number. The trailing slash makes every entry a folder prefix, for
    // example two entries for --class 2,5.
    store::ClassTable table;
    table.reload(views.klass);
    QStringList scope;
    for (int number : classes)
        scope << output::siteFolderName(number, table[number].name) + QLatin1Char('/');
    return scope;
}

int runPublish(Invocation& invocation) {
    const Arguments& given = invocation.options;
    SiteOptions site;
    site.file = given.positional.value(0);
    // --class may be repeated, and each value may be a comma list: "--class 1,3 --class 5" gives
    // 1, 3, 5. Empty parts are skipped, and the rest go through trimmed().toInt().
    QList<int> classes;
    for (const QString& list : given.values(QStringLiteral("class")))
        for (const QString& text : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            classes << text.trimmed().toInt();
    // Checked before the required options, so a wrong file argument is the first error reported.
    if (!isGroupFileArgument(invocation, site.file, publishName))
        return UsageError;
    // Reports only the first missing option, in the order host, user, folder.
    for (const char* required : {"host", "user", "folder"})
        if (!given.has(QLatin1String(required)))
            return usageError(invocation.err,
                              QStringLiteral("Bitte --%1 angeben.").arg(QLatin1String(required)),
                              publishName);
    publish::PublishRequest request;
    publish::Target& target = request.target;
    // Without --protocol the name "sftp" is looked up.
    target.protocol = *publish::protocolNamed(given.has(QStringLiteral("protocol"))
                                                  ? given.value(QStringLiteral("protocol"))
                                                  : QStringLiteral("sftp"));
    target.host = given.value(QStringLiteral("host"));
    target.user = given.value(QStringLiteral("user"));
    target.folder = given.value(QStringLiteral("folder"));
    // Without --port the target keeps its own default. numberFrom restricts a given port to 1 to
    // 65535.
    if (given.has(QStringLiteral("port")))
        target.port = given.number(QStringLiteral("port"));
    // Without --key this is an empty string.
    target.keyFile = given.value(QStringLiteral("key"));
    // The assembled target is judged before any file is opened; a refusal text ends the run with
    // Failed rather than a usage error.
    if (const QString refused = publish::refusedTarget(target); !refused.isEmpty())
        return refuse(invocation, refused);
    // A missing file is a failure, not a usage error.
    if (!store::groupFileExists(site.file))
        return refuse(invocation,
                      QStringLiteral("Die Datei \"%1\" wurde nicht gefunden!").arg(site.file));

    // The ScoreUi is built with strict set to false. print owns the scratch folder, so the site
    // folder written below lasts only as long as print.
    ScoreUi scoreUi(invocation.err, false);
    PrintSession print(scoreUi);
    if (!print.open(site.file, invocation))
        return Failed;
    // Every listed class is checked before the site is written, and the first missing number ends
    // the run.
    store::ClassTable table;
    table.reload(print.views().klass);
    for (int number : classes)
        if (!table[number].exists)
            return refuse(invocation, QStringLiteral("Die Klasse %1 gibt es nicht.").arg(number));
    // The whole site is written, so the index and the workbook name every
    // class; --class only limits what goes up.
    site.folder = QDir(print.scratchPath()).filePath(QStringLiteral("webseite"));
    QStringList notScored;
    // An empty file list counts as a failure, and nothing is uploaded.
    request.files = writeCommandSite(print, site, &notScored);
    if (request.files.isEmpty())
        return Failed;
    request.siteFolder = site.folder;
    request.scope = scopeOf(classes, print.views());
    // Files without a slash lie at the site's top level. When a scope is set, they are always
    // added to it, because the index and the workbook name every class. Example: --class 3 uploads
    // that class's folder plus the top-level files.
    if (!request.scope.isEmpty())
        for (const QString& file : request.files)
            if (!file.contains(QLatin1Char('/')))
                request.scope << file; // the index, the screen page, the workbook
    request.dryRun = given.has(QStringLiteral("dry-run"));
    // The file of accepted server keys lies beside the program's settings file. With no settings
    // file, the dummy name "/x" makes dir() the current folder, so the keys file lands there.
    const QString settingsFile = programSettingsFile();
    request.serverKeysFile =
        QFileInfo(settingsFile.isEmpty() ? QDir::currentPath() + "/x" : settingsFile)
            .dir()
            .filePath(publish::ServerKeys::fileName);
    // --new-host-key does two things: it allows a changed key, and it also makes the ConsoleUi
    // answer its questions as --yes would.
    const bool newKey = given.has(QStringLiteral("new-host-key"));
    request.mayAcceptChangedKey = newKey;

    ConsoleUi ui(invocation.err, invocation.yes || newKey);
    // The credentials are held here, so they outlive the publisher that uses them by reference.
    const std::unique_ptr<publish::Credentials> credentials = credentialsFor(invocation);
    publish::Publisher publisher(ui, *credentials);
    const publish::PublishResult result = publisher.run(request);
    if (!result.ok)
        return refuse(invocation, result.message);
    // A dry run lists each path and the two counts, for example "3 Dateien würden hochgeladen, 1
    // entfernt.", and returns before the summary.
    if (request.dryRun) {
        for (const QString& path : result.uploaded)
            invocation.out << "hochladen: " << ConsoleUi::printable(path) << '\n';
        for (const QString& path : result.removed)
            invocation.out << "entfernen: " << ConsoleUi::printable(path) << '\n';
        invocation.out << result.uploaded.size() << " Dateien würden hochgeladen, "
                       << result.removed.size() << " entfernt.\n";
        return Success;
    }
    // The summary names the site's address from the program's settings; with no settings file or
    // an empty address, it names the target's display address.
    QString address;
    if (!settingsFile.isEmpty())
        address = store::readWebSiteSettings(store::IniFile(settingsFile)).adresse;
    invocation.out << publish::publishSummary(result,
                                              address.isEmpty() ? target.displayAddress() : address)
                   << '\n';
    // These are the classes that writeCommandSite reported as not yet scored. They do not change
    // the exit code.
    if (!notScored.isEmpty())
        invocation.out << "Noch keine Wertung: " << notScored.join(QStringLiteral(", ")) << ".\n";
    return Success;
}

} // namespace

Command publishCommand() {
    return {
        publishName,
        QStringLiteral("DATEI.r04 --host SERVER --user BENUTZER --folder ORDNER [OPTIONEN]"),
        QStringLiteral("veröffentlicht die Ergebnis-Webseite auf dem Server des Clubs"),
        QStringLiteral(
            "Schreibt die Ergebnis-Webseite der Datei-Gruppe DATEI.r04 (wie \"site\") und lädt "
            "davon nur hoch, was sich seit dem letzten Veröffentlichen geändert hat: neue und "
            "geänderte Dateien, jede erst unter einem vorläufigen Namen, die Seiten nach den "
            "Dateien, auf die sie verweisen. Dateien der früheren Webseite, die es nicht mehr "
            "gibt, werden entfernt; andere Dateien im ORDNER bleiben. Die Liste des "
            "Hochgeladenen (.vindrella-online) kommt zuletzt auf den Server: ein abgebrochener "
            "Lauf lässt die alte Webseite lesbar, der nächste holt den Rest nach.\n"
            "Das Passwort (bei --key das Kennwort der Schlüsseldatei) kommt aus dem "
            "Schlüsselbund des Desktops, aus der Umgebungsvariablen VINDRELLA_PASSWORT oder mit "
            "--password-stdin von der Standardeingabe, nie aus der Befehlszeile. Den Schlüssel "
            "eines Servers, der noch unbekannt ist, nimmt erst --yes an; einen geänderten erst "
            "--new-host-key."),
        {
            {QStringLiteral("protocol"),
             QStringLiteral("P"),
             QStringLiteral("sftp (Vorgabe), ftps, ftp (unverschlüsselt) oder webdav (HTTPS)"),
             {},
             protocolCheck},
            {QStringLiteral("host"), QStringLiteral("SERVER"), QStringLiteral("der Server")},
            {QStringLiteral("port"),
             QStringLiteral("N"),
             QStringLiteral("der Port (ohne: der des Protokolls)"),
             {},
             numberFrom(1, 65535, QStringLiteral("Der Port muss zwischen 1 und 65535 liegen."))},
            {QStringLiteral("user"), QStringLiteral("BENUTZER"),
             QStringLiteral("der Benutzer auf dem Server")},
            {QStringLiteral("folder"), QStringLiteral("ORDNER"),
             QStringLiteral("der Ordner der Webseite im eigenen Ordner des Benutzers")},
            {QStringLiteral("key"), QStringLiteral("DATEI"),
             QStringLiteral("SFTP: mit dieser Schlüsseldatei statt eines Passworts")},
            {QStringLiteral("password-stdin"),
             {},
             QStringLiteral("das Passwort steht in der ersten Zeile der Standardeingabe")},
            {QStringLiteral("class"), QStringLiteral("N[,N]"),
             QStringLiteral("nur die Seiten dieser Klassen und die Übersicht (ohne: alle)"),
             QStringLiteral("Nach --class fehlt die Klassen-Nr."), classListCheck},
            {QStringLiteral("dry-run"),
             {},
             QStringLiteral("nur zeigen, was hochgeladen und entfernt würde")},
            {QStringLiteral("new-host-key"),
             {},
             QStringLiteral("den Schlüssel annehmen, den der Server jetzt zeigt, auch wenn er "
                            "sich geändert hat")},
            yesOption(QStringLiteral("nimmt den Schlüssel eines noch unbekannten Servers an")),
        },
        QStringLiteral("Angenommene Schlüssel stehen in Server-Schluessel.ini im Ordner der "
                       "Einstellungen.\n"
                       "Rückgabewert: 0 veröffentlicht, 1 abgelehnt oder nicht veröffentlicht, "
                       "2 falscher Aufruf."),
        runPublish,
        1,
        1,
    };
}

} // namespace cli
