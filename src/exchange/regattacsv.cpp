/*
 * Writes and reads the regatta CSV format: one line per record, a tag such as "#Seg", then every
 * field's value closed by ";", in the code page that the cp1252 module encodes. The record types
 * are built once from field descriptors and fix for each tag its table, its fields in order and
 * each value kind. Writing walks each table's rows through LineWriter, which turns each value into
 * text by its kind and special treatment, lists every value it had to change, and then encodes the
 * text. Reading decodes and splits the file into records, joining the continuation lines of class
 * notes, and csvRecordValues converts one record's texts back into field values.
 */
#include "exchange/regattacsv.h"

#include "scoring/resultcode.h"
#include "store/cp1252.h"
#include "store/messageparts.h"
#include "store/racingrules.h"
#include "store/textencoding.h"

#include <cmath>
#include <utility>

namespace exchange {

using store::TableId;

namespace {

// Every record line ends with it, and the lines of a class note are joined with it, both when
// writing and when reading.
const QString crlf = QStringLiteral("\r\n");

// The values with a treatment of their own:
// - the regatta's GrafikName ("," + logo + ";" + footer) travels with ":"
//   for its ";", and as ",:" when it has none;
// - a class's ranking-list factor 0 means none and is not stored;
// - the class note keeps its line breaks as lines of the file;
// - an entry's Sort is written empty, its ReserveS 0 or empty as 1;
// - the result codes DPI and RET come in as DPL and RAF.
SpecialValue specialValue(TableId table, const QString& field) {
    // The list is built on each call; field names are compared without letter case, so the
    // spelling here need not match the layout's.
    const QList<std::tuple<TableId, const char*, SpecialValue>> specials = {
        {TableId::Regatta, "GrafikName", SpecialValue::GraphicNames},
        {TableId::Klassen, "Q_Fakt", SpecialValue::RankingFactor},
        {TableId::Klassen, "KlHinweis", SpecialValue::ClassNote},
        {TableId::Segler, "Sort", SpecialValue::Sort},
        {TableId::Segler, "ReserveS", SpecialValue::EntryReserve},
        {TableId::Ergeb, "BerechRang", SpecialValue::Code},
        {TableId::Ergeb, "DNF", SpecialValue::Code}};
    for (const auto& [t, name, special] : specials)
        if (t == table && field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return special;
    return SpecialValue::None;
}

// The descriptors as the format defines them: field name and type mark.
QList<CsvField> fieldsOf(TableId table, std::initializer_list<const char*> descriptors) {
    QList<CsvField> fields;
    for (const char* descriptor : descriptors) {
        const QString text = QString::fromLatin1(descriptor);
        // A descriptor is "name#mark": "KlNr#SI" is an Int, "Q_Fakt#F" a Float, "B" a Bool, and a
        // number such as "RegName#40" any Text. The field's layout index is looked up here;
        // reading skips fields whose index is negative.
        const QString name = text.section(QLatin1Char('#'), 0, 0);
        const QString mark = text.section(QLatin1Char('#'), 1);
        const ValueKind kind = mark == QLatin1String("B")    ? ValueKind::Bool
                               : mark == QLatin1String("F")  ? ValueKind::Float
                               : mark == QLatin1String("SI") ? ValueKind::Int
                                                             : ValueKind::Text;
        fields.append(
            {name, kind, store::tableLayout(table).fieldIndex(name), specialValue(table, name)});
    }
    return fields;
}

QList<CsvRecordType> makeRecordTypes() {
    // The list order is the order in which writeRegattaCsv writes the tables, with the regatta
    // first as readRegattaCsv requires; each descriptor list gives the order of values on a record
    // line. KlHinweis must stay the last class field, since splitValues and the note lines of
    // readRegattaCsv treat the last class value as the note.
    return {
        {QStringLiteral("#Reg_V4.6"), TableId::Regatta,
         fieldsOf(TableId::Regatta, {"RegName#40",
                                     "RegDatum#18",
                                     "WfLeiter#30",
                                     "Schiedsrichter#B",
                                     "SchiedsrName#30",
                                     "Land#B",
                                     "LastLK#3",
                                     "YachtNa_SNr#B",
                                     "YNameListe#B",
                                     "IndYstK#B",
                                     "JGLang#B",
                                     "KombiWert#SI",
                                     "CheckIn#B",
                                     "Meldekarte#B",
                                     "SegelAnw#B",
                                     "Wind#1",
                                     "Bahn#1",
                                     "NamenStrukt#1",
                                     "NamenNeben#B",
                                     "MarginsErweit#B",
                                     "TopMargin#F",
                                     "BottomMargin#F",
                                     "DSV#B",
                                     "Sprache#8",
                                     "Grafik#B",
                                     "GrafikName#30",
                                     "GrafikForm#1",
                                     "GrupArt#SI",
                                     "GrupZahl#SI",
                                     "GrupPaare#SI",
                                     "GrupGoldZahl#SI",
                                     "GrupGoldKlNr#SI",
                                     "GrupSilberKlNr#SI",
                                     "GrupWfn#B",
                                     "ResB#B",
                                     "ResA1#1",
                                     "ResA20#20",
                                     "HTM_KopfErweit#B",
                                     "HTM_Club#B",
                                     "HTM_ErgKl#B",
                                     "HTM_Veranst#B",
                                     "HTM_WfLtr#B",
                                     "HTM_Jury#B",
                                     "HTM_PktSyst#B",
                                     "HTM_WertArt#B",
                                     "ResB1#B",
                                     "ResB2#B",
                                     "ResB3#B",
                                     "ResB4#B",
                                     "ResB5#B",
                                     "ResB6#B",
                                     "ReserveS#SI",
                                     "ResA5#5"})},
        {QStringLiteral("#Kla"), TableId::Klassen,
         fieldsOf(TableId::Klassen,
                  {"KlNr#SI",       "KlName#25",     "Wert_Art#1",     "W_Art#25",
                   "Erg_Art#1",     "E_Art#15",      "Pkt_System#3",   "RL_Wert#B",
                   "Q_Fakt#F",      "Msch_St#1",     "Jahrgang#B",     "Kl_Art#1",
                   "Gr_Wert#B",     "ReserveB#B",    "Anz_Strei#SI",   "Anz_Segler#SI",
                   "ZtVersatz#24",  "Gewert_Ok#1",   "Gewert_Wf#15",   "PrimWert#B",
                   "StartZeit#120", "Erg_Status#SI", "DrProtokoll#SI", "WeDetails#SI",
                   "ReserveS#SI",   "ReserveF#F",    "ReserveA5#5",    "KlHinweis#250"})},
        {QStringLiteral("#Seg"), TableId::Segler,
         fieldsOf(TableId::Segler,
                  {"SSNr#22",      "LNr#SI",        "Nat#3",        "SNr#10",        "YachtName#16",
                   "StmName#20",   "StmVName#15",   "StmJG#2",      "StmJGL#2",      "StmClub#8",
                   "StmDSV#5",     "VschName#20",   "VschVName#15", "VschJG#2",      "VschJGL#8",
                   "VschClub#8",   "VschDSV#5",     "Vsch2Name#20", "Vsch2VName#15", "Vsch2JG#2",
                   "Vsch2JGL#8",   "Vsch2Club#8",   "Vsch2DSV#5",   "Boot#30",       "Ystck#3",
                   "YstckK#2",     "YKGrund#16",    "ILC#F",        "GPH#F",         "PLT#F",
                   "PLD#F",        "PKl#2",         "SavePKl#2",    "SK1#2",         "SK2#2",
                   "SK3#2",        "SK4#2",         "SK5#2",        "QualRg#SI",     "Gruppe#1",
                   "StGeld#F",     "ZArt#1",        "MeldeKarte#B", "SegelAnw#B",    "CheckIn#B",
                   "Count#3",      "BerechRg#3",    "GesegRg#3",    "GestopZt#8",    "GesegZt#8",
                   "Tage#1",       "StartZt#8",     "ZielZt#8",     "BerechZt#8",    "WfPk#5",
                   "WiedGutPk#5",  "DNF#3",         "GesamtRg#SI",  "GesamtPk#5",    "RLPk#6",
                   "Sort#20",      "StmStrasse#30", "StmPLZOrt#30", "StmTel#16",     "StmEmail#35",
                   "Sonstiges#12", "Reserve#5",     "ReserveB#B",   "ReserveS#SI"})},
        {QStringLiteral("#Crw"), TableId::Crew,
         fieldsOf(TableId::Crew,
                  {"SSNr#22", "Crew4Name#20", "Crew4VName#15", "Crew4JG#2", "Crew4JGL#8",
                   "Crew4Club#8", "Crew4DSV#5", "Crew5Name#20", "Crew5VName#15", "Crew5JG#2",
                   "Crew5JGL#8", "Crew5Club#8", "Crew5DSV#5", "Crew6Name#20", "Crew6VName#15",
                   "Crew6JG#2", "Crew6JGL#8", "Crew6Club#8", "Crew6DSV#5"})},
        {QStringLiteral("#Er"), TableId::Ergeb,
         fieldsOf(TableId::Ergeb,
                  {"SSNr#22", "Wfx#SI", "Wf#SI", "SNr#10", "Nat#3", "GesegRang#3", "BerechRang#3",
                   "GestopZeit#8", "GesegZeit#8", "Tage#1", "StartZeit#8", "ZielZeit#8",
                   "BerechZeit#8", "WfPkt#9", "WiedGutPkt#5", "DNF#3", "PKlGr#2", "ReserveS#SI",
                   "Reserve#8"})},
        {QStringLiteral("#WfP"), TableId::Wf,
         fieldsOf(TableId::Wf, {"KlWf#6",        "KlNr#2",     "WfNr#2",         "WfArt#11",
                                "StartDatum#10", "WfStart#5",  "EndeDatum#10",   "ZielErster#5",
                                "MGeschw#5",     "WfEnde#5",   "WindStaerke#5",  "WindSt#5",
                                "WindStKmh#5",   "WindStKn#5", "WindRichtung#5", "BahnLaenge#6",
                                "BahnL#6",       "StromG#5",   "SegGemeldet#3",  "SegGestartet#3",
                                "SegGezeitet#3", "PkDnf#5",    "PkDna#5",        "PkDns#5",
                                "Reserve#5"})},
    };
}

// --- writing -------------------------------------------------------------------

// One record line being built, with what had to change in it.
class LineWriter {
public:
    // record names the record in change reports; changed is the caller's list, which outlives the
    // writer.
    LineWriter(const CsvRecordType& type, QString record, QStringList& changed)
        : record_(std::move(record)), changed_(changed) {
        // Each line starts with its tag and ";", e.g. "#Kla;".
        line_ = type.tag + QLatin1Char(';');
    }

    void add(const CsvField& field, const QVariant& value);
    // Each value already ends with ";", so a line ends with ";" and CR LF.
    QString finish() { return line_ + crlf; }

private:
    void addText(const CsvField& field, const QString& text);
    void addGraphicNames(const CsvField& field, const QString& text);
    void addNote(const CsvField& field, const QString& text);
    QString carried(QString text, bool* changed) const;
    void append(const QString& value) { line_ += value + QLatin1Char(';'); }
    // Entries read like "Klasse 3: KlName".
    void report(const CsvField& field) { changed_ << record_ + QStringLiteral(": ") + field.name; }

    QString record_;
    QStringList& changed_;
    QString line_;
};

// The characters the code page lacks become "?".
QString cp1252Only(const QString& text, bool* changed) {
    // Works on UCS-4 code points, so a character outside the basic plane, held as two UTF-16
    // units, becomes a single "?".
    QString result;
    result.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (store::cp1252::toByte(c)) {
            result += QString::fromUcs4(&c, 1);
        } else {
            result += QLatin1Char('?');
            *changed = true;
        }
    }
    return result;
}

// ASCII up to "~" is part of code page 1252, so such text skips the per-character check; control
// characters below a blank also pass here.
bool plainAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

// ";" closes values, so one inside a text would split it; it becomes ",". The flag is only ever
// set, never cleared, so callers can pass one flag through several steps.
QString LineWriter::carried(QString text, bool* changed) const {
    if (text.contains(QLatin1Char(';'))) {
        text.replace(QLatin1Char(';'), QLatin1Char(','));
        *changed = true;
    }
    // Most texts are plain ASCII: only the others need the code page check.
    if (!plainAscii(text))
        text = cp1252Only(text, changed);
    return text;
}

QString oneLine(QString text, bool* changed) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    // CR LF is replaced first so the pair becomes one blank, not two; lone CR and LF follow.
    // Example: "a\r\nb" gives "a b".
    text.replace(crlf, QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    *changed = true;
    return text;
}

void LineWriter::addText(const CsvField& field, const QString& text) {
    // Line breaks and code-page changes share one flag, so the field is reported once.
    bool changed = false;
    append(carried(oneLine(text, &changed), &changed));
    if (changed)
        report(field);
}

// The logo and the footer graphic, held as "," + logo + ";" + footer: the
// ";" travels as ":".
void LineWriter::addGraphicNames(const CsvField& field, const QString& text) {
    const int semicolon = int(text.indexOf(QLatin1Char(';')));
    // Text without ";" has no logo and footer parts to keep: it is written as ",:" and reported as
    // changed when not empty. With one, ",logo;foot" becomes ",logo:foot"; only the first ";"
    // splits, and later ones become "," in the footer.
    if (semicolon < 0) {
        if (!text.isEmpty())
            report(field);
        append(QStringLiteral(",:"));
        return;
    }
    bool changed = false;
    const QString logo = carried(oneLine(text.left(semicolon), &changed), &changed);
    const QString footer = carried(oneLine(text.mid(semicolon + 1), &changed), &changed);
    append(logo + QLatin1Char(':') + footer);
    if (changed)
        report(field);
}

// The class note keeps its line breaks: each further line of it is a line
// of the file. A line starting with "#" would be taken for a record, so it
// gets a blank in front.
void LineWriter::addNote(const CsvField& field, const QString& text) {
    QString note = text;
    // CR LF and lone CR become LF first, so every kind of line end splits the note the same way.
    note.replace(crlf, QStringLiteral("\n"));
    note.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = note.split(QLatin1Char('\n'));
    bool changed = false;
    for (int i = 0; i < lines.size(); ++i) {
        lines[i] = carried(lines[i], &changed);
        // The first line follows the previous value on the record line, so only later lines can be
        // taken for a record. Example: "a\r\n#b" is written as "a", CR LF, " #b".
        if (i > 0 && lines[i].startsWith(QLatin1Char('#'))) {
            lines[i].prepend(QLatin1Char(' '));
            changed = true;
        }
    }
    // Because carried turned every ";" in the note into ",", the closing ";" that append adds
    // after the last line is the only one, and it is the one the reader removes.
    append(lines.join(crlf));
    if (changed)
        report(field);
}

void LineWriter::add(const CsvField& field, const QVariant& value) {
    // Bool is "J" or "N", with null counting as false; Float null is "0", otherwise csvNumberText
    // with a decimal comma; Int null is 0.
    switch (field.kind) {
    case ValueKind::Bool:
        append(value.toBool() ? QStringLiteral("J") : QStringLiteral("N"));
        return;
    case ValueKind::Float:
        append(value.isNull() ? QStringLiteral("0") : csvNumberText(value.toDouble()));
        return;
    case ValueKind::Int:
        // An entry's ReserveS is written as 1 where it is 0 or empty.
        if (field.special == SpecialValue::EntryReserve)
            append(QString::number(value.toInt() == 0 ? 1 : value.toInt()));
        else
            append(QString::number(value.isNull() ? 0 : value.toInt()));
        return;
    case ValueKind::Text:
        break;
    }
    // Only text kinds look at the special treatment; Sort, a text field, is written empty whatever
    // it holds.
    const QString text = value.toString();
    switch (field.special) {
    case SpecialValue::GraphicNames:
        addGraphicNames(field, text);
        return;
    case SpecialValue::ClassNote:
        addNote(field, text);
        return;
    case SpecialValue::Sort:
        append(QString());
        return;
    default:
        addText(field, text);
    }
}

QString fieldText(const store::Row& row, int index) {
    // A field the layout lacks (negative index) is named as empty.
    return index < 0 ? QString() : row.value(index).toString().trimmed();
}

// How a record is named in messages, from its key values.
QString recordName(TableId table, const QString& key, const QString& race) {
    // Writing passes the row's first primary-key field and Wfx; reading passes the record's first
    // two values.
    switch (table) {
    case TableId::Regatta:
        return QStringLiteral("Regatta");
    case TableId::Klassen:
        return QStringLiteral("Klasse ") + key;
    case TableId::Segler:
        return QStringLiteral("Segler ") + key;
    case TableId::Crew:
        return QStringLiteral("Crew ") + key;
    case TableId::Ergeb:
        return QStringLiteral("Ergebnis %1, Wf %2").arg(key, race);
    case TableId::Wf:
        return QStringLiteral("Wf-Protokoll ") + key;
    default:
        return key;
    }
}

// The rules lines of the classes 1 to 15 not scored by the program's rules.
QString classRulesLines(const store::Table& klassen, int key) {
    QString text;
    klassen.forEachRow([&](store::RowId, const store::Row& row) {
        const int number = row.value(key).toInt();
        const store::RacingRules rules = store::readRacingRules(klassen, row);
        // Rows outside 1 to 15 and rows on the program's own rules edition get no line.
        if (number < 1 || number > 15 || rules.edition == store::RulesEdition::Program)
            return;
        // Each line holds the tag, the class number and the rules text, each closed by ";".
        text += classRulesTag + QLatin1Char(';') + QString::number(number) + QLatin1Char(';') +
                store::racingRulesText(rules) + QLatin1Char(';') + crlf;
    });
    return text;
}

// --- reading -------------------------------------------------------------------

const QString tagLetters = QStringLiteral("CEKRSW");

// The record type of a tag, or nullptr. Any version of the regatta tag
// is taken.
const CsvRecordType* typeOfTag(const QString& tag) {
    // Regatta tags match by their "#Reg_V" prefix and are then read with this list's regatta
    // fields; all other tags must match exactly.
    for (const CsvRecordType& type : csvRecordTypes()) {
        if (type.table == TableId::Regatta ? tag.startsWith(QLatin1String("#Reg_V"))
                                           : tag == type.tag)
            return &type;
    }
    return nullptr;
}

// The values after the tag: each text up to its ";". The class note takes
// the whole rest of the line after the value before it, without its first
// ";" (a note may hold what the format would split on).
QStringList splitValues(const CsvRecordType& type, const QString& rest) {
    QStringList values;
    const int count = int(type.fields.size());
    const bool classNote = type.table == TableId::Klassen;
    qsizetype from = 0;
    while (values.size() < count) {
        // The note is the rest of the line with its first ";" dropped, which on a one-line note is
        // the record's closing one. Example: a rest ending "Hinweis;" gives "Hinweis".
        if (classNote && values.size() == count - 1) {
            QString note = rest.mid(from);
            const qsizetype semicolon = note.indexOf(QLatin1Char(';'));
            if (semicolon >= 0)
                note.remove(semicolon, 1);
            values << note;
            break;
        }
        const qsizetype semicolon = rest.indexOf(QLatin1Char(';'), from);
        // A missing ";" ends the values early; the caller treats the short list as a record that
        // was cut off.
        if (semicolon < 0)
            break;
        values << rest.mid(from, semicolon - from);
        from = semicolon + 1;
    }
    return values;
}

QStringList fileLines(QByteArrayView bytes) {
    // The bytes are decoded by store::decodeText; lines are split on LF and a trailing CR is cut,
    // so "a;\r\nb;\r\n" gives "a;" and "b;".
    QString text = store::decodeText(bytes).text;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file that ends with its line end leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QString valueError(const CsvRecord& record, const CsvField& field, const QString& value,
                   const QString& what) {
    // Messages read "Zeile n: ", the record name, ", Feld " and the field name, then the quoted
    // value and what is wrong with it.
    return QStringLiteral("Zeile %1: %2, Feld %3: %4 %5")
        .arg(record.line)
        .arg(csvRecordName(record), field.name, store::quotedValue(value), what);
}

} // namespace

const QList<CsvRecordType>& csvRecordTypes() {
    // Built on the first call and kept, so the type pointers held by CsvRecord and returned by
    // typeOfTag stay valid for the program's run.
    static const QList<CsvRecordType> types = makeRecordTypes();
    return types;
}

const CsvRecordType& csvRecordType(TableId table) {
    for (const CsvRecordType& type : csvRecordTypes())
        if (type.table == table)
            return type;
    // A table without a record type gets the regatta's type.
    return csvRecordTypes().first();
}

QString csvNumberText(double value) {
    // Up to 15 significant digits, in fixed or exponent form, with a decimal comma: 1.5 gives
    // "1,5" and 0.1 gives "0,1".
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

bool parseCsvNumber(const QString& text, double* value) {
    // Either separator is read: "1,5" and "1.5" both give 1.5, but "1.234,5" has two points after
    // the swap and fails. Infinity and NaN are refused, and *value is left as it was on failure.
    QString plain = text.trimmed();
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    *value = number;
    return true;
}

CsvSection writeCsvSection(const CsvRecordType& type, const store::Table& table) {
    const store::TableLayout& layout = table.layout();
    // key is the first primary-key field, or -1 when the layout has none; race is the Wfx field,
    // used only to name results.
    const int key = layout.primaryKey().isEmpty() ? -1 : layout.fieldIndex(layout.primaryKey()[0]);
    const int race = layout.fieldIndex(QStringLiteral("Wfx"));

    CsvSection section;
    QString text;
    bool regattaWritten = false;
    table.forEachRow([&](store::RowId, const store::Row& row) {
        // The regatta has one record; classes are numbered 1 to 15.
        if (type.table == TableId::Regatta && std::exchange(regattaWritten, true))
            return;
        if (type.table == TableId::Klassen) {
            const int number = row.value(key).toInt();
            if (row.value(key).isNull() || number < 1 || number > 15)
                return;
        }
        // Changes found while writing the line are added to section.changed under the record's
        // name.
        LineWriter line(type, recordName(type.table, fieldText(row, key), fieldText(row, race)),
                        section.changed);
        for (int i = 0; i < int(type.fields.size()); ++i)
            line.add(type.fields[i], row.value(type.fields[i].index));
        text += line.finish();
    });
    // Rules lines come after all class records, so on reading they follow a record, as
    // readRegattaCsv requires.
    if (type.table == TableId::Klassen)
        text += classRulesLines(table, key);
    // Every character was made one of the code page above.
    section.bytes = store::cp1252::encode(text).bytes;
    return section;
}

QByteArray writeRegattaCsv(const CsvTables& tables, QStringList* changed) {
    QByteArray bytes;
    for (const CsvRecordType& type : csvRecordTypes()) {
        // Tables absent from the map or held as null are skipped; the others are written in the
        // order of csvRecordTypes.
        const auto table = tables.find(type.table);
        if (table == tables.end() || !table->second)
            continue;
        CsvSection section = writeCsvSection(type, *table->second);
        bytes += section.bytes;
        // changed may be null when the caller does not want the list.
        if (changed)
            *changed += section.changed;
    }
    return bytes;
}

CsvReadResult readRegattaCsv(QByteArrayView bytes, const QString& fileName) {
    CsvReadResult result;
    const QString notRegattaCsv =
        QStringLiteral("Die Datei %1 ist keine Regatta-CSV-Datei.").arg(fileName);
    const QStringList lines = fileLines(bytes);
    CsvRecord* note = nullptr; // the class whose note the following lines continue
    int emptyLines = 0;        // of that note, not yet known to be inside it
    // Every line ends with ";" and a line end: a file that stops within a
    // line was cut off.
    const bool endsWithinLine = !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Only the last line of a cut-off file is checked, and only when it is a record or
        // continues a note; other text there is ignored, as it is elsewhere.
        if (endsWithinLine && i == lines.size() - 1 && !line.endsWith(QLatin1Char(';')) &&
            (note || line.startsWith(QLatin1Char('#')))) {
            result.error = QStringLiteral("Zeile %1: Die Zeile endet nicht mit \";\"; die Datei "
                                          "ist wohl abgeschnitten.")
                               .arg(i + 1);
            return result;
        }
        // A NUL character points to content that is not text, so reading stops at once.
        if (line.contains(QChar(0))) {
            result.error = QStringLiteral("Zeile %1: Die Zeile enthält NUL-Bytes; die Datei ist "
                                          "beschädigt oder keine Regatta-CSV-Datei.")
                               .arg(i + 1);
            return result;
        }
        if (note && !line.startsWith(QLatin1Char('#'))) {
            // Empty lines at the end of a note are no part of it.
            if (line.isEmpty()) {
                ++emptyLines;
                continue;
            }
            // The first ";" of the line is dropped, which on the note's last line is the record's
            // closing one. Example: note "a", an empty line, then "b;" gives "a", CR LF, CR LF,
            // "b".
            QString more = line;
            const qsizetype semicolon = more.indexOf(QLatin1Char(';'));
            if (semicolon >= 0)
                more.remove(semicolon, 1);
            if (note->values.size() == note->type->fields.size())
                note->values.last() += crlf.repeated(emptyLines + 1) + more;
            emptyLines = 0;
            continue;
        }
        // Any "#" line ends the note; empty lines counted so far are dropped with it.
        note = nullptr;
        emptyLines = 0;
        // Lines that do not start with "#" and one of the tag letters are passed over, as are
        // lines whose ";" comes before the third character.
        if (line.size() < 2 || line[0] != u'#' || !tagLetters.contains(line[1]))
            continue;
        const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
        if (semicolon < 3)
            continue;
        const QString tag = line.left(semicolon);
        // A class rules line is kept with its line number only once a record has been read; the
        // empty text after its closing ";" is dropped.
        if (tag == classRulesTag && !result.records.isEmpty()) {
            QStringList values = line.mid(semicolon + 1).split(QLatin1Char(';'));
            if (!values.isEmpty() && values.last().isEmpty())
                values.removeLast();
            result.classRules.append({i + 1, values});
            continue;
        }
        const CsvRecordType* type = typeOfTag(tag);
        // The first record must be the regatta's.
        if (result.records.isEmpty() && (!type || type->table != TableId::Regatta)) {
            result.error = notRegattaCsv;
            return result;
        }
        if (!type) {
            result.error = QStringLiteral("Zeile %1: Die Satzart %2 ist unbekannt.")
                               .arg(i + 1)
                               .arg(store::quotedValue(tag));
            return result;
        }
        // The last value of a class, its note, takes the rest of the line:
        // its closing ";" tells that the line is whole.
        if (endsWithinLine && i == lines.size() - 1 &&
            line.count(QLatin1Char(';')) < type->fields.size() + 1) {
            result.error = QStringLiteral("Zeile %1: Die Zeile endet nicht mit \";\"; die Datei "
                                          "ist wohl abgeschnitten.")
                               .arg(i + 1);
            return result;
        }
        const QStringList values = splitValues(*type, line.mid(semicolon + 1));
        // Every record has all its values, each closed by ";": a shorter one
        // was cut off.
        if (values.size() < type->fields.size()) {
            result.error = QStringLiteral("Zeile %1: Der Satz \"%2\" ist unvollständig: %3 von %4 "
                                          "Werten. Die Datei ist wohl abgeschnitten oder "
                                          "beschädigt.")
                               .arg(i + 1)
                               .arg(tag)
                               .arg(values.size())
                               .arg(type->fields.size());
            return result;
        }
        // Line numbers are kept from 1.
        result.records.append({i + 1, type, values});
        // note points into records; it is cleared before the next record is appended, so it is
        // never used after the list grows.
        if (type->table == TableId::Klassen)
            note = &result.records.last();
    }
    // An empty file, or one with no tagged lines, is no regatta file.
    if (result.records.isEmpty())
        result.error = notRegattaCsv;
    return result;
}

QString csvRecordName(const CsvRecord& record) {
    // values.value(i) gives empty text where a record has fewer values.
    const auto value = [&](int i) { return record.values.value(i).trimmed(); };
    return recordName(record.type->table, value(0), value(1));
}

// Gives a pair of layout index and value for each field the layout has, in record order. On the
// first bad value, *error is set and an empty list is returned; on success, error is left
// untouched.
FieldValues csvRecordValues(const CsvRecord& record, QString* error) {
    const CsvRecordType& type = *record.type;
    const store::TableLayout& layout = store::tableLayout(type.table);
    FieldValues values;
    values.reserve(record.values.size());
    for (int i = 0; i < record.values.size(); ++i) {
        const CsvField& field = type.fields[i];
        if (field.index < 0)
            continue;
        QString text = record.values[i];
        QVariant value;
        if (field.kind == ValueKind::Text) {
            if (field.special == SpecialValue::GraphicNames) {
                // Reverses the writing: the first ":" becomes ";", so ",logo:foot" gives
                // ",logo;foot" and ",:" gives ",;".
                const qsizetype colon = text.indexOf(QLatin1Char(':'));
                if (colon >= 0)
                    text[colon] = u';';
            } else if (field.special == SpecialValue::Code) {
                // Result codes pass through scoring::codeOfForeignText before the width check.
                text = scoring::codeOfForeignText(text);
            }
            // Text is not trimmed: its length, blanks included, is held against the layout's
            // width, and width 0 means no limit. Empty text stays null.
            const int width = layout.field(field.index).width;
            if (width > 0 && text.size() > width) {
                *error = valueError(record, field, text,
                                    QStringLiteral("ist länger als %1 Zeichen.").arg(width));
                return {};
            }
            if (!text.isEmpty())
                value = text;
            values.emplace_back(field.index, value);
            continue;
        }
        const QString plain = text.trimmed();
        switch (field.kind) {
        case ValueKind::Bool:
            // Only "J" or "j" is true; empty text and anything else are false.
            value = plain.compare(QLatin1String("J"), Qt::CaseInsensitive) == 0;
            break;
        case ValueKind::Int: {
            bool ok = true;
            // Empty stays null; other values must fit a 16-bit signed integer, so 40000, for
            // example, is refused.
            const int number = plain.isEmpty() ? 0 : plain.toInt(&ok);
            if (!ok || number < -32768 || number > 32767) {
                *error = valueError(record, field, text, QStringLiteral("ist keine ganze Zahl."));
                return {};
            }
            if (!plain.isEmpty())
                value = number;
            break;
        }
        default: {
            double number = 0;
            if (!plain.isEmpty() && !parseCsvNumber(plain, &number)) {
                *error = valueError(record, field, text, QStringLiteral("ist keine Zahl."));
                return {};
            }
            // A ranking-list factor 0 means none.
            const bool none = field.special == SpecialValue::RankingFactor && number == 0;
            // Empty stays null, and so does a ranking-list factor of 0.
            if (!plain.isEmpty() && !none)
                value = number;
            break;
        }
        }
        values.emplace_back(field.index, value);
    }
    return values;
}

} // namespace exchange
