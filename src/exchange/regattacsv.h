#pragma once

#include "store/schema.h"
#include "store/table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// The regatta CSV file: a whole regatta (regatta record, classes, entries,
// crews, results and race protocols) as one text file of semicolon-separated
// values in code page 1252 with CR LF line ends, to move a regatta between
// installations. Every line is a record tag and its values, each followed
// by ";". The format has no quoting or escape.
namespace exchange {

// How a value is written and read, by the mark after the "#" of its
// descriptor: "B" yes/no as "J"/"N", "F" a decimal number, "SI" a whole
// number, a number n a text (n is the width the format was made for).
enum class ValueKind { Bool, Float, Int, Text };

// Values the format treats in a way of their own (see regattacsv.cpp).
enum class SpecialValue { None, GraphicNames, RankingFactor, ClassNote, Sort, EntryReserve, Code };

struct CsvField {
    QString name; // the field of the table, matched without regard to case
    ValueKind kind = ValueKind::Text;
    int index = -1; // of the field in the table's layout
    SpecialValue special = SpecialValue::None;
};

// One kind of record line.
struct CsvRecordType {
    QString tag; // "#Reg_V4.6", "#Kla", ... without the ";"
    store::TableId table;
    QList<CsvField> fields; // in the order of the values
};

// The six kinds of record in the order they are written: regatta, classes,
// entries, crews, results, race protocols.
const QList<CsvRecordType>& csvRecordTypes();
const CsvRecordType& csvRecordType(store::TableId table);

// The tables of the group being written; the crew table may be missing.
using CsvTables = std::map<store::TableId, const store::Table*>;

// The lines of one record type, ready to be written, and the texts the
// format could not carry unchanged (a ";" in a value, a line break, a
// character outside code page 1252), each as "record: field".
struct CsvSection {
    QByteArray bytes;
    QStringList changed;
};

// The lines of every record of one type in the table: the regatta record,
// the classes 1 to 15, the others in key order.
CsvSection writeCsvSection(const CsvRecordType& type, const store::Table& table);

// The whole file. *changed (when given) receives what was changed.
QByteArray writeRegattaCsv(const CsvTables& tables, QStringList* changed = nullptr);

// One record line as read: its values as texts, in the order of the
// fields of its type. Values missing at the end of a line are absent
// (values.size() < fields.size()); they stay unset.
struct CsvRecord {
    int line = 0; // 1-based
    const CsvRecordType* type = nullptr;
    QStringList values;
};

// The racing rules of a class that is not scored by the program's own
// rules travel on a line of their own after the classes:
// "#KlaRegeln;1;2025;20;0;" (class, edition, penalty percent, A5.3). A
// regatta without such classes gives the file it always gave.
inline const QString classRulesTag = QStringLiteral("#KlaRegeln");
struct CsvClassRules {
    int line = 0; // 1-based
    QStringList values;
};

struct CsvReadResult {
    QList<CsvRecord> records;
    QList<CsvClassRules> classRules;
    QString error; // empty when the file could be read as a regatta CSV
};

// Turns a file into records. Lines that are empty or do not start with "#"
// and a tag letter are skipped, except that after a class line every line
// not starting with "#" continues its note. A file whose first record is no
// "#Reg_V" line, or that has none, and an unknown tag are refused (error
// set). fileName is only for the messages.
CsvReadResult readRegattaCsv(QByteArrayView bytes, const QString& fileName);

// A record's values as fields of its table: (field index, value), each of
// the field's type, null for an empty value. Only the values present in the
// line are listed. Empty with *error set when a value is no number of its
// kind or longer than its field.
using FieldValues = std::vector<std::pair<int, QVariant>>;
FieldValues csvRecordValues(const CsvRecord& record, QString* error);

// How a record is named in messages: "Klasse 3", "Segler ...", ...
QString csvRecordName(const CsvRecord& record);

// A decimal number as the file holds it: general format, "," as the
// decimal separator whatever the locale.
QString csvNumberText(double value);
// A decimal number with "," or "."; false when the text is none.
bool parseCsvNumber(const QString& text, double* value);

} // namespace exchange
