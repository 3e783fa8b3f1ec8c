/*
 * Tests the settings layer that maps an INI file onto session settings, regatta option records,
 * new-group defaults, font size strings and window positions. Each test writes a small INI file
 * into one temporary directory with writeBytes, reads it through IniFile and the store's read
 * functions, and compares the results. The round-trip tests then write back through
 * writeSessionSettings or writeRegattaDefaults, save, and open the file again to check what the
 * next start would see. Missing keys fall back to defaults, out-of-range values fall back too, and
 * text already in the file survives a write.
 */
#include "store/inifile.h"
#include "store/schema.h"
#include "store/settings.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// Returns the value of the first pair whose name matches exactly. It returns an invalid QVariant
// when no pair matches, so a missing field makes the comparison fail rather than crash the test.
QVariant valueOf(const QList<FieldValue>& values, const QString& field) {
    for (const FieldValue& v : values) {
        if (v.first == field)
            return v.second;
    }
    return QVariant();
}

} // namespace

// Each private slot is one QtTest case, and each slot ending in _data feeds rows to the test of
// the same name.
class TestSettings : public QObject {
    Q_OBJECT
private:
    // One directory is shared by every test in this object, so file names are reused across tests.
    // fehlt.ini is never written by any test, and that is what lets it stand for a missing file.
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    // Reads from a file that does not exist, so every reader has to produce its defaults instead
    // of failing.
    void missingKeysGiveDefaults() {
        const IniFile ini(file("fehlt.ini"));
        const SessionSettings s = readSessionSettings(ini);
        QVERIFY(s.windowPositions.isEmpty());
        // The folder map is filled even when nothing is stored, and an absent folder reads as an
        // empty string rather than a missing key.
        QCOMPARE(s.folders.size(), 13);
        QCOMPARE(s.folders.value("DatenLesen"), QString());
        QCOMPARE(s.fontSizes, QString("111111111"));
        QCOMPARE(s.siegerehrung, -1);
        QCOMPARE(s.teamStreicher, -1);
        QCOMPARE(readKangarooSettings(ini), KangarooSettings());
        QCOMPARE(readOrganisingClub(ini), OrganisingClub());
        QCOMPARE(readQualiPKl(ini), 0);
        QCOMPARE(readImmerYstick(ini), false);

        // The record's field order is fixed by the code, not by the file, and this list pins that
        // order.
        const QList<FieldValue> values = regattaOptionsFromSettings(ini);
        QStringList fields;
        for (const FieldValue& v : values)
            fields << v.first;
        QCOMPARE(fields,
                 QStringList({"Land",         "YachtNa_SNr", "YNameListe",     "JGLang",
                              "IndYstK",      "DSV",         "CheckIn",        "MeldeKarte",
                              "SegelAnw",     "KombiWert",   "Schiedsrichter", "Sprache",
                              "Wind",         "Bahn",        "MarginsErweit",  "TopMargin",
                              "BottomMargin", "Grafik",      "GrafikForm",     "ResB",
                              "NamenStrukt",  "NamenNeben",  "HTM_KopfErweit", "HTM_Club",
                              "HTM_Veranst",  "HTM_ErgKl",   "ResB1",          "HTM_PktSyst",
                              "HTM_WertArt",  "HTM_WFLTR",   "HTM_Jury",       "ResB2"}));
        // Each value has the type of its field in the Regatta table.
        const TableLayout& regatta = tableLayout(TableId::Regatta);
        // Maps each schema field type to the QMetaType the option value must carry: Bool stays
        // bool, Int16 becomes int, Float becomes double, and any other type becomes a string.
        for (const FieldValue& v : values) {
            const int index = regatta.fieldIndex(v.first);
            // The field name is printed on failure, so a failing run names the option that has no
            // column in Regatta.
            QVERIFY2(index >= 0, qPrintable(v.first));
            // Comparing the stored name back with the option name checks the exact spelling, not
            // only that a lookup succeeds.
            QCOMPARE(regatta.field(index).name, v.first);
            const QMetaType::Type expected = [&] {
                switch (regatta.field(index).type) {
                case FieldType::Bool:
                    return QMetaType::Bool;
                case FieldType::Int16:
                    return QMetaType::Int;
                case FieldType::Float:
                    return QMetaType::Double;
                default:
                    return QMetaType::QString;
                }
            }();
            QCOMPARE(v.second.typeId(), int(expected));
        }
        // The defaults are false for bool, 0 for int, 0.0 for float and an empty string for text,
        // except Sprache, which defaults to Deutsch.
        QCOMPARE(valueOf(values, "Land"), QVariant(false));
        QCOMPARE(valueOf(values, "KombiWert"), QVariant(0));
        QCOMPARE(valueOf(values, "Sprache"), QVariant("Deutsch"));
        QCOMPARE(valueOf(values, "Wind"), QVariant(""));
        QCOMPARE(valueOf(values, "Bahn"), QVariant(""));
        QCOMPARE(valueOf(values, "GrafikForm"), QVariant(""));
        QCOMPARE(valueOf(values, "TopMargin"), QVariant(0.0));
    }

    // Each row writes one INI snippet and names the record field it should fill. Wind=2 gives "2",
    // while -1 and 7 give an empty string. SekWert=3 fills KombiWert with 3, but 9 gives 0.
    // Section and key names match without regard to case, as [DATEN] and yachtname show.
    // Rand_Oben=12,5 is read with a decimal comma as 12.5.
    void regattaOptionsReadTheirKeys_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("wind 2") << QByteArray("[Daten]\nWind=2") << "Wind" << QVariant("2");
        QTest::newRow("wind -1") << QByteArray("[Daten]\nWind=-1") << "Wind" << QVariant("");
        QTest::newRow("wind out of range")
            << QByteArray("[Daten]\nWind=7") << "Wind" << QVariant("");
        QTest::newRow("bahn 1") << QByteArray("[Daten]\nBahn=1") << "Bahn" << QVariant("1");
        QTest::newRow("bahn text") << QByteArray("[Daten]\nBahn=km") << "Bahn" << QVariant("");
        QTest::newRow("sekwert") << QByteArray("[Daten]\nSekWert=3") << "KombiWert" << QVariant(3);
        QTest::newRow("sekwert too big")
            << QByteArray("[Daten]\nSekWert=9") << "KombiWert" << QVariant(0);
        QTest::newRow("yacht name")
            << QByteArray("[DATEN]\nyachtname=1") << "YachtNa_SNr" << QVariant(true);
        QTest::newRow("margins, other spelling")
            << QByteArray("[Drucken]\nListenRänder=1") << "MarginsErweit" << QVariant(true);
        QTest::newRow("top margin")
            << QByteArray("[Drucken]\nRand_Oben=12,5") << "TopMargin" << QVariant(12.5);
        QTest::newRow("logo form")
            << QByteArray("[Drucken]\nLogoForm=3") << "GrafikForm" << QVariant("3");
        QTest::newRow("name order")
            << QByteArray("[Drucken]\nNamensStruktur=2") << "NamenStrukt" << QVariant("2");
        QTest::newRow("html date")
            << QByteArray("[HTML]\nVeranstDatum=1") << "ResB1" << QVariant(true);
        QTest::newRow("html area") << QByteArray("[HTML]\nRevier=1") << "ResB2" << QVariant(true);
        QTest::newRow("jury, other spelling")
            << QByteArray("[Daten]\nSchiedsRichter=1") << "Schiedsrichter" << QVariant(true);
    }
    void regattaOptionsReadTheirKeys() {
        QFETCH(QByteArray, settings);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        // writeBytes overwrites opt.ini for every row, so one row's keys never reach the next
        // row's read.
        QVERIFY(writeBytes(file("opt.ini"), settings));
        QCOMPARE(valueOf(regattaOptionsFromSettings(IniFile(file("opt.ini"))), field), expected);
    }

    // A language passed in is kept unless it is blank. Two spaces count as blank and give Deutsch.
    void spracheStaysUnlessEmpty() {
        const IniFile ini(file("fehlt.ini"));
        QCOMPARE(valueOf(regattaOptionsFromSettings(ini, "Englisch"), "Sprache"),
                 QVariant("Englisch"));
        QCOMPARE(valueOf(regattaOptionsFromSettings(ini, "  "), "Sprache"), QVariant("Deutsch"));
    }

    // The footer graphic is taken only while the named file exists. After banner.bmp is removed,
    // the same INI gives an empty footer. StromFaktor stays as raw text "0,85" and is not
    // converted to a number.
    void newGroupTakesFooterOnlyWhenItExists() {
        QVERIFY(writeBytes(file("banner.bmp"), "BM"));
        QVERIFY(
            writeBytes(file("neu.ini"), "[Drucken]\nFooterGrafik=" + file("banner.bmp").toUtf8() +
                                            "\nGrafikDir=/logos/\n[Daten]\nStromFaktor=0,85\n"));
        NewGroupSettings s = newGroupSettings(IniFile(file("neu.ini")));
        QCOMPARE(s.footerGrafik, file("banner.bmp"));
        QCOMPARE(s.grafikDir, QString("/logos/"));
        QCOMPARE(s.stromFaktor, QString("0,85"));
        QVERIFY(QFile::remove(file("banner.bmp")));
        s = newGroupSettings(IniFile(file("neu.ini")));
        QCOMPARE(s.footerGrafik, QString());
    }

    // Sets every bool to true and changes several other fields, writes the record, reopens the
    // file and expects the same record back.
    void optionsOkWritesWhatNewGroupReads() {
        QVERIFY(writeBytes(file("ok.ini"), "[Drucken]\nListenRänder=0\n"));
        QList<FieldValue> record = regattaOptionsFromSettings(IniFile(file("ok.ini")));
        for (FieldValue& v : record) {
            if (v.second.typeId() == QMetaType::Bool)
                v.second = true;
        }
        // indexOf can search by the default value because ok.ini only holds ListenRänder, so these
        // fields still carry their defaults.
        record[record.indexOf(FieldValue("KombiWert", 0))].second = 2;
        record[record.indexOf(FieldValue("Wind", ""))].second = "3";
        record[record.indexOf(FieldValue("Bahn", ""))].second = "1";
        record[record.indexOf(FieldValue("TopMargin", 0.0))].second = 7.5;
        record[record.indexOf(FieldValue("NamenStrukt", ""))].second = "2";
        IniFile ini(file("ok.ini"));
        writeRegattaDefaults(ini, record);
        QVERIFY(ini.save());
        const IniFile again(file("ok.ini"));
        QCOMPARE(regattaOptionsFromSettings(again), record);
        // The record holds Wind as the string "3", but the file stores a number, and the float 7.5
        // is written with a decimal comma.
        QCOMPARE(again.readInt("Daten", "Wind"), 3);
        QCOMPARE(again.readString("Drucken", "Rand_Oben"), QString("7,5"));
        // first() also shows that the key keeps its place at the top of the section.
        QCOMPARE(again.keys("Drucken").first(), QString("ListenRänder")); // spelling kept
    }

    // A string of nine or more digits is kept as it is. A shorter one, including an empty one, is
    // replaced by nine ones.
    void fontSizes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nine digits") << "123412341"
                                     << "123412341";
        QTest::newRow("eight digits") << "12341234"
                                      << "111111111";
        QTest::newRow("empty") << ""
                               << "111111111";
        QTest::newRow("longer") << "1234123412"
                                << "1234123412";
    }
    void fontSizes() {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QVERIFY(writeBytes(file("font.ini"), "[HTML]\nFontGroesse=" + stored.toUtf8()));
        QCOMPARE(readSessionSettings(IniFile(file("font.ini"))).fontSizes, expected);
    }

    // Positions are 1-based. Position 4 of "12341x341" is '4', and position 6 is 'x', which reads
    // as 1. Setting position 9 to 3 changes only the last character. "1234" is too short, so it is
    // first reset to nine ones and then position 2 is set to 4, giving "141111111".
    void fontSizeDigits() {
        QString sizes = "12341x341";
        QCOMPARE(fontSize(sizes, 4), 4);
        QCOMPARE(fontSize(sizes, 6), 1);
        setFontSize(sizes, 9, 3);
        QCOMPARE(sizes, QString("12341x343"));
        sizes = "1234";
        setFontSize(sizes, 2, 4);
        QCOMPARE(sizes, QString("141111111"));
    }

    // The text is left,top,width,height,state, applied over the current position
    // 1,2,300,200,Normal. State 2 is kept only for a sizeable window. A fixed window takes left
    // and top but keeps its size and the normal state. Missing fields keep their current values.
    // Unparsable text, a width of 0, a height of -4 or state 9 are not taken.
    void windowPosition_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sizeable") << "10,20,800,600,0" << true << "10,20,800,600,0";
        QTest::newRow("maximised sizeable") << "10,20,800,600,2" << true << "10,20,800,600,2";
        QTest::newRow("maximised fixed") << "10,20,800,600,2" << false << "10,20,300,200,0";
        QTest::newRow("only left and top") << "5,6" << true << "5,6,300,200,0";
        QTest::newRow("garbage") << "x,y,z" << true << "1,2,300,200,0";
        QTest::newRow("bad state and size") << "5,6,0,-4,9" << true << "5,6,300,200,0";
        QTest::newRow("empty") << "" << true << "1,2,300,200,0";
    }
    void windowPosition() {
        QFETCH(QString, text);
        QFETCH(bool, sizeable);
        QFETCH(QString, expected);
        const WindowPosition current{1, 2, 300, 200, WindowState::Normal};
        QCOMPARE(windowPositionText(applyWindowPosition(current, text, sizeable)), expected);
    }

    // The file starts with a hand-written comment and a MeldeImpProt entry that the session does
    // not hold. Both survive the write, and new entries such as FormA follow them. The eight-digit
    // font string reads back as nine ones, and boatFile, never set, reads back empty.
    void exitSettingsReadBackAtStart() {
        SessionSettings s;
        s.windowPositions["FormA"] = windowPositionText({0, 0, 1024, 768, WindowState::Maximised});
        s.windowPositions["Option"] = "100,100,400,300,0";
        s.folders["DatenLesen"] = "/daten/regatten/";
        s.folders["StammExport"] = "/daten/stamm/";
        s.clubFile = "/daten/Clubs-4_2012.db";
        s.fontSizes = "12341234";
        s.siegerehrung = 3;
        s.teamStreicher = 1;
        QVERIFY(writeBytes(file("exit.ini"), "; von Hand\n[Fenster]\nMeldeImpProt=1,2,3,4,0\n"));
        IniFile ini(file("exit.ini"));
        writeSessionSettings(ini, s);
        QVERIFY(ini.save());
        const SessionSettings read = readSessionSettings(IniFile(file("exit.ini")));
        QCOMPARE(read.windowPositions.value("FormA"), QString("0,0,1024,768,2"));
        QCOMPARE(read.windowPositions.value("Option"), s.windowPositions["Option"]);
        QCOMPARE(read.windowPositions.value("MeldeImpProt"), QString("1,2,3,4,0"));
        QCOMPARE(read.folders.value("DatenLesen"), s.folders["DatenLesen"]);
        QCOMPARE(read.folders.value("StammExport"), s.folders["StammExport"]);
        QCOMPARE(read.folders.value("TextDatei"), QString());
        QCOMPARE(read.clubFile, s.clubFile);
        QCOMPARE(read.boatFile, QString());
        QCOMPARE(read.fontSizes, QString("111111111"));
        QCOMPARE(read.siegerehrung, 3);
        QCOMPARE(read.teamStreicher, 1);
        QFile written(file("exit.ini"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(
            written.readAll().startsWith("; von Hand\n[Fenster]\nMeldeImpProt=1,2,3,4,0\nFormA="));
        written.close();

        // The log window's place, once it was shown, is written as well.
        s.windowPositions["MeldeImpProt"] = "5,6,700,300,0";
        // A second write that now holds MeldeImpProt replaces the entry that was already in the
        // file.
        IniFile again(file("exit.ini"));
        writeSessionSettings(again, s);
        QVERIFY(again.save());
        QCOMPARE(
            readSessionSettings(IniFile(file("exit.ini"))).windowPositions.value("MeldeImpProt"),
            QString("5,6,700,300,0"));
    }
};

// This provides main without a GUI application, and the moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
