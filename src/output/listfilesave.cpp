#include "output/listfilesave.h"

#include "store/filecopy.h"
#include "store/groupfiles.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace output {

using store::Buttons;
using store::Icon;

QString saveListFile(store::Ui& ui, const store::FileDialog& dialog, const QString& kind,
                     const std::function<QByteArray()>& bytes, QString& folder) {
    const QString file = ui.saveFileName(dialog);
    if (file.isEmpty())
        return QString();
    if (const QString refused = store::refusedOutputTarget(file); !refused.isEmpty()) {
        ui.message(Icon::Error, refused, Buttons::Ok);
        return QString();
    }
    if (QFileInfo::exists(file) &&
        ui.message(Icon::Warning,
                   QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"),
                   Buttons::YesNo) != store::Answer::Yes)
        return QString();
    folder = QFileInfo(file).absolutePath();

    const QByteArray content = bytes();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        ui.message(Icon::Error,
                   QStringLiteral("Fehler beim Öffnen der %1! ").arg(kind) + "\r" +
                       QDir::toNativeSeparators(file) + "\r" +
                       store::createFailureReason(file, out.errorString()),
                   Buttons::Ok);
        return QString();
    }
    out.write(content);
    if (!out.commit()) {
        ui.message(Icon::Error,
                   QStringLiteral("Fehler beim Schreiben der %1! ").arg(kind) + "\r" +
                       QDir::toNativeSeparators(file) + "\r" +
                       store::writeFailureReason(file, out.errorString()),
                   Buttons::Ok);
        return QString();
    }
    return file;
}

} // namespace output
