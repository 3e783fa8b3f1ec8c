/*
 * Registers the masterfiles command. runMasterFiles hands the folder to
 * master::writeDefaultMasterFiles together with a ConsoleUi that writes to standard error and
 * takes --yes as its answer to questions. On success it prints the absolute paths of the club file
 * and the boat file on standard output; on failure it prints nothing there and returns Failed.
 */
#include "cli/mastercommand.h"

#include "cli/commands.h"
#include "cli/consoleui.h"
#include "master/defaultfiles.h"
#include "store/inifolder.h"

#include <QDir>

namespace cli {

namespace {

int runMasterFiles(Invocation& invocation) {
    // The folder is the first argument; value(0) gives an empty string when none is there, so an
    // empty folder name reaches writeDefaultMasterFiles unchanged.
    const QString folder = invocation.arguments.value(0);
    ConsoleUi ui(invocation.err, invocation.yes);
    if (!master::writeDefaultMasterFiles(folder, ui))
        return Failed;
    // Both paths are built from the store's default file names, so they name what
    // writeDefaultMasterFiles was asked to write.
    const QDir dir(folder);
    invocation.out << "Clubsdatei geschrieben: " << dir.absoluteFilePath(store::defaultClubFileName)
                   << '\n'
                   << "Bootedatei geschrieben: " << dir.absoluteFilePath(store::defaultBoatFileName)
                   << '\n';
    return Success;
}

} // namespace

Command masterFilesCommand() {
    return {QStringLiteral("masterfiles"),
            QStringLiteral("ORDNER"),
            QStringLiteral("schreibt die mitgelieferte Clubs- und Bootedatei"),
            QStringLiteral("Schreibt die Clubsdatei \"%1\" und die Bootedatei \"%2\", wie sie mit "
                           "dem Programm ausgeliefert werden, in den Ordner ORDNER (er wird bei "
                           "Bedarf angelegt): die Bootstypen mit ihren Yardstickzahlen und eine "
                           "Reihe erfundener Beispiel-Clubs.")
                .arg(store::defaultClubFileName, store::defaultBoatFileName),
            {yesOption(QStringLiteral("vorhandene Dateien überschreiben"))},
            {},
            runMasterFiles};
}

} // namespace cli
