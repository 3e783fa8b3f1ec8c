#pragma once

#include "store/table.h"

#include <QString>
#include <QVariant>

// Fields of table rows by name, for the results tab's sources.
namespace entry::resultsrows {

inline QVariant textValue(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Reads and writes fields of rows of one table by name.
struct Fields {
    const store::Table& table;
    int operator()(const char* name) const {
        return table.layout().fieldIndex(QLatin1String(name));
    }
};

inline QString text(const store::Row& row, int field) {
    return row.at(field).toString();
}

} // namespace entry::resultsrows
