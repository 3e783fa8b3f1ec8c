#include "store/tablesql.h"

#include "store/sqlitecolumns.h"

namespace store::tablesql {

// Cuts text to at most width characters, never splitting a surrogate pair.
QString cutToWidth(const QString& text, int width) {
    if (width <= 0 || text.size() <= width)
        return text;
    int chars = 0;
    qsizetype i = 0;
    while (i < text.size() && chars < width) {
        i += (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    return text.left(i);
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Keys are compared case folded. ASCII, which nearly every key is, folds
// to lower case and nothing else, without Qt's table lookups.
bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t foldAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

void appendFolded(QString& text, const QString& value) {
    if (!isAscii(value)) {
        text += value.toCaseFolded();
        return;
    }
    const qsizetype start = text.size();
    text.resize(start + value.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (QChar c : value)
        *out++ = foldAscii(c.unicode());
}

// What one key field adds to a key text: case folded text, or a whole
// number as five digits (held whole numbers lie in -32768..32767, offset so
// that the text sorts as the number does); then the separator.
void appendKeyPart(QString& text, const FieldDef& field, const QVariant& value) {
    if (field.type == FieldType::Text) {
        appendFolded(text, value.toString());
    } else if (!value.isNull()) {
        int number = value.toInt() + 32768;
        char16_t digits[5];
        for (int i = 4; i >= 0; --i, number /= 10)
            digits[i] = char16_t(u'0' + number % 10);
        text.append(QStringView(digits, 5));
    }
    text += QChar(1);
}

// A value of a whole-number field as stored: empty, or a whole number that
// fits the field. Anything else would be read as some other number.
bool isInt16Value(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return true;
    bool ok = true;
    double d = 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return true;
        d = text.toDouble(&ok);
    } else {
        d = value.toDouble(&ok);
    }
    return ok && d == std::trunc(d) && d >= -32768 && d <= 32767;
}

QString rangeFault(const TableLayout& layout, const FieldDef& field, const QVariant& value) {
    return QStringLiteral("Die Tabelle \"%1\" enthält im Feld \"%2\" den Wert \"%3\"; erwartet "
                          "wird eine ganze Zahl von -32768 bis 32767.")
        .arg(layout.name(), field.name, value.toString().left(40));
}

// isInt16Value on a column as stored, without making a value of the common
// kinds.
bool isInt16Column(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(statement, column);
        return v >= -32768 && v <= 32767;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(statement, column);
        return d == std::trunc(d) && d >= -32768 && d <= 32767;
    }
    default:
        return isInt16Value(columnValue(statement, column));
    }
}

void hashValue(KeyHash& hash, const FieldDef& field, const QVariant& value) {
    if (field.type == FieldType::Text) {
        QString folded;
        appendFolded(folded, value.toString());
        hash.text(folded);
    } else if (!value.isNull())
        hash.number(value.toInt());
}

Statement prepare(sqlite3* db, const QString& sql) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (!db || sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) !=
                   SQLITE_OK)
        statement = nullptr;
    return Statement(statement, sqlite3_finalize);
}

QString selectFields(const TableLayout& layout, const std::vector<int>& fields,
                     const QString& where) {
    QStringList select;
    for (int field : fields)
        select << quoted(layout.field(field).name);
    return QStringLiteral("SELECT rowid%1%2 FROM %3%4")
        .arg(select.isEmpty() ? QString() : QStringLiteral(","), select.join(QLatin1Char(',')),
             quoted(layout.name()), where);
}

std::vector<int> allFields(const TableLayout& layout) {
    std::vector<int> fields(layout.fieldCount());
    for (int i = 0; i < layout.fieldCount(); ++i)
        fields[i] = i;
    return fields;
}

// A column as its held value: what normalizedValue makes of it, the common
// kinds taken straight from SQLite (reading thousands of rows of many
// columns is most of the work of scoring or listing a class).
QVariant heldColumn(const FieldDef& field, sqlite3_stmt* statement, int column,
                    int type /* SQLite's type of the column */) {
    if (type == SQLITE_NULL)
        return {};
    if (field.type == FieldType::Text && type == SQLITE_TEXT) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        if (size == 0)
            return {};
        QString text = QString::fromUtf8(bytes, size);
        if (!field.computed && field.width > 0 && text.size() > field.width)
            text = cutToWidth(text, field.width);
        return QVariant(std::move(text));
    }
    if (field.type == FieldType::Int16 && type == SQLITE_INTEGER)
        return int(std::clamp<qint64>(sqlite3_column_int64(statement, column), -32768, 32767));
    return Table::normalizedValue(field, columnValue(statement, column));
}

// What SQLite says when a table's file cannot be read or written.
StoreError unreadable(const QString& table, sqlite3* db) {
    return StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht gelesen werden: %2")
                          .arg(table, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
}

StoreError unwritable(const QString& table, sqlite3* db) {
    return StoreError(QStringLiteral("Die Tabelle \"%1\" kann nicht geschrieben werden: %2")
                          .arg(table, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString()));
}

} // namespace store::tablesql
