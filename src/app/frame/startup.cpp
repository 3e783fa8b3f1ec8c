#include "app/frame/startup.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("Vindrella"));
    QApplication::setApplicationVersion(productVersion());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vindrella.png")));
    installQtTranslations();
}

void installQtTranslations() {
    // The file, print and colour dialogs and the --help text are Qt's;
    // without its German texts they would speak English in a German program.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace app
