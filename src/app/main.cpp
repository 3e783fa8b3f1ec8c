#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/widgetui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::prepareApplication();

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Vindrella: Auswertung von Regatten"));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("datei"),
                                  QStringLiteral("Regatta-Datei (*.r04), die geöffnet wird."),
                                  QStringLiteral("[datei]"));
    options.process(application);

    app::WidgetUi ui;
    const QFileInfo program(QApplication::applicationFilePath());
    app::MainWindow window(ui, program.absolutePath(), program.completeBaseName());
    ui.setParentWidget(&window);
    window.showAsStored();
    if (!options.positionalArguments().isEmpty())
        window.openFile(options.positionalArguments().constFirst());
    return application.exec();
}
