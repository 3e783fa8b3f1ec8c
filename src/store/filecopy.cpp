#include "store/filecopy.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace store {

bool copyFile(const QString& from, const QString& to, bool keepModificationTime, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return fail(target.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(source.errorString());
        if (n == 0)
            break;
        if (target.write(buffer, n) != n)
            return fail(target.errorString());
    }
    if (!target.commit())
        return fail(target.errorString());
    if (keepModificationTime) {
        const QDateTime time = QFileInfo(from).lastModified();
        QFile copied(to);
        if (!copied.open(QIODevice::ReadWrite) ||
            !copied.setFileTime(time, QFileDevice::FileModificationTime))
            return fail(copied.errorString());
    }
    return true;
}

} // namespace store
