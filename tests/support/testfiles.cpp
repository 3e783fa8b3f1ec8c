/*
 * Writes a file whole, succeeding only when every byte is written, and reads one whole, giving
 * empty bytes when it cannot open.
 */
#include "testfiles.h"

#include <QFile>

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
