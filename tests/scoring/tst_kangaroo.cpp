/*
 * Tests the staggered start list and its helpers. kangarooStartList turns boats with yardsticks
 * into lines of yardstick, start delay and sail number, and reports whether every boat made it and
 * the largest yardstick. checkKangarooDuration parses a typed HH:MM length into seconds.
 * kangarooLineText formats one line as tab-separated text. kangarooClass picks the class, and
 * kangarooBoats reads boats from a view. Table rows give boats as compact strings through boatsOf
 * and compare lists flattened by linesOf, so one row states a whole list.
 */
#include "regattafixture.h"
#include "scoring/kangaroo.h"
#include "store/classtable.h"

#include <QtTest>

using namespace scoring;

namespace {

// "sail number/Ystck/YstckK" per boat.
std::vector<KangarooBoat> boatsOf(const QStringList& specs) {
    // QStringList::value returns an empty string for a missing part, so "2/" gives an empty
    // yardstick and "1/120" an empty correction. Yacht name and helmsman are built from the sail
    // number.
    std::vector<KangarooBoat> boats;
    for (const QString& spec : specs) {
        const QStringList parts = spec.split(u'/');
        boats.push_back({parts.value(0), QStringLiteral("Yacht ") + parts.value(0),
                         QStringLiteral("Typ"), QStringLiteral("Segler ") + parts.value(0),
                         parts.value(1), parts.value(2)});
    }
    return boats;
}

// "yardstick delay sail number", with a "*" after a bold (new group) line.
QStringList linesOf(const KangarooList& list) {
    QStringList lines;
    // The yardstick is printed as a plain number here (96, not the padded 096 of
    // kangarooLineText). The newGroup flag shows only as the trailing '*'.
    for (const KangarooLine& l : list.lines)
        lines << QStringLiteral("%1 %2 %3%4")
                     .arg(l.yardstick)
                     .arg(l.delay, l.sailNumber, l.newGroup ? QStringLiteral("*") : QString());
    return lines;
}

} // namespace

class TestKangaroo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startList_data() {
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QStringList>("boats");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<int>("ymax");

        // The expected delays fit duration × (Ymax − yardstick) / Ymax. With 6000 s and Ymax 120,
        // yardstick 110 starts 6000 × 10 / 120 = 500 s = 00:08:20 late.
        QTest::newRow("01:40, whole seconds")
            << 6000 << false << QStringList{"3/100", "1/120", "2/110"}
            << QStringList{"120 00:00:00 1*", "110 00:08:20 2*", "100 00:16:40 3*"} << true << 120;
        // For example, 9000 × 7 / 115 = 547.8 rounds to 548 s = 00:09:08, and 9000 × 19 / 115 =
        // 1486.96 rounds to 00:24:47.
        QTest::newRow("02:30, rounded to the nearest second")
            << 9000 << false << QStringList{"1/115", "2/108", "3/101", "4/096"}
            << QStringList{"115 00:00:00 1*", "108 00:09:08 2*", "101 00:18:16 3*",
                           "96 00:24:47 4*"}
            << true << 115;
        // 2700 / 120 = 22.5 rounds to 22, 2700 × 3 / 120 = 67.5 rounds to 68, and 2700 × 7 / 120 =
        // 157.5 rounds to 158: halves go to the even second.
        QTest::newRow("00:45, halves to even")
            << 2700 << false << QStringList{"0/120", "1/119", "2/117", "3/113", "4/111"}
            << QStringList{"120 00:00:00 0*", "119 00:00:22 1*", "117 00:01:08 2*",
                           "113 00:02:38 3*", "111 00:03:22 4*"}
            << true << 120;
        // With the option, the correction is added to the yardstick: 100 + 2 = 102, giving a delay
        // of 6000 × 18 / 120 = 900 s.
        QTest::newRow("correction applied")
            << 6000 << true << QStringList{"1/120", "2/100/2"}
            << QStringList{"120 00:00:00 1*", "102 00:15:00 2*"} << true << 120;
        QTest::newRow("correction ignored without the option")
            << 6000 << false << QStringList{"1/120", "2/100/2"}
            << QStringList{"120 00:00:00 1*", "100 00:16:40 2*"} << true << 120;
        QTest::newRow("negative correction")
            << 6000 << true << QStringList{"1/120", "2/103/-3"}
            << QStringList{"120 00:00:00 1*", "100 00:16:40 2*"} << true << 120;
        // Ymax comes from the corrected yardsticks, so 118 + 2 gives 120.
        QTest::newRow("the zero boat's correction sets Ymax")
            << 6000 << true << QStringList{"1/118/+2", "2/100"}
            << QStringList{"120 00:00:00 1*", "100 00:16:40 2*"} << true << 120;
        // Sail numbers sort as numbers, so 7 comes before 12. Equal yardsticks share one group,
        // and only its first line carries the star.
        QTest::newRow("equal yardsticks: numeric sail order, one group")
            << 6000 << false << QStringList{"1/120", "12/110", "7/110"}
            << QStringList{"120 00:00:00 1*", "110 00:08:20 7*", "110 00:08:20 12"} << true << 120;
        QTest::newRow("yardstick above 200 stays in order")
            << 6000 << false << QStringList{"1/150", "2/240"}
            << QStringList{"240 00:00:00 2*", "150 00:37:30 1*"} << true << 240;
        // A boat without a usable yardstick is dropped and marks the list incomplete. An empty
        // boat list still counts as complete, with Ymax 0.
        QTest::newRow("empty yardstick left out") << 6000 << false << QStringList{"1/120", "2/"}
                                                  << QStringList{"120 00:00:00 1*"} << false << 120;
        QTest::newRow("yardstick 0 left out") << 6000 << false << QStringList{"1/120", "2/0"}
                                              << QStringList{"120 00:00:00 1*"} << false << 120;
        QTest::newRow("yardstick not a number left out")
            << 6000 << false << QStringList{"1/120", "2/abc"} << QStringList{"120 00:00:00 1*"}
            << false << 120;
        QTest::newRow("correction to 0 left out") << 6000 << true << QStringList{"1/120", "2/2/-2"}
                                                  << QStringList{"120 00:00:00 1*"} << false << 120;
        QTest::newRow("unreadable correction left out")
            << 6000 << true << QStringList{"1/120", "2/100/x"} << QStringList{"120 00:00:00 1*"}
            << false << 120;
        QTest::newRow("no usable yardstick at all")
            << 6000 << false << QStringList{"1/0", "2/"} << QStringList{} << false << 0;
        QTest::newRow("no boats") << 6000 << false << QStringList{} << QStringList{} << true << 0;
    }
    void startList() {
        QFETCH(int, duration);
        QFETCH(bool, correction);
        QFETCH(QStringList, boats);
        QFETCH(QStringList, lines);
        QFETCH(bool, complete);
        QFETCH(int, ymax);
        const KangarooList list = kangarooStartList(boatsOf(boats), correction, duration);
        QCOMPARE(linesOf(list), lines);
        QCOMPARE(list.complete, complete);
        QCOMPARE(list.maxYardstick, ymax);
    }

    void ties_sortOnByNameTypeAndHelmsman() {
        // All three boats tie on sail number and yardstick, so yacht name, then boat type, then
        // helmsman decide: Anna/A, Anna/B, Zora.
        std::vector<KangarooBoat> boats = {
            {"5", "Zora", "Typ", "B", "100", ""},
            {"5", "Anna", "Typ", "B", "100", ""},
            {"5", "Anna", "Typ", "A", "100", ""},
        };
        const KangarooList list = kangarooStartList(boats, false, 3600);
        QCOMPARE(list.lines.size(), size_t(3));
        QCOMPARE(list.lines[0].helmsman, QStringLiteral("A"));
        QCOMPARE(list.lines[1].yachtName, QStringLiteral("Anna"));
        QCOMPARE(list.lines[2].yachtName, QStringLiteral("Zora"));
    }

    void duration_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds");
        using C = KangarooDuration::Check;
        QTest::newRow("02:30") << "02:30" << int(C::Valid) << "02:30" << 9000;
        QTest::newRow("01:40") << "01:40" << int(C::Valid) << "01:40" << 6000;
        QTest::newRow("minutes only") << "00:45" << int(C::Valid) << "00:45" << 2700;
        // 99 × 3600 + 59 × 60 = 359940 s. Two hour digits are allowed as long as the minutes stay
        // below 60.
        QTest::newRow("59 minutes") << "99:59" << int(C::Valid) << "99:59" << 359940;
        // Blank digits read as 0, so "1 :3 " is 10:30 = 630 minutes = 37800 s. The text comes back
        // with the blanks filled.
        QTest::newRow("blank digits count as 0") << "1 :3 " << int(C::Valid) << "10:30" << 37800;
        // Minutes of 60 or more are refused, and a zero or blank duration counts as empty. Either
        // way the text stays empty and the seconds stay 0.
        QTest::newRow("01:75") << "01:75" << int(C::MinutesTooLarge) << "" << 0;
        QTest::newRow("00:60") << "00:60" << int(C::MinutesTooLarge) << "" << 0;
        QTest::newRow("00:00") << "00:00" << int(C::Empty) << "" << 0;
        QTest::newRow("empty") << "" << int(C::Empty) << "" << 0;
        QTest::newRow("untouched mask") << "  :  " << int(C::Empty) << "" << 0;
    }
    void duration() {
        QFETCH(QString, typed);
        QFETCH(int, check);
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const KangarooDuration d = checkKangarooDuration(typed);
        QCOMPARE(int(d.check), check);
        QCOMPARE(d.text, text);
        QCOMPARE(d.seconds, seconds);
    }

    void lineText_data() {
        QTest::addColumn<bool>("withYachtName");
        QTest::addColumn<QString>("text");
        // Fields are tab-separated. The yardstick is padded to three digits, the boat type is cut
        // to 21 characters, and the yacht name column appears only with the option.
        QTest::newRow("without yacht name")
            << false << "096\t00:24:47\tGER 7\tAbcdefghijklmnopqrstu\tMustermann, Hans";
        QTest::newRow("with yacht name")
            << true << "096\t00:24:47\tGER 7\tSeeadler\tAbcdefghijklmnopqrstu\tMustermann, Hans";
    }
    void lineText() {
        QFETCH(bool, withYachtName);
        QFETCH(QString, text);
        const KangarooLine line{
            96,  "00:24:47", "GER 7", "Seeadler", "Abcdefghijklmnopqrstuvwxyz", "Mustermann, Hans",
            true};
        QCOMPARE(kangarooLineText(line, withYachtName), text);
    }

    void kangarooClass_isTheLowestNumbered() {
        store::ClassTable classes;
        // An empty table gives 0. Class 3 exists but is not flagged, so the answer is the lowest
        // class that both exists and is flagged.
        QCOMPARE(kangarooClass(classes), 0);
        classes[7].exists = true;
        classes[7].kangaroo = true;
        classes[3].exists = true;
        QCOMPARE(kangarooClass(classes), 7);
        classes[5].exists = true;
        classes[5].kangaroo = true;
        QCOMPARE(kangarooClass(classes), 5);
    }

    void boats_readPrimaryEntriesInNameOrder() {
        RegattaFixture f;
        // Boat 12 is the only boat whose primary class is 2. Boat 9 lists 2 only among its further
        // classes and is not read.
        f.addBoat("12", 2,
                  {{"Ystck", "110"},
                   {"YstckK", "-2"},
                   {"StmVName", "Hans"},
                   {"YachtName", "Seeadler"},
                   {"Boot", "Pirat"}});
        f.addBoat("7", 1, {{"Ystck", "100"}});
        f.addBoat("9", 3, {{"Ystck", "90"}}, {"2"});
        // This filter would hide boat 12, yet boat 12 is read, so kangarooBoats reads past the
        // view's filter.
        f.views.seSta.setFilter(store::Filter::equal("PKl", 1));
        const std::vector<KangarooBoat> boats = kangarooBoats(f.views.seSta, 2, 3);
        QCOMPARE(boats.size(), size_t(1));
        QCOMPARE(boats[0].sailNumber, QStringLiteral("12"));
        QCOMPARE(boats[0].yachtName, QStringLiteral("Seeadler"));
        QCOMPARE(boats[0].boatType, QStringLiteral("Pirat"));
        // The helmsman joins surname and first name with ", ".
        QCOMPARE(boats[0].helmsman, QStringLiteral("Segler 12, Hans"));
        QCOMPARE(boats[0].yardstick, QStringLiteral("110"));
        QCOMPARE(boats[0].correction, QStringLiteral("-2"));
        // The shown view keeps its filter.
        QCOMPARE(f.views.seSta.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestKangaroo)
#include "tst_kangaroo.moc"
