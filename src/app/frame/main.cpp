/*
 * Starts the program. It answers help and version requests without needing a display and refuses
 * to start when no display exists. Otherwise it builds the UI port and the main window, opens a
 * file named on the command line and runs the event loop.
 */
#include "app/frame/mainwindow.h"
#include "app/frame/startup.h"
#include "app/frame/widgetui.h"
#include "store/runtimefolder.h"
#include "store/version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

// Without a display Qt stops with a message about platform plugins; say
// plainly what is missing and how to start anyway.
bool hasDisplay(int argc, char* argv[]) {
#ifdef Q_OS_LINUX
    // An explicit -platform argument counts as a display, whatever the environment says.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#else
    // Other systems are assumed to have a display.
    return true;
#endif
}

// --help and --version are read over ssh and in scripts, where there is no
// display: they are answered before anything needs one.
bool asksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--help", "-h", "-?", "--help-all", "--version", "-v"})
            if (qstrcmp(argv[i], option) == 0)
                return true;
    return false;
}

void describeOptions(QCommandLineParser& options) {
    options.setApplicationDescription(QStringLiteral("Vindrella: Auswertung von Regatten"));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("datei"),
                                  QStringLiteral("Regatta-Datei (*.r04), die geöffnet wird."),
                                  QStringLiteral("[datei]"));
}

} // namespace

int main(int argc, char* argv[]) {
    store::provideRuntimeFolder();
    if (asksForHelpOrVersion(argc, argv)) {
        // A core application needs no display, so this path also works over ssh.
        QCoreApplication application(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Vindrella"));
        QCoreApplication::setApplicationVersion(store::productVersion());
        app::installQtTranslations();
        QCommandLineParser options;
        describeOptions(options);
        options.process(application); // prints and ends the program
        return 0;
    }
    if (!hasDisplay(argc, argv)) {
        std::fputs("vindrella: Es gibt keine Anzeige ($DISPLAY und $WAYLAND_DISPLAY sind leer).\n"
                   "Starten Sie Vindrella in einer virtuellen Anzeige: xvfb-run vindrella\n",
                   stderr);
        // Exit code 2 keeps this failure apart from the 0 of a normal end.
        return 2;
    }
    QApplication application(argc, argv);
    app::prepareApplication();

    QCommandLineParser options;
    describeOptions(options);
    // The options are parsed again, now with the full application; an unknown option ends the
    // program here with a message.
    options.process(application);

    app::WidgetUi ui;
    const QFileInfo program(QApplication::applicationFilePath());
    app::MainWindow window(ui, program.absolutePath(), program.completeBaseName());
    // The port gets its parent only now, because the window is built with the port and has to
    // exist first.
    ui.setParentWidget(&window);
    window.showAsStored();
    // Only the first positional argument is opened; any further ones are ignored.
    if (!options.positionalArguments().isEmpty())
        window.openFile(options.positionalArguments().constFirst());
    return application.exec();
}
