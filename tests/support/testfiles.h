#pragma once

#include <QByteArray>
#include <QString>

// Fixture files written and read byte for byte.
bool writeBytes(const QString& path, const QByteArray& bytes);
// Empty when the file cannot be read.
QByteArray readBytes(const QString& path);
