// Every list as its readers get it, on one big class: 120 boats with the
// longest names the entries hold, a class of 7 races scored by class and
// one of 15 races scored by yardstick. The printed list, the text file and
// the web page of a list show the same races and the same cells; no
// printed text runs into another or off the paper.
#include "output/engine/pagepainter.h"
#include "output/engine/reportfont.h"
#include "output/listwriter.h"
#include "output/personname.h"
#include "output/printedlist.h"
#include "output/printmodel.h"
#include "output/table/htmlfilewriter.h"
#include "output/table/htmltext.h"
#include "output/table/plaintext.h"
#include "output/table/textfilewriter.h"
#include "regattafixture.h"
#include "scriptedui.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <map>
#include <set>

using namespace output;
using store::TableId;

// Needed so that QTest::addColumn can take EntryColumns as a data column.
Q_DECLARE_METATYPE(output::EntryColumns)

namespace {

// Boats per class: also the boat count passed for list types 22 and 24, and the row count each
// output must show.
constexpr int Boats = 120;

// A text of n characters of the widest letters.
QString wide(int n, const QString& start = {}) {
    // The letter index continues from the length of start, so a prefix is followed by the pattern
    // at that position. left(n) cuts a start longer than n. For example, wide(3) gives "WMÖ".
    const QString letters = QStringLiteral("WMÖWÄMWÜMW");
    QString text = start;
    while (text.size() < n)
        text += letters[text.size() % letters.size()];
    return text.left(n);
}

// What one output run of a list gave: the pages, or the file's lines.
class Collector : public ListWriter {
public:
    // The output kind decides in produce which writer fills lines or pages.
    Collector(Output output, ListSettings settings)
        : output_(output), settings_(std::move(settings)) {}
    // Text and Html fill lines and always report success. Any other output goes through
    // printedList, and when printedList gives no model the run is told false and pages stay as
    // they were.
    bool produce(const ListJob& job, store::RegattaViews& views, store::Ui& ui) override {
        if (output_ == Output::Text) {
            PlainTextFields plain;
            lines = TextFileWriter::lines(job, views, plain);
            return true;
        }
        if (output_ == Output::Html) {
            lines = HtmlFileWriter(settings_).lines(job, views, ui);
            return true;
        }
        std::optional<PageModel> model = printedList(job, settings_, views, ui);
        if (!model)
            return false;
        pages = std::move(*model);
        return true;
    }
    QStringList lines;
    PageModel pages;

private:
    Output output_;
    ListSettings settings_;
};

// tables and ui are declared before model because model is built from them, and members are
// initialised in declaration order.
struct BigRegatta {
    RegattaFixture tables;
    ScriptedUi ui;
    PrintModel model{tables.views, ui};
    ListSettings settings;

    // The regatta gets wide names and shows country and yacht names. Class 1 has 7 races scored by
    // place ("K") and class 2 has 15 races scored by time ("Y").
    BigRegatta() {
        set(TableId::Regatta, {{"RegName", wide(40, QStringLiteral("Internationale "))},
                               {"RegDatum", "12.-14.06.2026"},
                               {"WfLeiter", wide(30)},
                               {"Land", true},
                               {"YachtNa_SNr", true},
                               {"NamenStrukt", "1"}});
        // Every club name lookup returns the same 60-letter text, whatever the arguments.
        model.setClubNames([](const QString&, const QString&) { return wide(60); });
        addClass(1, "K", 7);
        addClass(2, "Y", 15);
    }

    // Writes the named fields into the first row of the table. A field name must exist in the
    // table's layout.
    void set(TableId id, const QVariantMap& fields) {
        store::Table& t = tables.table(id);
        const store::RowId row = t.rowIds().front();
        store::Row values = t.row(row);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(row, values);
    }

    // Gewert_Wf is one '1' per race, so with 7 races it is "1111111". One protocol row is added
    // per race, then Boats boats, each with a result in every race.
    void addClass(int classNumber, const QString& kind, int races) {
        tables.addClass(classNumber, {{"KlName", wide(25)},
                                      {"Wert_Art", kind},
                                      {"Erg_Art", kind == QLatin1String("K") ? "R" : "Z"},
                                      {"Msch_St", "3"},
                                      {"Jahrgang", true},
                                      {"RL_Wert", true},
                                      {"Q_Fakt", 1.2},
                                      {"Erg_Status", 2},
                                      {"DrProtokoll", 7},
                                      {"KlHinweis", wide(250)},
                                      {"Anz_Strei", 1},
                                      {"Anz_Segler", Boats},
                                      {"Gewert_Wf", QString(races, QLatin1Char('1'))}});
        for (int race = 1; race <= races; ++race)
            tables.addProtocol(classNumber, race, "1",
                               {{"StartDatum", "12.06.2026"},
                                {"WfStart", "10:00:00"},
                                {"Windrichtung", wide(10)},
                                {"WindStKn", "12"},
                                {"BahnLaenge", "8,5"}});
        for (int boat = 1; boat <= Boats; ++boat) {
            // The sail number is classNumber × 100000 + boat × 37. For class 1 that is "100037"
            // for boat 1 and "104440" for boat 120; class 2 starts at "200037". No two boats share
            // a number.
            const QString key =
                tables.addBoat(QString::number(classNumber * 100000 + boat * 37), classNumber,
                               {{"StmName", wide(20)},
                                {"StmVName", wide(15)},
                                {"StmJG", "88"},
                                {"StmClub", wide(8)},
                                {"StmDSV", "12345"},
                                {"StmPLZOrt", QStringLiteral("24105 ") + wide(24)},
                                {"VschName", wide(20)},
                                {"VschVName", wide(15)},
                                {"VschClub", wide(8)},
                                {"VschDSV", "23456"},
                                {"Vsch2Name", wide(20)},
                                {"Vsch2VName", wide(15)},
                                {"Vsch2Club", wide(8)},
                                {"Vsch2DSV", "34567"},
                                {"YachtName", wide(16)},
                                {"Boot", wide(30)},
                                {"Ystck", "105"}});
            for (int race = 1; race <= races; ++race) {
                // Every race its own order; a few codes in every race.
                const int place = (boat - 1 + race * 17) % Boats + 1;
                QVariantMap result;
                // Places 7, 47 and 87 get a code instead of a result: DNF in odd races, OCS in
                // even ones. That makes three coded boats per race.
                if (place % 40 == 7)
                    result["DNF"] = race % 2 ? "DNF" : "OCS";
                else if (kind == QLatin1String("K"))
                    result["GesegRang"] = QString::number(place);
                else
                    result["GestopZeit"] = QStringLiteral("01:%1:%2")
                                               .arg(place / 60 + 10, 2, 10, QLatin1Char('0'))
                                               .arg(place % 60, 2, 10, QLatin1Char('0'));
                tables.addRace(key, race, result);
            }
        }
    }

    // The list of one class as the print tab makes it for that output.
    Collector produce(int listType, int classNumber, Output output, bool english = false,
                      EntryColumns entryColumns = EntryColumns::ClubNames) {
        // Each call sets its own language, so one shared BigRegatta serves German and English
        // tests in any order.
        model.setLanguageOverride(english ? ListLanguage::English : ListLanguage::German);
        Collector collector(output, settings);
        ui.clear();
        model.enter();
        // Refused steps are only logged with qWarning. The collector is returned anyway, and the
        // caller's comparisons then report the missing rows or cells.
        if (!model.chooseListType(listType))
            qWarning() << "type refused" << listType;
        if (model.acceptClass(QString::number(classNumber)) != PrintModel::ClassResult::Accepted)
            qWarning() << "class refused" << classNumber << ui.texts();
        // Only the entry list (12) takes entry columns. 131 and 25 are given race 2, and 22 and 24
        // the boat count.
        if (listType == 12 && !model.setEntryColumns(entryColumns))
            qWarning() << "entry columns refused" << int(entryColumns);
        if (listType == 131 || listType == 25)
            model.acceptRace(QStringLiteral("2"));
        if (listType == 22 || listType == 24)
            model.setBoatCount(Boats);
        const PrintModel::RunResult run = model.run(output, collector);
        // One class was chosen, so exactly one list must come out.
        if (run.produced != 1)
            qWarning() << "not produced" << listType << ui.texts();
        return collector;
    }
};

// The cells of a list in one output, per boat (by sail number): "Rang"
// (the rank), "Pl n" (the rank in race n), "Pkt n" (the points of race n
// with their marker) and "Ges" (the total).
using Cells = std::map<QString, std::map<QString, QString>>;

// n indexes the list vocabulary. As used here, 21 is the rank heading, 59 the heading that marks
// the sail number column, and 22 the points part of a race heading.
QString entry(bool english, int n) {
    return ListVocabulary().text(english ? ListLanguage::English : ListLanguage::German, n);
}

// The record-to-sail map is rebuilt for each page, so a record number is only read against the
// sail numbers of its own page. GesamtRg and GesamtPk become "Rang" and "Ges". "Rank3" becomes "Pl
// 3", and "Points3" becomes "Pkt 3": its trimmed text followed by the text of the same record's
// "Marker3".
Cells printedCells(const PageModel& model) {
    Cells cells;
    static const QRegularExpression race(QStringLiteral("^(Points|Rank)(\\d+)$"));
    for (const Page& page : model.pages) {
        std::map<int, QString> sailOf;
        for (const PageItem& item : page.items)
            if (item.name == QLatin1String("SNr") && item.record >= 0)
                sailOf[item.record] = item.text;
        for (const PageItem& item : page.items) {
            if (item.record < 0)
                continue;
            std::map<QString, QString>& boat = cells[sailOf[item.record]];
            if (item.name == QLatin1String("GesamtRg"))
                boat[QStringLiteral("Rang")] = item.text;
            if (item.name == QLatin1String("GesamtPk"))
                boat[QStringLiteral("Ges")] = item.text;
            const QRegularExpressionMatch m = race.match(item.name);
            if (!m.hasMatch())
                continue;
            const QString n = m.captured(2);
            if (m.captured(1) == QLatin1String("Rank")) {
                boat[QStringLiteral("Pl ") + n] = item.text;
                continue;
            }
            QString marker;
            for (const PageItem& other : page.items)
                if (other.record == item.record && other.name == QStringLiteral("Marker") + n)
                    marker = other.text;
            boat[QStringLiteral("Pkt ") + n] = item.text.trimmed() + marker;
        }
    }
    return cells;
}

// Race headings are entry 97 plus the race number plus " Pl" or a space and entry 22. Fifteen
// races cover class 2's 15.
Cells textCells(const QStringList& lines, bool english) {
    // The key of each heading.
    std::map<QString, QString> keys{{entry(english, 21), QStringLiteral("Rang")},
                                    {entry(english, 100), QStringLiteral("Ges")}};
    for (int race = 1; race <= 15; ++race) {
        const QString n = QString::number(race);
        keys[entry(english, 97) + n + QStringLiteral(" Pl")] = QStringLiteral("Pl ") + n;
        keys[entry(english, 97) + n + QLatin1Char(' ') + entry(english, 22)] =
            QStringLiteral("Pkt ") + n;
    }
    Cells cells;
    QStringList heading;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines before the first one holding the sail number heading are skipped, and that line
        // becomes the heading.
        if (heading.isEmpty()) {
            if (fields.contains(entry(english, 59)))
                heading = fields;
            continue;
        }
        const int sail = int(heading.indexOf(entry(english, 59)));
        // Short lines and lines with an empty sail field are skipped, so only full boat lines
        // count.
        if (fields.size() < heading.size() || fields[sail].isEmpty())
            continue;
        for (int column = 0; column < heading.size(); ++column)
            if (keys.count(heading[column]))
                cells[fields[sail]][keys.at(heading[column])] = fields[column];
    }
    return cells;
}

// The cells of the web page's results table, each column named by its
// heading: the first header row, and under a race's group its second-row
// heading.
Cells htmlCells(const QStringList& lines, bool english) {
    // A cell must stand alone on a line indented by two spaces. Group 1 holds its attributes and
    // group 2 its text.
    static const QRegularExpression cell(QStringLiteral("^  <T[DH]([^>]*)>(.*)</T[DH]>$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression span(QStringLiteral("colspan=(\\d+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression raceNumber(QStringLiteral("(\\d+)"));
    QList<QStringList> rows; // the rows of the results table, cells as "attributes\ttext"
    bool inTable = false;
    for (const QString& line : lines) {
        // Only the table opening with exactly these attributes is read. Each "<TR" line inside it
        // starts a new row, stored as "attributes\ttext" strings.
        if (line.startsWith(
                QLatin1String("<TABLE align=center border=0 cellspacing=1 cellpadding=2")))
            inTable = true;
        else if (line.compare(QLatin1String("</TABLE>"), Qt::CaseInsensitive) == 0)
            inTable = false;
        else if (inTable && line.startsWith(QLatin1String("<TR")))
            rows << QStringList();
        else if (inTable && !rows.isEmpty()) {
            const QRegularExpressionMatch m = cell.match(line);
            if (m.hasMatch())
                rows.last() << m.captured(1) + QLatin1Char('\t') + m.captured(2);
        }
    }
    if (rows.isEmpty())
        return {};
    // Column keys: "Pl n" and "Pkt n" for race cells, else the heading's.
    QStringList names;
    // The header has two rows when its first cell carries RowSpan=2.
    const bool twoRows = rows[0].value(0).contains(QLatin1String("RowSpan=2"));
    int second = 0;
    // "Pl" gives "Pl n", and an empty sub-heading or entry 22 gives "Pkt n". Any other sub-heading
    // becomes "n/sub", so a stray column never passes for a race cell.
    const auto raceKey = [&](const QString& n, const QString& sub) {
        if (sub == QLatin1String("Pl"))
            return QStringLiteral("Pl ") + n;
        if (sub.isEmpty() || sub == entry(english, 22))
            return QStringLiteral("Pkt ") + n;
        return QStringLiteral("%1/").arg(n) + sub;
    };
    for (const QString& th : rows[0]) {
        const QString attributes = th.section(QLatin1Char('\t'), 0, 0);
        const QString text = th.section(QLatin1Char('\t'), 1);
        const bool spanned = attributes.contains(QLatin1String("RowSpan"));
        const QString plain = text == entry(english, 21)   ? QStringLiteral("Rang")
                              : text == entry(english, 23) ? QStringLiteral("Ges")
                                                           : text;
        // Cells spanning both header rows, and cells with width=350, keep their heading text. The
        // texts of entries 21 and 23 turn into "Rang" and "Ges".
        if (spanned || attributes.contains(QLatin1String("width=350"))) {
            names << plain;
            continue;
        }
        const QRegularExpressionMatch n = raceNumber.match(text);
        const QString number = n.hasMatch() ? n.captured(1) : text;
        if (!twoRows) {
            names << (n.hasMatch() ? raceKey(number, {}) : plain);
            continue;
        }
        const QRegularExpressionMatch colspan = span.match(attributes);
        const int columns = colspan.hasMatch() ? colspan.captured(1).toInt() : 1;
        // A race heading containing 3 with colspan=2, over second-row cells "Pl" and entry 22,
        // names two columns: "Pl 3" and "Pkt 3". second walks through the second row across all
        // race groups.
        for (int c = 0; c < columns; ++c)
            names << raceKey(number, rows[1].value(second++).section(QLatin1Char('\t'), 1));
    }
    Cells cells;
    const int sail = int(names.indexOf(entry(english, 59)));
    for (const QStringList& row : rows) {
        // Only rows with exactly one cell per column name are read. Rows starting with " width"
        // attributes and header rows with RowSpan are skipped.
        if (row.size() != names.size() || row[0].startsWith(QLatin1String(" width")) ||
            row[0].contains(QLatin1String("RowSpan")))
            continue;
        for (int c = 0; c < row.size(); ++c)
            cells[row[sail].section(QLatin1Char('\t'), 1)][names[c]] =
                row[c].section(QLatin1Char('\t'), 1).replace(QLatin1String("&nbsp;"), QString());
    }
    return cells;
}

// The entries of an entry list in one output, per sail number: the
// helmsman's "Name", "Club" and "Clubname", the boat's "Yacht", "Boot"
// and "Hc" (its handicap), each as the output writes it.
using Entries = Cells;

// The first non-empty text of each item name wins per record, across all pages. Because std::map
// keeps its keys sorted, SecondBoatName comes after BoatName, so it overwrites "Yacht" whenever a
// record has both.
Entries printedEntries(const PageModel& model) {
    const std::map<QString, QString> keys{
        {QStringLiteral("Club"), QStringLiteral("Club")},
        {QStringLiteral("ClubName"), QStringLiteral("Clubname")},
        {QStringLiteral("BoatName"), QStringLiteral("Yacht")},
        {QStringLiteral("SecondBoatName"), QStringLiteral("Yacht")},
        {QStringLiteral("Boot"), QStringLiteral("Boot")},
        {QStringLiteral("Handicap"), QStringLiteral("Hc")}};
    std::map<int, std::map<QString, QString>> records;
    for (const Page& page : model.pages)
        for (const PageItem& item : page.items) {
            if (item.record < 0)
                continue;
            std::map<QString, QString>& record = records[item.record];
            // The helmsman's line comes first, the crew's below; the boat's
            // name stands in the second line.
            QString& text = record[item.name];
            if (text.isEmpty())
                text = item.text;
        }
    Entries entries;
    for (const auto& [number, record] : records) {
        auto text = [&](const char* name) {
            const auto found = record.find(QLatin1String(name));
            return found == record.end() ? QString() : found->second;
        };
        std::map<QString, QString>& entry = entries[text("SNr")];
        // The name is built with personName from Name and FirstName, so it can be compared with
        // the single name column of the other outputs.
        entry[QStringLiteral("Name")] = personName(text("Name"), text("FirstName"), 1);
        for (const auto& [name, key] : keys)
            if (record.count(name))
                entry[key] = record.at(name);
    }
    return entries;
}

// The columns of the text file and the web page by their headings.
std::map<QString, QString> entryKeys(bool english) {
    // Both "Yst" and "Ystick" count as the handicap, whichever heading the list uses.
    return {{entry(english, 56), QStringLiteral("Name")},
            {QStringLiteral("Club"), QStringLiteral("Club")},
            {entry(english, 91), QStringLiteral("Clubname")},
            {entry(english, 5), QStringLiteral("Yacht")},
            {entry(english, 57), QStringLiteral("Boot")},
            {QStringLiteral("Yst"), QStringLiteral("Hc")},
            {QStringLiteral("Ystick"), QStringLiteral("Hc")}};
}

Entries textEntries(const QStringList& lines, bool english) {
    const std::map<QString, QString> keys = entryKeys(english);
    Entries entries;
    QStringList heading;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (heading.isEmpty()) {
            if (fields.contains(entry(english, 59)))
                heading = fields;
            continue;
        }
        const int sail = int(heading.indexOf(entry(english, 59)));
        if (fields.size() < heading.size() || fields[sail].isEmpty())
            continue; // a crew line
        std::map<QString, QString>& boat = entries[fields[sail]];
        for (int column = 0; column < heading.size(); ++column)
            if (keys.count(heading[column]))
                boat.insert({keys.at(heading[column]), fields[column]});
    }
    return entries;
}

// The web page's cells hold the helmsman above the crew; the texts are
// compared as the page escapes them.
Entries htmlEntries(const QStringList& lines, bool english) {
    const std::map<QString, QString> keys = entryKeys(english);
    Entries entries;
    for (const auto& [sail, cells] : htmlCells(lines, english)) {
        for (const auto& [heading, text] : cells)
            if (keys.count(heading))
                entries[sail][keys.at(heading)] = text.section(QStringLiteral("<BR>"), 0, 0);
    }
    return entries;
}

Entries escaped(const Entries& entries) {
    // The trailing cut mark is taken off before htmlText and put back unchanged, so compareEntries
    // still finds it after escaping.
    const QString cut = QStringLiteral("…");
    Entries html;
    for (const auto& [sail, cells] : entries)
        for (const auto& [key, text] : cells)
            html[htmlText(sail)][key] =
                text.endsWith(cut) ? htmlText(text.chopped(1)) + cut : htmlText(text);
    return html;
}

// Every entry of the first output is in the second with the same texts; a
// text the paper had to cut ("…") stands for any rest of the whole one.
void compareEntries(const Entries& one, const Entries& other, const char* what) {
    const QString cut = QStringLiteral("…");
    // Both outputs must hold the same number of entries, and every sail number of the first must
    // be in the second. Keys the second lacks are skipped.
    QCOMPARE(one.size(), other.size());
    for (const auto& [sail, cells] : one) {
        QVERIFY2(other.count(sail), qPrintable(QStringLiteral("%1: %2").arg(what, sail)));
        for (const auto& [key, text] : cells) {
            const auto found = other.at(sail).find(key);
            if (found == other.at(sail).end())
                continue;
            const QString& whole = found->second;
            // Each "…" becomes ".*" between regex-escaped parts, and the whole pattern is
            // anchored. For example, "WMÖ…" matches "WMÖWÄMW" but not "XWMÖ".
            QStringList parts = text.split(cut);
            for (QString& part : parts)
                part = QRegularExpression::escape(part);
            const QRegularExpression pattern(
                QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))));
            const bool same = pattern.match(whole).hasMatch();
            QVERIFY2(
                same,
                qPrintable(QStringLiteral("%1 %2 %3: %4 / %5").arg(what, sail, key, text, whole)));
        }
    }
}

// The keys come back sorted and without duplicates, so the data rows list their expected keys
// alphabetically.
QList<QString> keysOf(const Entries& entries) {
    std::set<QString> keys;
    for (const auto& [sail, cells] : entries)
        for (const auto& [key, text] : cells)
            keys.insert(key);
    return QList<QString>(keys.begin(), keys.end());
}

// Only "Pkt n" keys count a race. A race showing only ranks would not be listed.
QList<int> racesOf(const Cells& cells) {
    std::set<int> races;
    for (const auto& [sail, byKey] : cells)
        for (const auto& [key, text] : byKey)
            if (key.startsWith(QLatin1String("Pkt ")))
                races.insert(key.mid(4).toInt());
    return QList<int>(races.begin(), races.end());
}

// Every cell two outputs both have reads the same in both.
void compareCells(const Cells& one, const Cells& other, const char* what) {
    // The comparison runs one way, and keys the second output lacks are skipped. That lets the
    // printed list, which holds fewer races, still be checked cell by cell.
    for (const auto& [sail, byKey] : one) {
        QVERIFY2(other.count(sail), qPrintable(QStringLiteral("%1: %2").arg(what, sail)));
        for (const auto& [key, text] : byKey) {
            const auto found = other.at(sail).find(key);
            if (found != other.at(sail).end())
                QVERIFY2(found->second == text,
                         qPrintable(QStringLiteral("%1 %2 %3: %4 / %5")
                                        .arg(what, sail, key, text, found->second)));
        }
    }
}

// Where a printed text stands: its box as drawn, by its alignment.
QRectF inkBox(const PageItem& item) {
    // Wrapped text may fill its whole rect, so the rect is the box.
    if (item.wordWrap)
        return item.rect;
    const double width = textWidth(item.text, item.font);
    // The box is the measured text width and at most one line high, placed by the alignment and
    // defaulting to left and top. For example, a rect from x 100 to 150 with text 20 wide, aligned
    // right, starts at x 130.
    const double height = std::min(item.rect.height(), lineHeight(item.font));
    double x = item.rect.left();
    if (item.alignment & Qt::AlignRight)
        x = item.rect.right() - width;
    else if (item.alignment & Qt::AlignHCenter)
        x = item.rect.center().x() - width / 2;
    double y = item.rect.top();
    if (item.alignment & Qt::AlignVCenter)
        y = item.rect.center().y() - height / 2;
    else if (item.alignment & Qt::AlignBottom)
        y = item.rect.bottom() - height;
    return QRectF(x, y, width, height);
}

// The texts and pictures of a page that overlap another or leave the
// paper's margins.
QStringList layoutFaults(const PageModel& model) {
    QStringList faults;
    const QSizeF paper = model.setup.paperUnits();
    const QMarginsF margins = model.setup.marginsMm * UnitsPerMm;
    // The body allows 1 unit of slack past each side margin and takes the paper's full height.
    const QRectF body(margins.left() - 1, 0, paper.width() - margins.left() - margins.right() + 2,
                      paper.height());
    for (size_t p = 0; p < model.pages.size(); ++p) {
        std::vector<std::pair<QRectF, const PageItem*>> boxes;
        for (const PageItem& item : model.pages[p].items) {
            const bool picture = item.kind == ItemKind::Image;
            // Only pictures and non-blank texts are checked. Each one is tested against every
            // earlier one on the same page, and an overlap counts only when it exceeds 0.5 units
            // both ways.
            if (!picture && (item.kind != ItemKind::Text || item.text.trimmed().isEmpty()))
                continue;
            const QRectF box = picture ? item.rect : inkBox(item);
            if (!body.contains(box))
                faults << QStringLiteral("page %1: %2 \"%3\" off the paper")
                              .arg(p + 1)
                              .arg(item.name, item.text);
            for (const auto& [other, otherItem] : boxes) {
                const QRectF common = box.intersected(other);
                if (common.width() > 0.5 && common.height() > 0.5)
                    faults << QStringLiteral("page %1: %2 \"%3\" over %4 \"%5\"")
                                  .arg(p + 1)
                                  .arg(item.name, item.text, otherItem->name, otherItem->text);
            }
            boxes.emplace_back(box, &item);
        }
    }
    return faults;
}

// What `tidy` finds wrong in the structure of a page: tags closed that were
// never opened, tags left open, markup where it cannot stand.
QStringList structuralFaults(const QStringList& lines) {
    QProcess tidy;
    // tidy reads the page from stdin with the lines joined by CRLF and reports on stderr. A run
    // longer than 30 s counts as a fault.
    tidy.start(QStandardPaths::findExecutable(QStringLiteral("tidy")),
               {QStringLiteral("-q"), QStringLiteral("-errors"), QStringLiteral("-raw")});
    tidy.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    tidy.closeWriteChannel();
    if (!tidy.waitForFinished(30000))
        return {QStringLiteral("tidy did not finish")};
    QStringList faults;
    for (const QString& line : QString::fromUtf8(tidy.readAllStandardError()).split('\n')) {
        static const QRegularExpression structural(
            QStringLiteral("Error:|unexpected|missing|discarding|not inside|isn't allowed"));
        if (structural.match(line).hasMatch())
            faults << line;
    }
    // tidy's exit status 1 means warnings only, so only higher codes are added.
    if (tidy.exitCode() > 1)
        faults << QStringLiteral("tidy: exit %1").arg(tidy.exitCode());
    return faults;
}

// A file's lines with the time it was made blanked out.
QStringList withoutTimestamps(QStringList lines) {
    // Matches a stamp such as "12.06.26  10:00", with two spaces, so runs made minutes apart still
    // compare equal.
    static const QRegularExpression stamp(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d  \\d\\d:\\d\\d"));
    for (QString& line : lines)
        line.replace(stamp, QStringLiteral("<time>"));
    return lines;
}

} // namespace

// One BigRegatta is shared by every test. Each produce call sets its own language and list steps,
// and the only test that changes settings puts them back.
class TestListTable : public QObject {
    Q_OBJECT

    std::unique_ptr<BigRegatta> regatta_;

private Q_SLOTS:
    // The two classes, with 120 boats each and all their results, are built once for the whole
    // test run.
    void initTestCase() { regatta_ = std::make_unique<BigRegatta>(); }

    // One table, three outputs: the printed list holds the races it has
    // room for, the text file and the web page every scored race, and the
    // cells of a boat (its rank, its rank and points in each race, its
    // total) read the same in all of them. The prize-giving and press lists
    // have no text file.
    void outputsShowTheSameTable_data() {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("printedRaces");
        QTest::addColumn<bool>("english");
        for (bool english : {false, true}) {
            const char* language = english ? "English" : "German";
            // printedRaces is how many races the printed list holds. Prize lists 249 and 250 show
            // no race columns.
            QTest::addRow("131 %s", language) << 131 << 1 << english;
            QTest::addRow("233 %s", language) << 233 << 3 << english;
            QTest::addRow("235 %s", language) << 235 << 4 << english;
            QTest::addRow("238 %s", language) << 238 << 4 << english;
            QTest::addRow("245 %s", language) << 245 << 6 << english;
            QTest::addRow("246 %s", language) << 246 << 7 << english;
            QTest::addRow("249 %s", language) << 249 << 0 << english;
            QTest::addRow("250 %s", language) << 250 << 0 << english;
        }
    }
    void outputsShowTheSameTable() {
        QFETCH(int, listType);
        QFETCH(int, printedRaces);
        QFETCH(bool, english);
        BigRegatta& r = *regatta_;
        const Cells printed = printedCells(r.produce(listType, 1, Output::Pdf, english).pages);
        const Cells html = htmlCells(r.produce(listType, 1, Output::Html, english).lines, english);
        const bool prize = listType == 249 || listType == 250;
        const Cells text =
            prize ? html : textCells(r.produce(listType, 1, Output::Text, english).lines, english);
        QList<int> all{1, 2, 3, 4, 5, 6, 7};
        QList<int> fitting = all.mid(0, printedRaces);
        // List 131 was given race 2 by produce, so only race 2 appears in every output.
        if (listType == 131)
            all = fitting = {2};
        if (prize)
            all = fitting = {};
        QCOMPARE(racesOf(text), all);
        QCOMPARE(racesOf(html), all);
        QCOMPARE(racesOf(printed), fitting);
        QCOMPARE(int(html.size()), Boats);
        QCOMPARE(int(printed.size()), Boats);
        QCOMPARE(int(text.size()), Boats);
        for (const Cells* output : {&printed, &html, &text}) {
            for (const auto& [sail, cells] : *output) {
                QVERIFY(cells.count(QStringLiteral("Rang")));
                QVERIFY(cells.count(QStringLiteral("Ges")) || listType == 131);
                // Lists 235 and 238 show race 7's rank in the text file and on the web page.
                if (output != &printed && (listType == 235 || listType == 238))
                    QVERIFY(cells.count(QStringLiteral("Pl 7")));
            }
        }
        compareCells(text, html, "text/html");
        compareCells(printed, text, "printed/text");
        // The printed list is compared with both files, covering its races only.
        compareCells(printed, html, "printed/html");
    }

    // The entry list, one table in three outputs: every entry is in each,
    // with the same sail number, helmsman, club, full club name, boat name,
    // boat type and handicap, whichever extra columns are chosen.
    void entryListShowsTheSameEntries_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<EntryColumns>("columns");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("keys");
        const QStringList clubs{"Club", "Clubname", "Name", "Yacht"};
        // Class 2 is scored by yardstick, so its list has the "Hc" and "Boot" columns. Both lists
        // are sorted to match keysOf.
        const QStringList boats{"Boot", "Club", "Hc", "Name", "Yacht"};
        for (bool english : {false, true}) {
            const char* language = english ? "English" : "German";
            QTest::addRow("club names %s", language)
                << 1 << EntryColumns::ClubNames << english << clubs;
            QTest::addRow("boat type, yardstick %s", language)
                << 2 << EntryColumns::BoatType << english << boats;
        }
    }
    void entryListShowsTheSameEntries() {
        QFETCH(int, classNumber);
        QFETCH(EntryColumns, columns);
        QFETCH(bool, english);
        QFETCH(QStringList, keys);
        BigRegatta& r = *regatta_;
        const Entries printed =
            printedEntries(r.produce(12, classNumber, Output::Pdf, english, columns).pages);
        const Entries text =
            textEntries(r.produce(12, classNumber, Output::Text, english, columns).lines, english);
        const Entries html =
            htmlEntries(r.produce(12, classNumber, Output::Html, english, columns).lines, english);
        QCOMPARE(int(printed.size()), Boats);
        QCOMPARE(int(text.size()), Boats);
        QCOMPARE(int(html.size()), Boats);
        QCOMPARE(keysOf(printed).join(' '), keys.join(' '));
        QCOMPARE(keysOf(html).join(' '), keys.join(' '));
        QCOMPARE(keysOf(text).join(' '), keys.join(' '));
        compareEntries(printed, text, "printed/text");
        // The web page holds escaped texts, so the plain entries are escaped before being compared
        // with it.
        compareEntries(escaped(printed), html, "printed/html");
        compareEntries(html, escaped(text), "html/text");
    }

    // The legend speaks the list's language, also when the regatta's
    // option says German (the command line's --english): on paper, in the
    // text file and on the web page.
    void legendFollowsTheListLanguage() {
        BigRegatta& r = *regatta_;
        QStringList printed;
        // The English list is asked for through the language override while the regatta stays
        // German.
        for (const Page& page : r.produce(235, 1, Output::Pdf, true).pages.pages)
            printed += page.texts();
        const QString paper = printed.join(QLatin1Char('\n'));
        const QString text = r.produce(235, 1, Output::Text, true).lines.join('\n');
        const QString html = r.produce(235, 1, Output::Html, true).lines.join('\n');
        for (const QString& output : {paper, text, html}) {
            QVERIFY2(output.contains(QStringLiteral("( ) = Discards")),
                     qPrintable(output.right(600)));
            QVERIFY(!output.contains(QStringLiteral("Streicher")));
        }
    }

    // Every web page is well formed: `tidy` finds no structural fault.
    void pagesAreWellFormed_data() {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<bool>("english");
        for (bool english : {false, true}) {
            const char* language = english ? "English" : "German";
            for (int type : {12, 131, 233, 235, 238, 245, 246, 249, 250})
                QTest::addRow("%d %s", type, language) << type << 1 << english;
            // Class 2 adds the time-scored version of list 238.
            QTest::addRow("238 times %s", language) << 238 << 2 << english;
        }
    }
    void pagesAreWellFormed() {
        if (QStandardPaths::findExecutable(QStringLiteral("tidy")).isEmpty())
            QSKIP("tidy is not installed (scripts/install-deps installs it)");
        QFETCH(int, listType);
        QFETCH(int, classNumber);
        QFETCH(bool, english);
        const QStringList page =
            regatta_->produce(listType, classNumber, Output::Html, english).lines;
        // Every page must begin with a DOCTYPE line before tidy looks at it.
        QVERIFY(page.first().startsWith(QLatin1String("<!DOCTYPE")));
        const QStringList faults = structuralFaults(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Every printed list of the big classes, in both languages: no text
    // runs over another or past the margins.
    void printedTextsKeepToTheirPlaces_data() {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<bool>("english");
        for (bool english : {false, true}) {
            const char* language = english ? "English" : "German";
            for (int type :
                 {11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 131, 233, 235, 238, 245, 246, 249, 250})
                QTest::addRow("%d class 1 %s", type, language) << type << 1 << english;
            // Class 2 adds the yardstick versions of lists with race or time columns.
            for (int type : {131, 238, 246, 249})
                QTest::addRow("%d class 2 %s", type, language) << type << 2 << english;
        }
    }
    void printedTextsKeepToTheirPlaces() {
        QFETCH(int, listType);
        QFETCH(int, classNumber);
        QFETCH(bool, english);
        const PageModel pages =
            regatta_->produce(listType, classNumber, Output::Pdf, english).pages;
        QVERIFY(!pages.pages.empty());
        // VINDRELLA_LIST_PDFS names a folder that keeps the lists to look at.
        const QString keep = qEnvironmentVariable("VINDRELLA_LIST_PDFS");
        if (!keep.isEmpty())
            QVERIFY(writePdf(QStringLiteral("%1/%2-%3-%4.pdf")
                                 .arg(keep)
                                 .arg(listType)
                                 .arg(classNumber)
                                 .arg(english ? "en" : "de"),
                             pages));
        const QStringList faults = layoutFaults(pages);
        // Only the first ten faults are printed, since one fault often repeats on every line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    }

    // The address the results are published at goes onto paper only: with
    // it set, the text file and the web page of a list stay as they were,
    // and the printed list carries it with its QR code on every page, clear
    // of every text.
    void webAddressOnlyOnPaper_data() {
        QTest::addColumn<int>("listType");
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<bool>("english");
        QTest::newRow("131") << 131 << 1 << false;
        QTest::newRow("235") << 235 << 1 << false;
        QTest::newRow("246 English") << 246 << 1 << true;
        QTest::newRow("238 yardstick") << 238 << 2 << false;
    }
    void webAddressOnlyOnPaper() {
        QFETCH(int, listType);
        QFETCH(int, classNumber);
        QFETCH(bool, english);
        BigRegatta& r = *regatta_;
        const auto files = [&] {
            // Timestamps are blanked out so that two runs differ only in what the address could
            // change.
            return std::pair(
                withoutTimestamps(r.produce(listType, classNumber, Output::Text, english).lines),
                withoutTimestamps(r.produce(listType, classNumber, Output::Html, english).lines));
        };
        const auto before = files();
        QVERIFY(!before.first.isEmpty() && !before.second.isEmpty());
        const QString address = QStringLiteral("https://www.example-yacht-club.de/regatten/2026/"
                                               "internationale-meisterschaft/ergebnisse/");
        r.settings.site.adresse = address;
        // The guard restores default settings when the test ends, even after a failed check.
        // BigRegatta starts with default settings too.
        const auto reset = qScopeGuard([&r] { r.settings = ListSettings(); });
        QCOMPARE(files(), before);
        const PageModel pages = r.produce(listType, classNumber, Output::Pdf, english).pages;
        // At least two pages are needed to show that the address and QR code are on every page.
        QVERIFY(pages.pages.size() > 1);
        for (const Page& page : pages.pages) {
            QVERIFY(page.find(QStringLiteral("QrCode")));
            QCOMPARE(page.find(QStringLiteral("QrAddress"))->text, address);
        }
        // The QR code and address are checked with the same layout rules as every text.
        const QStringList faults = layoutFaults(pages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestListTable)
#include "tst_listtable.moc"
