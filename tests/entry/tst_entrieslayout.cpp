#include "entry/entrieslayout.h"
#include "store/classtable.h"

#include <QtTest>

using entry::EntriesLayout;
using entry::EntryOptions;

namespace {

// Classes of the table: 1 dinghies by places (birth years, crew 2), 2 a
// yardstick class on stopped times (crew 3, group scoring), 3 ORC time on
// distance on clock times (crew 6, team scoring), 4 ORC time on time on
// stopped times, 5 a kangaroo start.
store::ClassTable classes() {
    store::ClassTable table;
    auto add = [&table](int n, const char* wertArt, const char* ergArt, int crew) {
        store::ClassSlot& s = table[n];
        s.exists = true;
        s.name = QStringLiteral("Klasse %1").arg(n);
        s.wertArt = QLatin1String(wertArt);
        s.ergArt = QLatin1String(ergArt);
        s.crewSize = crew;
        s.klArt = QStringLiteral("P");
    };
    add(1, "K", "R", 2);
    table[1].jahrgang = true;
    add(2, "Y", "Z", 3);
    table[2].groupScored = true;
    add(3, "G", "U", 6);
    table[3].team = true;
    add(4, "I", "Z", 1);
    add(5, "K", "R", 1);
    table[5].kangaroo = true;
    return table;
}

// The groups a layout shows, as letters: L country, Y yacht name, H hull
// number, D federation numbers, J birth years, G birth dates, Q qualifying
// rank, T team, M entry form, A instructions, C check-in, B boat type,
// S yardstick, K correction, I time factor, O ORC factors; then the crew
// size and the secondary classes.
QString groupsOf(const EntriesLayout& l) {
    QString g;
    auto mark = [&g](bool shown, char letter) {
        if (shown)
            g += QLatin1Char(letter);
    };
    mark(l.country, 'L');
    mark(l.yachtName && l.yachtField == "YachtName", 'Y');
    mark(l.yachtName && l.yachtField == "Sonstiges", 'H');
    mark(l.dsv, 'D');
    mark(l.birthYears, 'J');
    mark(l.birthDates, 'G');
    mark(l.qualifyingRank, 'Q');
    mark(l.team, 'T');
    mark(l.entryForm, 'M');
    mark(l.instructions, 'A');
    mark(l.checkIn, 'C');
    mark(l.boatType, 'B');
    mark(l.yardstick, 'S');
    mark(l.correction, 'K');
    mark(l.timeFactor, 'I');
    mark(l.orcFactors, 'O');
    return g + QStringLiteral(" crew%1 sk%2").arg(l.crewSize).arg(l.secondaryClasses);
}

} // namespace

class TestEntriesLayout : public QObject {
    Q_OBJECT

private slots:
    void groupsByOptionsAndClass_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("classNumber"); // 0 for "A"
        QTest::addColumn<QString>("groups");
        // Options as letters: L Land, Y YachtNa_SNr, H ResB5, d DSV
        // suppressed, G JGLang, K IndYstK, C CheckIn, M MeldeKarte,
        // A SegelAnw, digits KombiWert.
        QTest::newRow("dinghies, nothing on") << "" << 1 << "DJ crew2 sk0";
        QTest::newRow("dinghies, dates, no DSV") << "Gd" << 1 << "G crew2 sk0";
        QTest::newRow("yardstick class") << "LY" << 2 << "LYDQBS crew3 sk0";
        QTest::newRow("yardstick with correction") << "K" << 2 << "DQBSK crew3 sk0";
        QTest::newRow("ORC distance") << "H2" << 3 << "HDTBO crew6 sk2";
        QTest::newRow("ORC time") << "" << 4 << "DBI crew1 sk0";
        QTest::newRow("kangaroo") << "K" << 5 << "DBSK crew1 sk0";
        QTest::newRow("office flags need check-in") << "MA" << 1 << "DJ crew2 sk0";
        QTest::newRow("check-in with both") << "CMA5" << 1 << "DJMAC crew2 sk5";
        QTest::newRow("all classes") << "LYKC" << 0 << "LYDJQTCBSKIO crew6 sk0";
        QTest::newRow("all classes, dates") << "Gd" << 0 << "GQTBSIO crew6 sk0";
    }
    void groupsByOptionsAndClass() {
        QFETCH(QString, options);
        QFETCH(int, classNumber);
        QFETCH(QString, groups);
        EntryOptions o;
        o.countries = options.contains('L');
        o.yachtNames = options.contains('Y');
        o.hullNumbers = options.contains('H');
        o.dsvSuppressed = options.contains('d');
        o.birthDates = options.contains('G');
        o.yardstickCorrection = options.contains('K');
        o.checkIn = options.contains('C');
        o.entryForm = options.contains('M');
        o.instructions = options.contains('A');
        for (const QChar c : options)
            if (c.isDigit())
                o.secondaryClasses = c.digitValue();
        QCOMPARE(groupsOf(entry::entriesLayout(o, classes(), classNumber)), groups);
    }

    void fieldsOfTheGroups() {
        EntryOptions o;
        o.hullNumbers = true;
        const EntriesLayout l = entry::entriesLayout(o, classes(), 2);
        QCOMPARE(l.yachtCaption, QString("        Rumpf-Nr"));
        QVERIFY(l.shows("Sonstiges"));
        QVERIFY(!l.shows("YachtName"));
        QVERIFY(l.shows("Vsch2Club"));
        QVERIFY(l.shows("Vsch2DSV"));
        QVERIFY(!l.shows("Crew4Name"));
        QVERIFY(!l.shows("Vsch2JG"));
        QVERIFY(!l.shows("SK1"));
        QVERIFY(l.shows("SNr"));
        QVERIFY(l.shows("Ystck"));
        QVERIFY(!l.shows("GPH"));
    }

    // The boat fields go to a second line where the row would be too wide.
    void secondLineOnNarrowScreens_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("secondLine");
        QTest::newRow("yardstick at 800") << 2 << 800 << true;
        QTest::newRow("yardstick at 1024") << 2 << 1024 << false;
        QTest::newRow("dinghies at 800") << 1 << 800 << false;
        QTest::newRow("all at 1024") << 0 << 1024 << true;
        QTest::newRow("all at 1280") << 0 << 1280 << false;
    }
    void secondLineOnNarrowScreens() {
        QFETCH(int, classNumber);
        QFETCH(int, width);
        QFETCH(bool, secondLine);
        EntryOptions o;
        o.countries = o.yachtNames = o.yardstickCorrection = true;
        QCOMPARE(entry::entriesLayout(o, classes(), classNumber, width).secondLine, secondLine);
    }
};

QTEST_GUILESS_MAIN(TestEntriesLayout)
#include "tst_entrieslayout.moc"
