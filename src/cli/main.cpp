#include "cli/commands.h"
#include "store/runtimefolder.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    // Printed lists measure and draw their text, which takes the GUI
    // platform (offscreen: the command line opens no window). The other
    // commands do without it.
    store::provideRuntimeFolder();
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && (qstrcmp(argv[1], "list") == 0 || qstrcmp(argv[1], "kangaroo") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The same per-user settings folder as the program's.
    QCoreApplication::setApplicationName(QStringLiteral("Vindrella"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return cli::run(QCoreApplication::arguments().mid(1), out, err);
}
