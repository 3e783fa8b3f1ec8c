#include "output/listfilesave.h"

#include "store/safewriter.h"
#include "store/ui.h"

#include <QDir>
#include <QFileInfo>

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
    store::SafeWriter out(file);
    if (!out.begin()) {
        ui.message(Icon::Error,
                   out.refused() ? out.error()
                                 : QStringLiteral("Fehler beim Öffnen der %1! ").arg(kind) + "\r" +
                                       QDir::toNativeSeparators(file) + "\r" + out.reason(),
                   Buttons::Ok);
        return QString();
    }
    if (out.write(content) != content.size() || !out.commit()) {
        ui.message(Icon::Error,
                   QStringLiteral("Fehler beim Schreiben der %1! ").arg(kind) + "\r" +
                       QDir::toNativeSeparators(file) + "\r" + out.reason() +
                       QStringLiteral("\rEine bisherige Datei dieses Namens bleibt unverändert."),
                   Buttons::Ok);
        return QString();
    }
    return file;
}

} // namespace output
