/*
 * Tests for the regatta CSV format, where each record line starts with a tag such as "#Kla" and is
 * followed by one ";"-closed value per field of its record type. csvRecordTypes maps each tag's
 * fields onto a store table layout. writeCsvSection and writeRegattaCsv turn tables into bytes,
 * along with a list of the values they had to change. readRegattaCsv splits bytes into records
 * with line numbers or returns one error text. csvRecordValues then converts a record's texts into
 * typed field values. Helpers in the anonymous namespace fill TableFixture tables and pad
 * hand-written lines, so each test spells out only the values it is about.
 */
#include "exchange/regattacsv.h"
#include "store/textencoding.h"
#include "tablefixture.h"

#include <QtTest>

using namespace exchange;
using store::TableId;

// Registering TableId lets it serve as a data column in QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(store::TableId)

namespace {

const QByteArray crlf = "\r\n";

// The class of the example in the file format's description.
QVariantMap laser() {
    return {{"KlNr", 3},
            {"KlName", "Laser"},
            {"Wert_Art", "K"},
            {"W_Art", "Klassen-Wertung"},
            {"Erg_Art", "R"},
            {"E_Art", "Rang"},
            {"Pkt_System", "LPS"},
            {"RL_Wert", true},
            {"Q_Fakt", 1.2},
            {"Msch_St", "1"},
            {"Kl_Art", "P"},
            {"Anz_Strei", 1},
            {"Anz_Segler", 12},
            {"Gewert_Ok", "J"},
            {"Gewert_Wf", "111000000000000"},
            {"Erg_Status", 2},
            {"KlHinweis", "Bahn A\r\nStart 10:00"}};
}

// The laser() class as written: decimals with a comma, booleans as J or N, unset numbers as 0, and
// the note last with its own line break kept, closed by ";" and CR LF.
const QByteArray laserLine = "#Kla;3;Laser;K;Klassen-Wertung;R;Rang;LPS;J;1,2;1;N;P;N;N;1;12;;J;"
                             "111000000000000;N;;2;0;0;0;0;;Bahn A\r\nStart 10:00;\r\n";

// Default entry key for Segler, Crew and Ergeb rows. The change list names the entry by it without
// the leading blanks, as the writesValue rows show.
const QString entryKey = QStringLiteral("      1234GER&&&1 1");

// A record of each kind with its key, so that a test names only the
// fields it is about.
QVariantMap withKey(TableId table, QVariantMap fields) {
    switch (table) {
    case TableId::Klassen:
        fields.insert("KlNr", fields.value("KlNr", 1));
        break;
    case TableId::Segler:
    case TableId::Crew:
        fields.insert("SSNr", fields.value("SSNr", entryKey));
        break;
    case TableId::Ergeb:
        fields.insert("SSNr", fields.value("SSNr", entryKey));
        fields.insert("Wfx", fields.value("Wfx", 1));
        break;
    case TableId::Wf:
        fields.insert("KlWf", fields.value("KlWf", "01011G"));
        break;
    default:
        break;
    }
    return fields;
}

// The row has one slot per layout field. A name the layout lacks fails the test through QVERIFY2,
// which returns from this helper before any row is inserted.
void insert(store::Table& table, const QVariantMap& fields) {
    store::Row row(table.layout().fieldCount());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const int index = table.layout().fieldIndex(it.key());
        QVERIFY2(index >= 0, qPrintable(it.key()));
        row[index] = it.value();
    }
    table.insertRow(row);
}

// The values of a written line (without tag), split at ";". Only for lines
// without a class note.
QStringList valuesOf(const QByteArray& line) {
    // Latin-1 keeps one character per byte. For "#Kla;3;Laser;\r\n" the chop leaves
    // "#Kla;3;Laser", the split gives ["#Kla","3","Laser"] and mid(1) gives ["3","Laser"].
    QString text = QString::fromLatin1(line);
    text.chop(3); // the ";" after the last value and CR LF
    return text.split(QLatin1Char(';')).mid(1);
}

// The file name appears in the error for files that are no regatta CSV.
CsvReadResult read(const QByteArray& bytes) {
    return readRegattaCsv(bytes, QStringLiteral("Test.csv"));
}

// A record line given its first values, the others empty: a record has
// every value of its type.
QByteArray complete(QByteArray line) {
    // The tag is the text before the first ";". The regatta tag carries a version, so it is
    // matched by its "#Reg_V" prefix. A record of n fields needs n+1 semicolons: one after the tag
    // and one after each value. For "#Kla;3;", with 2 semicolons and 28 fields, 27 are added; a
    // line already long enough stays as it is.
    const QByteArray tag = line.left(line.indexOf(';'));
    for (const CsvRecordType& type : csvRecordTypes()) {
        if (type.table == TableId::Regatta ? !tag.startsWith("#Reg_V") : tag != type.tag.toLatin1())
            continue;
        const qsizetype missing = type.fields.size() + 1 - line.count(';');
        if (missing > 0)
            line += QByteArray(missing, ';');
    }
    return line;
}

// Every readable file must start with this regatta record; the "class first" row shows a file
// without it is refused.
const QByteArray regattaLine = complete("#Reg_V4.6;Kieler Woche;") + crlf;

} // namespace

class TestRegattaCsv : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each field must point at a layout field of its table whose name matches ignoring case. The
    // counts fix how many values each record type has, which the short-record error text and
    // complete() rely on.
    void everyFieldNamesAFieldOfItsTable() {
        for (const CsvRecordType& type : csvRecordTypes())
            for (const CsvField& field : type.fields)
                QVERIFY2(field.index >= 0 &&
                             store::tableLayout(type.table)
                                     .field(field.index)
                                     .name.compare(field.name, Qt::CaseInsensitive) == 0,
                         qPrintable(type.tag + " " + field.name));
        QCOMPARE(csvRecordType(TableId::Regatta).fields.size(), 53);
        QCOMPARE(csvRecordType(TableId::Klassen).fields.size(), 28);
        QCOMPARE(csvRecordType(TableId::Segler).fields.size(), 69);
        QCOMPARE(csvRecordType(TableId::Crew).fields.size(), 19);
        QCOMPARE(csvRecordType(TableId::Ergeb).fields.size(), 19);
        QCOMPARE(csvRecordType(TableId::Wf).fields.size(), 25);
    }

    void writesClassLine() {
        TableFixture f;
        insert(f.table(TableId::Klassen), laser());
        const CsvSection section =
            writeCsvSection(csvRecordType(TableId::Klassen), f.table(TableId::Klassen));
        QCOMPARE(section.bytes, laserLine);
        QCOMPARE(section.changed, QStringList());
    }

    void readsClassLineBack() {
        const CsvReadResult file = read(regattaLine + laserLine);
        QCOMPARE(file.error, QString());
        QCOMPARE(file.records.size(), 2);
        const CsvRecord& classRecord = file.records[1];
        QCOMPARE(classRecord.line, 2);
        QString error;
        const store::TableLayout& layout = store::tableLayout(TableId::Klassen);
        const FieldValues values = csvRecordValues(classRecord, &error);
        QCOMPARE(error, QString());
        QCOMPARE(int(values.size()), 28);
        const QVariantMap expected = laser();
        for (const auto& [index, value] : values) {
            const QString name = layout.field(index).name;
            const QVariant want = expected.value(name);
            if (want.isNull()) {
                // The other numbers were 0 or empty; they come back 0, N or empty.
                QVERIFY2(value.isNull() || value.toDouble() == 0, qPrintable(name));
                continue;
            }
            QCOMPARE(store::Table::normalizedValue(layout.field(index), value),
                     store::Table::normalizedValue(layout.field(index), want));
        }
    }

    // One value of a record as written: (1-based) position in the line and
    // its text, and the changes the export warning names.
    void writesValue_data() {
        // position is 1-based, counting values after the tag. The rows pin the writer's rules. In
        // GrafikName, ";" is written as ":", and a name without ";" is written ",:" and reported.
        // Unset numbers are written 0 and unset yes/no fields N. Sort is always written empty.
        // ReserveS 0 or unset is written 1. ";" and line breaks in text are replaced and reported,
        // and a character outside the code page becomes "?" and is reported.
        QTest::addColumn<TableId>("table");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("changed");

        const QStringList none;
        QTest::newRow("empty graphics") << TableId::Regatta << QVariantMap{} << 26 << ",:" << none;
        QTest::newRow("graphics") << TableId::Regatta << QVariantMap{{"GrafikName", ",Logo;Fuss"}}
                                  << 26 << ",Logo:Fuss" << none;
        QTest::newRow("graphics without footer mark")
            << TableId::Regatta << QVariantMap{{"GrafikName", "Logo"}} << 26
            << ",:" << QStringList{"Regatta: GrafikName"};
        QTest::newRow("float") << TableId::Regatta << QVariantMap{{"TopMargin", 2.5}} << 21 << "2,5"
                               << none;
        QTest::newRow("empty float") << TableId::Regatta << QVariantMap{} << 22 << "0" << none;
        QTest::newRow("empty integer") << TableId::Regatta << QVariantMap{} << 12 << "0" << none;
        QTest::newRow("yes") << TableId::Regatta << QVariantMap{{"Land", true}} << 6 << "J" << none;
        QTest::newRow("empty yes/no") << TableId::Regatta << QVariantMap{} << 6 << "N" << none;
        QTest::newRow("ranking factor 0")
            << TableId::Klassen << QVariantMap{{"Q_Fakt", 0.0}} << 9 << "0" << none;
        QTest::newRow("semicolon") << TableId::Segler << QVariantMap{{"YachtName", "A;B"}} << 5
                                   << "A,B" << QStringList{"Segler 1234GER&&&1 1: YachtName"};
        QTest::newRow("line break")
            << TableId::Segler << QVariantMap{{"StmStrasse", "Hafen 1\r\nHaus 2"}} << 62
            << "Hafen 1 Haus 2" << QStringList{"Segler 1234GER&&&1 1: StmStrasse"};
        QTest::newRow("outside code page")
            << TableId::Segler << QVariantMap{{"StmVName", "Łukasz"}} << 7 << "?ukasz"
            << QStringList{"Segler 1234GER&&&1 1: StmVName"};
        QTest::newRow("umlaut") << TableId::Segler << QVariantMap{{"StmName", "Müller"}} << 6
                                << "Müller" << none;
        QTest::newRow("sort") << TableId::Segler << QVariantMap{{"Sort", "0003"}} << 61 << ""
                              << none;
        QTest::newRow("entry reserve empty")
            << TableId::Segler << QVariantMap{} << 69 << "1" << none;
        QTest::newRow("entry reserve 0")
            << TableId::Segler << QVariantMap{{"ReserveS", 0}} << 69 << "1" << none;
        QTest::newRow("entry reserve 3")
            << TableId::Segler << QVariantMap{{"ReserveS", 3}} << 69 << "3" << none;
        QTest::newRow("fee") << TableId::Segler << QVariantMap{{"StGeld", 120.35}} << 41 << "120,35"
                             << none;
        QTest::newRow("result code")
            << TableId::Ergeb << QVariantMap{{"DNF", "DPI"}} << 16 << "DPI" << none;
        QTest::newRow("race") << TableId::Ergeb << QVariantMap{{"Wfx", 12}} << 2 << "12" << none;
        QTest::newRow("protocol speed")
            << TableId::Wf << QVariantMap{{"MGeschw", "4,5"}} << 9 << "4,5" << none;
        QTest::newRow("crew") << TableId::Crew << QVariantMap{{"Crew6DSV", "12345"}} << 19
                              << "12345" << none;
    }

    void writesValue() {
        QFETCH(TableId, table);
        QFETCH(QVariantMap, fields);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QFETCH(QStringList, changed);
        TableFixture f;
        // A single record means exactly one CR LF. Values are decoded with decodeText before
        // comparing because the bytes are in the file's code page, as the umlaut row needs.
        insert(f.table(table), withKey(table, fields));
        const CsvSection section = writeCsvSection(csvRecordType(table), f.table(table));
        const QString text = store::decodeText(section.bytes).text;
        QVERIFY(text.endsWith(";\r\n"));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 1);
        const QStringList values = valuesOf(section.bytes);
        QCOMPARE(values.size(), csvRecordType(table).fields.size());
        QCOMPARE(store::decodeText(values.value(position - 1).toLatin1()).text, expected);
        QCOMPARE(section.changed, changed);
    }

    // The class note keeps its line breaks; a further line starting with "#"
    // gets a blank, and a ";" in it becomes ",".
    void writesClassNote_data() {
        // changed selects whether "Klasse 4: KlHinweis" is expected in the change list. Bare line
        // feeds become CR LF without being reported, while a blank before "#" and "," for ";" are
        // reported.
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<bool>("changed");
        QTest::newRow("one line") << "Bahn A" << QByteArray("Bahn A;\r\n") << "Bahn A" << false;
        QTest::newRow("two breaks")
            << "Bahn A\r\nStart 10:00\r\nZiel" << QByteArray("Bahn A\r\nStart 10:00\r\nZiel;\r\n")
            << "Bahn A\r\nStart 10:00\r\nZiel" << false;
        QTest::newRow("record mark")
            << "Bahnen:\r\n#2 Bahn" << QByteArray("Bahnen:\r\n #2 Bahn;\r\n")
            << "Bahnen:\r\n #2 Bahn" << true;
        QTest::newRow("semicolon")
            << "Bahn A; B" << QByteArray("Bahn A, B;\r\n") << "Bahn A, B" << true;
        QTest::newRow("empty line")
            << "A\r\n\r\nB" << QByteArray("A\r\n\r\nB;\r\n") << "A\r\n\r\nB" << false;
        QTest::newRow("line feeds") << "A\nB" << QByteArray("A\r\nB;\r\n") << "A\r\nB" << false;
    }

    void writesClassNote() {
        QFETCH(QString, note);
        QFETCH(QByteArray, written);
        QFETCH(QString, readBack);
        QFETCH(bool, changed);
        TableFixture f;
        insert(f.table(TableId::Klassen), {{"KlNr", 4}, {"KlHinweis", note}});
        const CsvSection section =
            writeCsvSection(csvRecordType(TableId::Klassen), f.table(TableId::Klassen));
        // The field before the note is unset in this record, so the note follows ";;".
        QVERIFY(section.bytes.endsWith(";;" + written));
        QCOMPARE(section.changed, changed ? QStringList{"Klasse 4: KlHinweis"} : QStringList());

        // A record after the note ends it.
        const CsvReadResult file =
            read(regattaLine + section.bytes + complete("#WfP;04011G;") + crlf);
        QCOMPARE(file.error, QString());
        QCOMPARE(file.records.size(), 3);
        QCOMPARE(file.records[1].values.size(), 28);
        QCOMPARE(file.records[1].values.last(), readBack);
        QCOMPARE(file.records[2].values.first(), QString("04011G"));
    }

    void writesTablesInTagOrder() {
        // Rows are inserted out of key order. The file must list tables in tag order and rows by
        // key within each table, e.g. class 1 before 2 and entry A before B. tagsAndKeys keeps the
        // tag and first value of each line.
        TableFixture f;
        insert(f.table(TableId::Regatta), {{"RegName", "Kiel"}});
        insert(f.table(TableId::Klassen), {{"KlNr", 2}});
        insert(f.table(TableId::Klassen), {{"KlNr", 1}});
        insert(f.table(TableId::Segler), {{"SSNr", "B"}});
        insert(f.table(TableId::Segler), {{"SSNr", "A"}});
        insert(f.table(TableId::Crew), {{"SSNr", "A"}});
        insert(f.table(TableId::Ergeb), {{"SSNr", "A"}, {"Wfx", 10}});
        insert(f.table(TableId::Ergeb), {{"SSNr", "A"}, {"Wfx", 2}});
        insert(f.table(TableId::Wf), {{"KlWf", "01011G"}});
        CsvTables tables;
        for (TableId id : store::groupTables())
            tables[id] = &f.table(id);
        auto tagsAndKeys = [](const QByteArray& bytes) {
            QStringList lines;
            for (const QByteArray& line : bytes.split('\n'))
                if (!line.isEmpty())
                    lines << QString::fromLatin1(line).section(';', 0, 1);
            return lines;
        };
        QCOMPARE(tagsAndKeys(writeRegattaCsv(tables)),
                 (QStringList{"#Reg_V4.6;Kiel", "#Kla;1", "#Kla;2", "#Seg;A", "#Seg;B", "#Crw;A",
                              "#Er;A", "#Er;A", "#WfP;01011G"}));
        // Results in key order: race 2 before race 10.
        QVERIFY(writeRegattaCsv(tables).contains("#Er;A;2;"));
        QVERIFY(writeRegattaCsv(tables).indexOf("#Er;A;2;") <
                writeRegattaCsv(tables).indexOf("#Er;A;10;"));

        // A group without crews has no crew table and writes no crew line.
        tables.erase(TableId::Crew);
        QVERIFY(!writeRegattaCsv(tables).contains("#Crw;"));
    }

    // Values as read, for the fields they go to.
    void readsValue_data() {
        // The rows pin the reader's rules. A comma or a point both give 1.5. A factor of 0 and
        // empty fields are stored as unset. ":" in graphics becomes ";" again. DPI reads as DPL
        // and RET as RAF, while other codes stay as they are. J is true and any other text false.
        // Bytes are taken as UTF-8 or code page 1252.
        QTest::addColumn<TableId>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("comma") << TableId::Klassen << "Q_Fakt" << QByteArray("1,5")
                               << QVariant(1.5);
        QTest::newRow("point") << TableId::Klassen << "Q_Fakt" << QByteArray("1.5")
                               << QVariant(1.5);
        QTest::newRow("factor 0 not stored")
            << TableId::Klassen << "Q_Fakt" << QByteArray("0") << QVariant();
        QTest::newRow("graphics") << TableId::Regatta << "GrafikName" << QByteArray(",Logo:Fuss")
                                  << QVariant(",Logo;Fuss");
        QTest::newRow("empty graphics")
            << TableId::Regatta << "GrafikName" << QByteArray(",:") << QVariant(",;");
        QTest::newRow("DPI") << TableId::Ergeb << "DNF" << QByteArray("DPI") << QVariant("DPL");
        QTest::newRow("RET") << TableId::Ergeb << "BerechRang" << QByteArray("RET")
                             << QVariant("RAF");
        QTest::newRow("other code")
            << TableId::Ergeb << "DNF" << QByteArray("DNF") << QVariant("DNF");
        QTest::newRow("yes") << TableId::Segler << "MeldeKarte" << QByteArray("J")
                             << QVariant(true);
        QTest::newRow("anything else no")
            << TableId::Segler << "MeldeKarte" << QByteArray("x") << QVariant(false);
        QTest::newRow("sort as found")
            << TableId::Segler << "Sort" << QByteArray("0003") << QVariant("0003");
        QTest::newRow("entry reserve")
            << TableId::Segler << "ReserveS" << QByteArray("1") << QVariant(1);
        QTest::newRow("empty number unset") << TableId::Ergeb << "Wf" << QByteArray() << QVariant();
        QTest::newRow("empty text unset")
            << TableId::Ergeb << "GesegRang" << QByteArray() << QVariant();
        QTest::newRow("code page 1252")
            << TableId::Segler << "StmName" << QByteArray("M\xfcller") << QVariant("Müller");
        QTest::newRow("utf-8") << TableId::Segler << "StmName" << QByteArray("M\xc3\xbcller")
                               << QVariant("Müller");
    }

    void readsValue() {
        QFETCH(TableId, table);
        QFETCH(QString, field);
        QFETCH(QByteArray, text);
        QFETCH(QVariant, expected);
        // The record with its key and the value at the field's place.
        const CsvRecordType& type = csvRecordType(table);
        // The line holds "1" as the first value, the key, and also as the second for Ergeb, the
        // race, which a result record needs. Empty values follow up to the tested field, and
        // complete() pads the rest. position then counts the fields up to and including the tested
        // one.
        QByteArray line = type.tag.toLatin1() + ";";
        int position = 0;
        for (const CsvField& each : type.fields) {
            ++position;
            if (each.name == field) {
                line += text + ";";
                break;
            }
            line += (position == 1                              ? "1"
                     : position == 2 && table == TableId::Ergeb ? "1"
                                                                : "") +
                    QByteArray(";");
        }
        const CsvReadResult file = read(regattaLine + complete(line) + crlf);
        QCOMPARE(file.error, QString());
        CsvRecord record = file.records.last();
        // Cutting the values at position makes csvRecordValues return exactly position pairs, with
        // the tested field last.
        record.values = record.values.mid(0, position);
        const store::TableLayout& layout = store::tableLayout(table);
        QString error;
        const FieldValues values = csvRecordValues(record, &error);
        QCOMPARE(error, QString());
        QCOMPARE(int(values.size()), position);
        QCOMPARE(values.back().first, layout.fieldIndex(field));
        const QVariant value = values.back().second;
        // Null is compared separately because an unset value has nothing to compare by value.
        QCOMPARE(value.isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(value, expected);
    }

    // Every record has all its values, each closed by ";": a shorter one
    // was cut off, and the file is refused.
    void shortRecordIsRefused() {
        // Only values closed by ";" count: K and 5 do, but GER lacks its ";", which gives 2 of 69.
        const CsvReadResult file = read(regattaLine + "#Seg;K;5;GER" + crlf);
        QCOMPARE(file.error,
                 QString("Zeile 2: Der Satz \"#Seg\" ist unvollständig: 2 von 69 Werten. Die "
                         "Datei ist wohl abgeschnitten oder beschädigt."));
        // At the end of a file without its line end, also a class whose
        // note lacks its ";".
        const QByteArray classLine = complete("#Kla;3;");
        // At the end of the file a complete class line needs no CR LF. Dropping its final ";"
        // leaves the note open, and a cut-off tag gets the same error.
        QCOMPARE(read(regattaLine + classLine).error, QString());
        QCOMPARE(read(regattaLine + classLine.chopped(1)).error,
                 QString("Zeile 2: Die Zeile endet nicht mit \";\"; die Datei ist wohl "
                         "abgeschnitten."));
        QCOMPARE(read(regattaLine + "#Se").error,
                 QString("Zeile 2: Die Zeile endet nicht mit \";\"; die Datei ist wohl "
                         "abgeschnitten."));
    }

    // An empty line after a class line, or at the end of its note, is no
    // part of the note; one inside the note is.
    void emptyLineAfterClassLineIsIgnored() {
        // The first read has an empty line right after the class line, which leaves the note
        // empty. The second note keeps its inner empty line but not the one after its closing ";".
        const QByteArray entry = complete("#Seg;K;") + crlf;
        CsvReadResult file = read(regattaLine + complete("#Kla;3;") + crlf + crlf + entry);
        QCOMPARE(file.error, QString());
        QCOMPARE(file.records.size(), 3);
        QCOMPARE(file.records[1].values.last(), QString());
        file = read(regattaLine + complete("#Kla;3;").chopped(1) + "A\r\n\r\nB;\r\n\r\n" + entry);
        QCOMPARE(file.records[1].values.last(), QString("A\r\n\r\nB"));
    }

    void extraValuesAreIgnored() {
        // 31 semicolons give 30 values, more than the 25 of "#WfP"; the extra ones are dropped
        // without error.
        const CsvReadResult file = read(regattaLine + "#WfP;" + QByteArray(30, ';') + crlf);
        QCOMPARE(file.error, QString());
        QCOMPARE(file.records.last().values.size(), 25);
    }

    void badValuesNameLineRecordAndField_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("error");
        // The file itself reads without error; the bad text only shows in csvRecordValues. Its
        // error names the line, the record with its key, the field and the text, and it returns no
        // values at all.
        QTest::newRow("race") << QByteArray("#Er;      1234GER&&&1 1;x;")
                              << "Zeile 2: Ergebnis 1234GER&&&1 1, Wf x, Feld Wfx: \"x\" ist keine "
                                 "ganze Zahl.";
        QTest::newRow("float") << QByteArray("#Kla;3;;;;;;;;1,2,3;")
                               << "Zeile 2: Klasse 3, Feld Q_Fakt: \"1,2,3\" ist keine Zahl.";
        QTest::newRow("out of range") << QByteArray("#Kla;40000;")
                                      << "Zeile 2: Klasse 40000, Feld KlNr: \"40000\" ist "
                                         "keine ganze Zahl.";
        QTest::newRow("too long") << QByteArray("#WfP;01011GX;")
                                  << "Zeile 2: Wf-Protokoll 01011GX, Feld KlWf: \"01011GX\" ist "
                                     "länger als 6 Zeichen.";
    }

    void badValuesNameLineRecordAndField() {
        QFETCH(QByteArray, line);
        QFETCH(QString, error);
        const CsvReadResult file = read(regattaLine + complete(line) + crlf);
        QCOMPARE(file.error, QString());
        QString found;
        const FieldValues values = csvRecordValues(file.records.last(), &found);
        QVERIFY(values.empty());
        QCOMPARE(found, error);
    }

    void skipsLinesThatAreNoRecords() {
        const QByteArray bytes = regattaLine + crlf + "#x Bemerkung;" + crlf + "#K;" + crlf +
                                 "Text;" + crlf + complete("#WfP;01011G;") + crlf;
        const CsvReadResult file = read(bytes);
        QCOMPARE(file.error, QString());
        QCOMPARE(file.records.size(), 2);
        QCOMPARE(file.records[1].line, 6);
        // Lines ending in LF only are read too.
        QCOMPARE(read(QByteArray(bytes).replace("\r\n", "\n")).records.size(), 2);
    }

    void refusesFilesThatAreNoRegattaCsv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString notCsv = "Die Datei Test.csv ist keine Regatta-CSV-Datei.";
        // An empty file, plain CSV, and a file whose first record is not the regatta record all
        // get the same error. An unknown tag after a valid start is named together with its line.
        QTest::newRow("empty") << QByteArray() << notCsv;
        QTest::newRow("text") << QByteArray("Name;Vorname;\r\nMeier;Max;\r\n") << notCsv;
        QTest::newRow("class first") << QByteArray("#Kla;1;Opti;\r\n" + regattaLine) << notCsv;
        QTest::newRow("unknown tag") << QByteArray(regattaLine + "#Kls;1;\r\n")
                                     << "Zeile 2: Die Satzart \"#Kls\" ist unbekannt.";
    }

    void refusesFilesThatAreNoRegattaCsv() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const CsvReadResult file = read(bytes);
        QCOMPARE(file.error, error);
    }

    void numbersIgnoreTheLocale() {
        // The comma is used whatever the locale, and whole numbers have no decimals. Parsing fails
        // on trailing text and on an empty string.
        QCOMPARE(csvNumberText(1.2), QStringLiteral("1,2"));
        QCOMPARE(csvNumberText(100), QStringLiteral("100"));
        QCOMPARE(csvNumberText(0.125), QStringLiteral("0,125"));
        double value = 0;
        QVERIFY(parseCsvNumber("0,125", &value));
        QCOMPARE(value, 0.125);
        QVERIFY(!parseCsvNumber("1,5x", &value));
        QVERIFY(!parseCsvNumber("", &value));
    }
};

QTEST_GUILESS_MAIN(TestRegattaCsv)
#include "tst_regattacsv.moc"
