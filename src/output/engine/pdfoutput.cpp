#include "output/engine/pdfoutput.h"

#include "output/engine/pagepainter.h"

#include "store/safewriter.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

namespace output {

QString proposedFileName(const QString& prefix, const QString& className,
                         const QString& extension) {
    QString name = prefix + className + extension;
    for (QChar& c : name) {
        if (QStringLiteral("\"*/:<>?\\|").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return name;
}

QString savePdf(const PageModel& model, const QString& proposal, store::Ui& ui, QString& folder) {
    store::FileDialog dialog;
    dialog.title = QStringLiteral("PDF-Datei Speichern unter...");
    dialog.filter = QStringLiteral("PDF-Dateien (*.pdf)|*.pdf");
    dialog.defaultExtension = QStringLiteral("pdf");
    dialog.initialFolder = folder;
    dialog.fileName = proposal;
    const QString fileName = ui.saveFileName(dialog);
    if (fileName.isEmpty())
        return {};
    if (const QString refused = store::refusedOutputTarget(fileName); !refused.isEmpty()) {
        ui.message(store::Icon::Error, refused, store::Buttons::Ok);
        return {};
    }
    if (QFileInfo::exists(fileName) &&
        ui.message(store::Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   store::Buttons::YesNo) != store::Answer::Yes)
        return {};
    folder = QFileInfo(fileName).absolutePath();
    QString error;
    if (!writePdf(fileName, model, &error)) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Fehler beim Schreiben der PDF-Datei!\r") +
                       QDir::toNativeSeparators(fileName) + QStringLiteral("\r") + error,
                   store::Buttons::Ok);
        return {};
    }
    return fileName;
}

} // namespace output
