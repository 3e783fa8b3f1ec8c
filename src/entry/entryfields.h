#pragma once

#include <QString>

// Field names of the entries tab, compared as the tab's sources compare them.
namespace entry::entryfields {

inline bool is(const QString& field, const char* name) {
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

inline bool endsWith(const QString& field, const char* part) {
    return field.endsWith(QLatin1String(part), Qt::CaseInsensitive);
}

// The edit control of a field.
inline QString control(const QString& field) {
    return QStringLiteral("Ed") + field;
}

} // namespace entry::entryfields
