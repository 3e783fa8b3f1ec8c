#include "directsql.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "testfiles.h"

#include "exchange/entryimport.h"
#include "exchange/itemrules.h"
#include "store/classtable.h"
#include "store/inifile.h"
#include "store/keys.h"

#include <QTest>

using namespace exchange;
using store::TableId;

namespace {

// The width of the import item that fills a field.
int widthOf(const QString& field) {
    for (const ImportItem& item : importItems())
        if (item.field == field)
            return item.width;
    return 0;
}

QString shown(const QVariant& value) {
    return value.isNull() ? QStringLiteral("<leer>") : value.toString();
}

const QString classHint = QStringLiteral(
    "\r\rWenn die Nummer der Primärklasse  n i c h t  importiert wurde, dann müssen \rdie "
    "importierten Boote noch den Wertungsklassen zugeordnet werden.\rIn der Funktion Segler "
    "wählen Sie bitte \"A\" für \"Alle Klassen\" und ordnen Sie\rdie Boote in der Spalte \"P\" "
    "den entsprechenden Klassen zu.");

} // namespace

class TestEntryImport : public QObject {
    Q_OBJECT

    // Classes 1 and 2 primary, 3 secondary.
    store::ClassTable classes() {
        store::ClassTable table;
        for (int n : {1, 2, 3}) {
            table[n].exists = true;
            table[n].klArt = n == 3 ? "S" : "P";
        }
        return table;
    }

    // The small group of the import tests: classes 1 and 2, boat 123 of
    // Jan Meier in class 1 with a result in race 1.
    struct Group : RegattaFixture {
        QString meier;
        Group() {
            addClass(1);
            addClass(2);
            meier = addBoat("123", 1, {{"StmName", "Meier"}, {"StmVName", "Jan"}});
            addRace(meier, 1, {{"GesegRang", "4"}});
            table(TableId::Crew).insertRow({meier});
        }
        QString path(const QString& name) const { return folder() + "/" + name; }
        // A map of the given items, "Key=column".
        FieldMap map(const QStringList& lines) {
            QByteArray text = "[MeldeDatenfelder in der CSV-Datei]\n";
            for (const QString& line : lines)
                text += line.toUtf8() + "\n";
            writeBytes(path("MeldeDaten.ini"), text);
            return readFieldMap(path("MeldeDaten.ini"));
        }
        FieldMap standardMap() {
            return map({"Segel-Nr=1", "LandesKenner=2", "Steuermann-Name=3", "Steuermann-Vorname=4",
                        "Primärklassen-Nr=5", "Boots-Typ=6"});
        }
        EntryImportResult run(const FieldMap& map, const QByteArray& csv, bool check = true) {
            writeBytes(path("meldungen.csv"), csv);
            EntryImportSettings settings;
            settings.plausibility = check;
            return importEntries(views, ui, map, path("meldungen.csv"), settings);
        }
        QStringList entries() {
            QStringList lines;
            views.segler.table()->forEachRow([&](store::RowId, const store::Row& row) {
                const store::TableLayout& l = views.segler.layout();
                lines << row[l.fieldIndex("SSNr")].toString() + "|" +
                             row[l.fieldIndex("StmName")].toString() + "|" +
                             row[l.fieldIndex("PKl")].toString() + "|" +
                             row[l.fieldIndex("Boot")].toString();
            });
            return lines;
        }
        ScriptedUi ui;
    };

private slots:
    void itemRules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("year"); // "field=value" of a birth year filled
        QTest::addColumn<QString>("log");
        QTest::newRow("date with four-digit year") << "StmJGL"
                                                   << "12.03.1985"
                                                   << "12.03.85"
                                                   << "StmJG=85"
                                                   << "";
        QTest::newRow("date of crew 4") << "Crew4JGL"
                                        << "01.02.2003"
                                        << "01.02.03"
                                        << "Crew4JG=03"
                                        << "";
        QTest::newRow("date without leading zeros") << "StmJGL"
                                                    << "1.2.85"
                                                    << "01.02.85"
                                                    << "StmJG=85"
                                                    << "";
        QTest::newRow("short date with four-digit year") << "StmJGL"
                                                         << "1.2.1985"
                                                         << "01.02.85"
                                                         << "StmJG=85"
                                                         << "";
        QTest::newRow("ISO date") << "VschJGL"
                                  << "1985-03-12"
                                  << "12.03.85"
                                  << "VschJG=85"
                                  << "";
        QTest::newRow("ISO date and time") << "Crew5JGL"
                                           << "2009-11-02 00:00:00"
                                           << "02.11.09"
                                           << "Crew5JG=09"
                                           << "";
        QTest::newRow("leap day of a two-digit year") << "StmJGL"
                                                      << "29.02.84"
                                                      << "29.02.84"
                                                      << "StmJG=84"
                                                      << "";
        QTest::newRow("no such day")
            << "StmJGL"
            << "31.02.1985"
            << "<leer>"
            << ""
            << "Steuermann-Geburtstag \"31.02.1985\" ist kein Datum. Der Wert wurde nicht "
               "übernommen.";
        QTest::newRow("date with slashes")
            << "VschJGL"
            << "12/03/85"
            << "<leer>"
            << ""
            << "Vorschoter-Geburtstag \"12/03/85\" ist kein Datum. Der Wert wurde nicht "
               "übernommen.";
        QTest::newRow("year of four digits") << "StmJG"
                                             << "1985"
                                             << "85"
                                             << ""
                                             << "";
        QTest::newRow("year with a letter")
            << "StmJG"
            << "85a"
            << "<leer>"
            << ""
            << "Steuermann-Jahrgang \"85a\" ist kein Jahrgang. Der Wert wurde nicht übernommen.";
        QTest::newRow("year of one digit")
            << "VschJG"
            << "5"
            << "<leer>"
            << ""
            << "Vorschoter-Jahrgang \"5\" ist kein Jahrgang. Der Wert wurde nicht übernommen.";
        QTest::newRow("yardstick") << "Ystck"
                                   << "113"
                                   << "113"
                                   << ""
                                   << "";
        QTest::newRow("yardstick too long is cut") << "Ystck"
                                                   << "1130"
                                                   << "113"
                                                   << ""
                                                   << "";
        QTest::newRow("yardstick of one digit")
            << "Ystck"
            << "9"
            << "<leer>"
            << ""
            << "Yardstick \"9\" ist kein Yardstick. Der Wert wurde nicht übernommen.";
        QTest::newRow("GPH with comma") << "GPH"
                                        << "605,3"
                                        << "605.3"
                                        << ""
                                        << "";
        QTest::newRow("GPH with point") << "GPH"
                                        << "605.3"
                                        << "605.3"
                                        << ""
                                        << "";
        QTest::newRow("GPH with the separator elsewhere")
            << "GPH"
            << "60,53"
            << "0"
            << ""
            << "GPH \"60,53\" ungültiger Wert. Es wurde 0 übernommen.";
        QTest::newRow("TMF") << "ILC"
                             << "1,0234"
                             << "1.0234"
                             << ""
                             << "";
        QTest::newRow("TMF not a number") << "ILC"
                                          << "1,x"
                                          << "0"
                                          << ""
                                          << "TMF \"1,x\" ungültiger Wert. Es wurde 0 übernommen.";
        QTest::newRow("PLD with comma") << "PLD"
                                        << "123,4"
                                        << "123.4"
                                        << ""
                                        << "";
        QTest::newRow("primary class with zero") << "PKl"
                                                 << "01"
                                                 << "1"
                                                 << ""
                                                 << "";
        QTest::newRow("class 16") << "PKl"
                                  << "16"
                                  << "<leer>"
                                  << ""
                                  << "Primär-Klasse 16 ist ungültig!";
        QTest::newRow("class 7 missing") << "PKl"
                                         << "7"
                                         << "<leer>"
                                         << ""
                                         << "Primär-Klasse 7 existiert nicht!";
        QTest::newRow("secondary class 3") << "PKl"
                                           << "3"
                                           << "<leer>"
                                           << ""
                                           << "Primär-Klasse 3 existiert nicht!";
        QTest::newRow("qualifying rank") << "QualRg"
                                         << "12"
                                         << "12"
                                         << ""
                                         << "";
        QTest::newRow("qualifying rank with a letter")
            << "QualRg"
            << "1a"
            << "<leer>"
            << ""
            << "Quali-Rang \"1a\" ungültiger Wert. Der ungültige Wert wurde nicht übernommen.";
        QTest::newRow("other text cut to its width") << "YachtName"
                                                     << "Seeadler von Kiel 1"
                                                     << "Seeadler von Kie"
                                                     << ""
                                                     << "";
    }
    void itemRules() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, year);
        QFETCH(QString, log);
        const store::ClassTable table = classes();
        const ItemRules rules({true, false}, table, nullptr);
        const ItemValue result = rules.apply(field, value.left(widthOf(field)), "GER");
        QCOMPARE(shown(result.value), stored);
        QCOMPARE(result.yearField.isEmpty() ? QString() : result.yearField + "=" + result.year,
                 year);
        QCOMPARE(result.log, log);
    }

    void federationNumbers_data() {
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("log");
        QTest::newRow("upper-cased, club matches") << true << "GER"
                                                   << "KYC"
                                                   << "s012"
                                                   << "S012"
                                                   << "";
        QTest::newRow("number of another club")
            << true << "GER"
            << "KYC"
            << "h123"
            << "H123"
            << "Club-Abkürzung \"KYC\" und DSV-Nr \"H123\" stimmen nicht überein";
        QTest::newRow("number not in the club file")
            << true << "GER"
            << "KYC"
            << "S099"
            << "S099"
            << "DSV-Nr \"S099\" wurde in Club-Datei nicht gefunden";
        QTest::newRow("five-digit form") << true << "GER"
                                         << ""
                                         << "XA123"
                                         << "XA123"
                                         << "DSV-Nr \"XA123\" wurde in Club-Datei nicht gefunden";
        QTest::newRow("digits only") << true << "GER"
                                     << "KYC"
                                     << "12345"
                                     << "12345"
                                     << "DSV-Nr \"12345\" hat ungültiges Format";
        QTest::newRow("three characters") << true << "GER"
                                          << "KYC"
                                          << "X12"
                                          << "X12"
                                          << "DSV-Nr \"X12\" ist falsch.";
        QTest::newRow("German with club, none given") << true << "GER"
                                                      << "KYC"
                                                      << ""
                                                      << "<leer>"
                                                      << "DSV-Nr fehlt";
        QTest::newRow("German without club") << true << "G"
                                             << ""
                                             << ""
                                             << "<leer>"
                                             << "";
        QTest::newRow("foreign with his country") << true << "AUT"
                                                  << "UYCW"
                                                  << "AUT"
                                                  << "AUT"
                                                  << "";
        QTest::newRow("foreign with club, none given") << true << "AUT"
                                                       << "UYCW"
                                                       << ""
                                                       << "AUT"
                                                       << "";
        QTest::newRow("foreign without club") << true << "AUT"
                                              << ""
                                              << ""
                                              << "<leer>"
                                              << "";
        QTest::newRow("without the check") << false << "GER"
                                           << "KYC"
                                           << "12345"
                                           << "12345"
                                           << "";
    }
    void federationNumbers() {
        QFETCH(bool, check);
        QFETCH(QString, country);
        QFETCH(QString, club);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, log);
        const store::ClassTable table = classes();
        const QHash<QString, QString> clubs = {{"S012", "KYC"}, {"H123", "SVW"}};
        const ItemRules rules({check, false}, table, &clubs);
        const ItemValue result = rules.apply("StmDSV", value, country, club);
        QCOMPARE(shown(result.value), stored);
        QCOMPARE(result.log, log);
    }

    void suppressedNumbersAreNotChecked() {
        const store::ClassTable table = classes();
        const ItemRules rules({true, true}, table, nullptr);
        const ItemValue result = rules.apply("VschDSV", "x12", "GER", "KYC");
        QCOMPARE(shown(result.value), QString("X12"));
        QCOMPARE(result.log, QString());
    }

    void fieldMapByColumn() {
        Group group;
        const FieldMap map =
            group.map({"Boots-Typ=6", "segel-nr=1", "Steuermann-Name= 3",
                       "Yardstick=", "ORC-GPH=abc", "Yacht-Name=100", "Steuermann-Vorname=3"});
        QCOMPARE(map.listLines(), QStringList({"\t01\tSegel-Nr", "\t03\tSteuermann-Name",
                                               "\t03\tSteuermann-Vorname", "\t06\tBoots-Typ"}));
        QCOMPARE(map.invalid, QStringList({"Yacht-Name=100", "ORC-GPH=abc"}));
    }

    void newMapFileListsEveryItem() {
        Group group;
        const QString path = group.path("neu/MeldeDaten.ini");
        QDir().mkpath(group.path("neu"));
        QVERIFY(createFieldMap(path, nullptr));
        const store::IniFile ini(path);
        QCOMPARE(ini.keys("Hinweis").size(), 3);
        const QStringList keys = ini.keys(fieldMapSection);
        QCOMPARE(keys.size(), 55);
        QCOMPARE(keys.last(), QString("Melde-Nr"));
        QCOMPARE(keys[1], QString("Landeskenner"));
        QCOMPARE(keys.indexOf("Steuermann-Jahrgang") + 1, keys.indexOf("Steuermann-Geburtstag"));
        QCOMPARE(keys.indexOf("6.Crew-Jahrgang") + 1, keys.indexOf("6.Crew-Geburtstag"));
        QVERIFY(readFieldMap(path).items.isEmpty());
    }

    void importCreatesAndUpdates() {
        Group group;
        const QByteArray csv = "## Meldungen\n##Segel-Nr;Land;Name;Vorname;Klasse;Boot\n"
                               "123;GER;MEIER;Jan;2;Laser\n"
                               "77;GER;Schulz;Eva;1;Laser\n"
                               ";;;;;\n"
                               ";GER;;;1;\n";
        const EntryImportResult result = group.run(group.standardMap(), csv);
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.imported, 2);
        QCOMPARE(result.created, 1);
        QCOMPARE(result.updated, 1);
        QCOMPARE(importResultText(result, false),
                 "Es wurden die Meldedaten von  2  Booten  erfolgreich importiert!\rNeu angelegt:  "
                 "1,  geändert:  1,  unverändert:  0" +
                     classHint);
        // A line without sail number and name is no boat.
        // A line without sail number and name is no boat; a value of a boat
        // of the group that changes is noted.
        QCOMPARE(result.logLines(LogOrder::Line),
                 QStringList({"       123\tGER\tMEIER\t\tZeile 3: Primärklassen-Nr geändert: "
                              "\"1\" -> \"2\"",
                              "          \tGER\t\t\tZeile 6: Die Zeile hat weder Segel-Nr noch "
                              "Namen und wurde nicht importiert."}));
        const QString moved = "00       123GER&&&0200";
        QCOMPARE(group.entries(),
                 QStringList({"00        77GER&&&0100|Schulz|1|Laser", moved + "|Meier|2|Laser"}));
        QVERIFY(group.contains(TableId::Ergeb, {moved, 1}));
        QVERIFY(!group.contains(TableId::Ergeb, {group.meier, 1}));
        QCOMPARE(group.text(TableId::Ergeb, {moved, 1}, "GesegRang"), QString("4"));
        QVERIFY(group.contains(TableId::Crew, {moved}));
        QVERIFY(!group.contains(TableId::Crew, {group.meier}));
        QVERIFY(group.contains(TableId::Crew, {"00        77GER&&&0100"}));
        QCOMPARE(group.text(TableId::Segler, {"00        77GER&&&0100"}, "CheckIn"), QString("0"));
        // The new boat goes after the one there.
        QCOMPARE(group.text(TableId::Segler, {"00        77GER&&&0100"}, "LNr"), QString("2"));

        const QStringList before = group.snapshot();
        const EntryImportResult again = group.run(group.standardMap(), csv);
        QCOMPARE(again.imported, 2);
        QCOMPARE(again.created + again.updated, 0);
        QCOMPARE(group.snapshot(), before);
    }

    // A map without the sail number or the helmsman's name would make one
    // boat "SNr FEHLT / NAME FEHLT" of every line: refused.
    void mapWithoutKeyItemsIsRefused_data() {
        QTest::addColumn<QStringList>("map");
        QTest::addColumn<QString>("missing");
        QTest::newRow("empty") << QStringList()
                               << "den Feldern \"Segel-Nr\" und \"Steuermann-Name\"";
        QTest::newRow("no name") << QStringList{"Segel-Nr=1", "Boots-Typ=2"}
                                 << "dem Feld \"Steuermann-Name\"";
        QTest::newRow("no sail number")
            << QStringList{"Steuermann-Name=3"} << "dem Feld \"Segel-Nr\"";
    }
    void mapWithoutKeyItemsIsRefused() {
        QFETCH(QStringList, map);
        QFETCH(QString, missing);
        Group group;
        const QStringList before = group.snapshot();
        const EntryImportResult result = group.run(group.map(map), "1;GER;A;B;1;Laser\n");
        QCOMPARE(result.imported, 0);
        QVERIFY2(result.failure.contains("\"\rist " + missing +
                                         " keine Spalte der CSV-Datei zugeordnet."),
                 qPrintable(result.failure));
        QCOMPARE(importResultText(result, true), QString());
        QCOMPARE(group.snapshot(), before);
    }

    // A portal's first line names its columns: skipped, and the log says so.
    void headerRowIsSkipped_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<bool>("ticked"); // "Erste Zeile enthält Spaltennamen"
        QTest::newRow("names of the map")
            << QByteArray("Segel-Nr;Landeskenner;Steuermann-Name\n") << false;
        QTest::newRow("portal names") << QByteArray("Segelnumme;Nation;Name Vorname\n") << false;
        QTest::newRow("no digit in the sail number column")
            << QByteArray("Segelzeichen;Staat;Familie\n") << false;
        QTest::newRow("ticked") << QByteArray("X1;Y;Z\n") << true;
    }
    void headerRowIsSkipped() {
        QFETCH(QByteArray, csv);
        QFETCH(bool, ticked);
        Group group;
        const FieldMap map = group.map({"Segel-Nr=1", "LandesKenner=2", "Steuermann-Name=3"});
        writeBytes(group.path("meldungen.csv"), csv + "8;GER;Kahn\n9;GER;Boot\n");
        EntryImportSettings settings;
        if (ticked)
            settings.headerRow = true;
        const EntryImportResult result =
            importEntries(group.views, group.ui, map, group.path("meldungen.csv"), settings);
        QCOMPARE(result.created, 2);
        QCOMPARE(result.logLines(),
                 QStringList{"          \t\t\t\tZeile 1: Die Zeile enthält Spaltennamen und wurde "
                             "nicht importiert."});
        QVERIFY(!result.hasDoubts());
        QCOMPARE(group.table(TableId::Segler).rowCount(), 3);
    }

    // Cut and dropped values: each with its line, its field and the person.
    void cutAndDroppedValuesAreLogged() {
        Group group;
        const FieldMap map =
            group.map({"Segel-Nr=1", "Steuermann-Name=2", "Yacht-Name=3", "Steuermann-Geburtstag=4",
                       "Vorschoter-Name=5", "Vorschoter-DSV-Nr=6", "Vorschoter-Jahrgang=7"});
        const EntryImportResult result =
            group.run(map, "8;Kahn;Seeadler von Kiel-Holtenau;1985-03-12;Holm;x12;19\n"
                           "9;Boot;\"Zug\nvogel\";1.2.85;;;\n"
                           "10;Lang;Wind;12/3/85;Ott;;8x\n");
        QCOMPARE(result.created, 3);
        QCOMPARE(result.logLines(LogOrder::Line),
                 QStringList(
                     {"         8\t\tKahn\t\tZeile 1: Yacht-Name \"Seeadler von Kiel-Holtenau\" "
                      "hat mehr als 16 Zeichen; übernommen: \"Seeadler von Kie\"",
                      "         8\t\tHolm\t\tZeile 1: DSV-Nr \"X12\" ist falsch.",
                      "        10\t\tLang\t\tZeile 4: Steuermann-Geburtstag \"12/3/85\" ist kein "
                      "Datum. Der Wert wurde nicht übernommen.",
                      "        10\t\tOtt\t\tZeile 4: Vorschoter-Jahrgang \"8x\" ist kein "
                      "Jahrgang. Der Wert wurde nicht übernommen."}));
        const QString kahn = store::composeSSNr("8", "", 0);
        QCOMPARE(group.text(TableId::Segler, {kahn}, "StmJGL"), QString("12.03.85"));
        QCOMPARE(group.text(TableId::Segler, {kahn}, "VschJG"), QString("19"));
        const QString boot = store::composeSSNr("9", "", 0);
        QCOMPARE(group.text(TableId::Segler, {boot}, "YachtName"), QString("Zug vogel"));
        QCOMPARE(group.text(TableId::Segler, {boot}, "StmJGL"), QString("01.02.85"));
        QCOMPARE(group.text(TableId::Segler, {boot}, "StmJG"), QString("85"));
    }

    // The next download of the same boats: a spelling or a sail number
    // changed, a registration number: the boats are found, updated, and the
    // changes logged; no entry is added.
    void secondDownloadFindsTheBoats_data() {
        QTest::addColumn<QStringList>("group"); // sail;name;first name;class;registration
        QTest::addColumn<QByteArray>("csv");    // sail;country;name;first;class;boat;registration
        QTest::addColumn<QString>("key");       // of the entry afterwards
        QTest::addColumn<QStringList>("log");
        QTest::newRow("umlaut spelled out")
            << QStringList{"218;Kühn;Sören;2;"} << QByteArray("218;GER;Kuehn;Soeren;2;Laser;\n")
            << "00       218GER&&&0200"
            << QStringList{"       218\tGER\tKuehn\t\tZeile 1: Steuermann-Name geändert: \"Kühn\" "
                           "-> \"Kuehn\"",
                           "       218\tGER\tKuehn\t\tZeile 1: Steuermann-Vorname geändert: "
                           "\"Sören\" -> \"Soeren\""};
        QTest::newRow("accent and capitals")
            << QStringList{"5;Müller;José;2;"} << QByteArray("5;GER;MÜLLER;Jose;2;Laser;\n")
            << "00         5GER&&&0200"
            << QStringList{"         5\tGER\tMÜLLER\t\tZeile 1: Steuermann-Vorname geändert: "
                           "\"José\" -> \"Jose\""};
        QTest::newRow("sail number corrected in the class")
            << QStringList{"218;Kühn;Sören;2;"} << QByteArray("2180;GER;Kühn;Sören;2;Laser;\n")
            << "00      2180GER&&&0200"
            << QStringList{"      2180\tGER\tKühn\t\tZeile 1: Segel-Nr geändert: \"218\" -> "
                           "\"2180\""};
        QTest::newRow("new helmsman of the boat in the class")
            << QStringList{"218;Kühn;Sören;2;"} << QByteArray("218;GER;Ott;Jan;2;Laser;\n")
            << "00       218GER&&&0200"
            << QStringList{"       218\tGER\tOtt\t\tZeile 1: Steuermann-Name geändert: \"Kühn\" -> "
                           "\"Ott\"",
                           "       218\tGER\tOtt\t\tZeile 1: Steuermann-Vorname geändert: "
                           "\"Sören\" -> \"Jan\""};
        QTest::newRow("registration number")
            << QStringList{"218;Kühn;Sören;2;R77"}
            << QByteArray("GER 218;GER;Kuhn;S.;2;Laser;R77\n") << "00   GER 218GER&&&0200"
            << QStringList{"   GER 218\tGER\tKuhn\t\tZeile 1: Segel-Nr geändert: \"218\" -> \"GER "
                           "218\"",
                           "   GER 218\tGER\tKuhn\t\tZeile 1: Steuermann-Name geändert: \"Kühn\" "
                           "-> \"Kuhn\"",
                           "   GER 218\tGER\tKuhn\t\tZeile 1: Steuermann-Vorname geändert: "
                           "\"Sören\" -> \"S.\""};
    }
    void secondDownloadFindsTheBoats() {
        QFETCH(QStringList, group);
        QFETCH(QByteArray, csv);
        QFETCH(QString, key);
        QFETCH(QStringList, log);
        Group g;
        for (const QString& line : group) {
            const QStringList v = line.split(';');
            const QString entry = g.addBoat(
                v[0], v[3].toInt(),
                {{"StmName", v[1]}, {"StmVName", v[2]}, {"Reserve", v[4]}, {"Boot", "Laser"}});
            g.addRace(entry, 1, {{"GesegRang", "2"}});
        }
        const int before = g.table(TableId::Segler).rowCount();
        const FieldMap map =
            g.map({"Segel-Nr=1", "LandesKenner=2", "Steuermann-Name=3", "Steuermann-Vorname=4",
                   "Primärklassen-Nr=5", "Boots-Typ=6", "Melde-Nr=7"});
        const EntryImportResult result = g.run(map, csv);
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.created, 0);
        QCOMPARE(result.updated, 1);
        QCOMPARE(g.table(TableId::Segler).rowCount(), before);
        QVERIFY2(g.contains(TableId::Segler, {key}), qPrintable(g.entries().join(", ")));
        QCOMPARE(g.text(TableId::Ergeb, {key, 1}, "GesegRang"), QString("2"));
        QCOMPARE(result.logLines(), log);
        QVERIFY(!result.hasDoubts());
    }

    void updateKeepsKeyFieldsAndTakesOthers() {
        Group group;
        const FieldMap map = group.map({"Segel-Nr=1", "LandesKenner=2", "Steuermann-Name=3",
                                        "Steuermann-Vorname=4", "Yardstick=5", "4.Crew-Name=6"});
        const EntryImportResult result = group.run(map, "123;GER;meier;JAN;1130;Holm\n");
        QCOMPARE(result.imported, 1);
        QCOMPARE(result.updated, 1);
        QCOMPARE(group.text(TableId::Segler, {group.meier}, "Nat"), QString("GER"));
        QCOMPARE(group.text(TableId::Segler, {group.meier}, "StmName"), QString("Meier"));
        QCOMPARE(group.text(TableId::Segler, {group.meier}, "Ystck"), QString("113"));
        QCOMPARE(group.text(TableId::Crew, {group.meier}, "Crew4Name"), QString("Holm"));
        QCOMPARE(result.logLines(),
                 QStringList{"       123\tGER\tmeier\t\tZeile 1: Yardstick \"1130\" hat mehr als 3 "
                             "Zeichen; übernommen: \"113\""});
    }

    void duplicateGoesWithoutClass() {
        Group group;
        const EntryImportResult result =
            group.run(group.standardMap(), "5;GER;Alt;Anna;1;\n5;ger;Neu;Nina;1;\n");
        QCOMPARE(result.imported, 2);
        QVERIFY(group.contains(TableId::Segler, {"00         5GER&&&0100"}));
        const QString second = "00         5GER&&&0000";
        QCOMPARE(group.text(TableId::Segler, {second}, "PKl"), QString());
        QCOMPARE(result.logLines(),
                 QStringList({importLogLine({2, "5", "GER", "Neu",
                                             "Segel-Nr und Landeskenner in der Klasse \"1\" "
                                             "bereits vorhanden"})}));
        QVERIFY(importResultText(result, true)
                    .startsWith("Es wurden die Meldedaten von  2  Booten  importiert!\rEs wurden "
                                "aber Unstimmigkeiten"));
    }

    void noFreeKeyLeavesTheLineOut() {
        Group group;
        for (int serial = 0; serial < 100; ++serial)
            group.addEntry(store::composeSSNr("9", "GER", 0, serial), "", {}, "9", "GER");
        const EntryImportResult result = group.run(group.standardMap(), "9;GER;Neu;Nina;;\n");
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.imported, 0);
        QCOMPARE(result.log.size(), 1);
        QVERIFY(result.log.first().message.contains("Kein freier Schlüssel"));
        QCOMPARE(group.table(TableId::Segler).rowCount(), 101);
    }

    void refusedLineImportsNothing() {
        Group group;
        bool ok = false;
        runSql(group.table(TableId::Segler).path(),
               "CREATE TRIGGER refuse BEFORE INSERT ON Segler WHEN NEW.StmName = 'Böse' "
               "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END",
               &ok);
        QVERIFY(ok);
        const QStringList before = group.snapshot();
        const EntryImportResult result =
            group.run(group.standardMap(), "123;GER;Meier;Jan;2;\n1;GER;A;A;1;\n2;GER;B;B;1;\n"
                                           "3;GER;Böse;C;1;\n4;GER;D;D;1;\n");
        QCOMPARE(result.imported, 0);
        QVERIFY2(result.failure.contains("meldungen.csv\"\rwurden  n i c h t  importiert.\r\r"
                                         "Zeile 4: "),
                 qPrintable(result.failure));
        QVERIFY(result.failure.contains("abgelehnt"));
        QCOMPARE(group.snapshot(), before);
    }

    // Files that are no text, or a line the reader cannot close: nothing is
    // imported and the message names the line.
    void unreadableFileImportsNothing_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unclosed quote")
            << QByteArray("1;GER;A;A;1;\n2;GER;\"B;B;1;\n") << "Zeile 2: Ein Anführungszeichen";
        // "@" stands for a NUL byte.
        auto nul = [](QByteArray bytes) { return bytes.replace('@', '\0'); };
        QTest::newRow("NUL byte in a field")
            << nul("1;GER;A;A;1;\n2;GER;B@x;B;1;\n") << "Zeile 2: Die Zeile enthält NUL-Bytes.";
        QTest::newRow("binary file") << nul("\x89PNG\r\n\x1a\n@@@\rIHDR@@@\x10")
                                     << "Zeile 2: Die Zeile enthält das Steuerzeichen 1a";
        QTest::newRow("control character") << QByteArray("1;GER;A;A;1;\n\n3;GER;\x02;B;1;\n")
                                           << "Zeile 3: Die Zeile enthält das Steuerzeichen 02";
    }
    void unreadableFileImportsNothing() {
        QFETCH(QByteArray, csv);
        QFETCH(QString, reason);
        Group group;
        const QStringList before = group.snapshot();
        const EntryImportResult result = group.run(group.standardMap(), csv);
        QCOMPARE(result.imported, 0);
        QVERIFY2(result.failure.contains("\"\rwurden  n i c h t  importiert.\r\r" + reason),
                 qPrintable(result.failure));
        QCOMPARE(group.snapshot(), before);
    }

    // Windows editors save "Unicode" as UTF-16, with a byte-order mark or
    // without one.
    void utf16File_data() {
        QTest::addColumn<QByteArray>("csv");
        const QString text = QStringLiteral("8;GER;Müller;Jörg;1;Zugvogel\r\n");
        QByteArray little, big;
        for (QChar c : text) {
            little += char(c.unicode() & 0xff);
            little += char(c.unicode() >> 8);
            big += char(c.unicode() >> 8);
            big += char(c.unicode() & 0xff);
        }
        QTest::newRow("little-endian with mark") << QByteArray("\xFF\xFE") + little;
        QTest::newRow("little-endian without mark") << little;
        QTest::newRow("big-endian with mark") << QByteArray("\xFE\xFF") + big;
        QTest::newRow("big-endian without mark") << big;
    }
    void utf16File() {
        QFETCH(QByteArray, csv);
        Group group;
        const EntryImportResult result = group.run(group.standardMap(), csv);
        QCOMPARE(result.failure, QString());
        QCOMPARE(result.created, 1);
        QCOMPARE(group.entries().first(), QString("00         8GER&&&0100|Müller|1|Zugvogel"));
        QCOMPARE(group.text(TableId::Segler, {"00         8GER&&&0100"}, "StmVName"),
                 QString("Jörg"));
    }

    void registrationServiceFile() {
        Group group;
        // UTF-8 with byte-order mark, CR LF, quoted fields with the
        // separator, a doubled quote and a line break.
        const QByteArray csv = "\xEF\xBB\xBF"
                               "\"8\";\"GER\";\"Müller; Lüdenscheid\";\"Jo\"\"\";"
                               "\"1\";\"Zug\r\nvogel\"\r\n";
        const EntryImportResult result = group.run(group.standardMap(), csv);
        QCOMPARE(result.imported, 1);
        QCOMPARE(group.entries().first(),
                 QString("00         8GER&&&0100|Müller; Lüdenscheid|1|Zug vogel"));
        QCOMPARE(group.text(TableId::Segler, {"00         8GER&&&0100"}, "StmVName"),
                 QString("Jo\""));
    }

    void codePage1252File() {
        Group group;
        const EntryImportResult result = group.run(group.standardMap(), "8;GER;M\xFCller;J;1;\n");
        QCOMPARE(result.imported, 1);
        QCOMPARE(group.text(TableId::Segler, {"00         8GER&&&0100"}, "StmName"),
                 QString("Müller"));
    }

    void laterHashLineIsAnEntry() {
        Group group;
        const EntryImportResult result =
            group.run(group.standardMap(), "##a\n\n##b\n1;GER;A;A;1;\n##2;GER;B;B;1;\n");
        QCOMPARE(result.imported, 2);
        QCOMPARE(importResultText(result, true).left(46),
                 QString("Es wurden die Meldedaten von  2  Booten  erfol"));
    }

    void oneBoat() {
        EntryImportResult result;
        result.imported = 1;
        result.created = 1;
        QVERIFY(importResultText(result, false)
                    .startsWith("Es wurden die Meldedaten von  1  Boot  erfolgreich importiert!"));
        result.log.append({1, "1", "GER", "A", "x"});
        QVERIFY(importResultText(result, false).contains("Boot  erfolgreich importiert!"));
        QVERIFY(importResultText(result, true).contains("Boot  importiert!\rEs wurden aber"));
        QCOMPARE(importResultText(EntryImportResult(), true), QString());
    }
};

QTEST_GUILESS_MAIN(TestEntryImport)
#include "tst_entryimport.moc"
