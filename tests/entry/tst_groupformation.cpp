/*
 * Tests GroupFormation on a RegattaFixture whose ScriptedUi captures every message. The Regatta
 * helper builds two primary classes and one secondary class and enters boats whose Quali ranks run
 * against their sail numbers. The tests cover the class check and its information text, meander
 * and fixed groups, regrouping after scored races, full rollback of a failed write, manual
 * grouping, random qualification and reset. Each test checks which boat ends in which class (PKl)
 * and the Regatta row's GrupArt, GrupZahl, GrupWfn or GrupPaare values.
 */
#include "directsql.h"
#include "entry/groupformation.h"
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/numbers.h"

#include <QtTest>

using entry::GroupFormation;
using store::Icon;
using store::TableId;

namespace {

// Classes 1 and 2 (primary, "Gr-W") and 9 (secondary, "Gr-W"), and boats
// with "Quali" 1 to n entered in another order.
struct Regatta {
    RegattaFixture tables;
    ScriptedUi ui;
    // Index q-1 holds the Segler key of the boat with Quali q.
    QStringList boats; // by Quali

    explicit Regatta(int count = 10) {
        tables.addClass(1, {{"GR_Wert", true}});
        tables.addClass(2, {{"GR_Wert", true}});
        tables.addClass(9, {{"GR_Wert", true}, {"Kl_Art", "S"}});
        // The list is pre-filled so that the loop below can assign from the highest Quali down.
        for (int q = 1; q <= count; ++q)
            boats << QString();
        // Sail numbers run against the qualification ranks.
        for (int q = count; q >= 1; --q)
            boats[q - 1] = tables.addBoat(QString::number(100 + count - q), 0, {{"QualRg", q}});
    }
    QString field(int quali, const char* name) {
        return tables.text(TableId::Segler, {boats[quali - 1]}, name).trimmed();
    }
    QStringList column(const char* name) {
        QStringList values;
        for (int q = 1; q <= boats.size(); ++q)
            values << field(q, name);
        return values;
    }
    QString regatta(const char* name) {
        store::Table& t = tables.table(TableId::Regatta);
        // The Regatta table is read from its first row id only.
        return t.row(t.rowIds().front()).at(t.layout().fieldIndex(name)).toString();
    }
    QString marks(int classNumber) {
        return tables.text(TableId::Klassen, {classNumber}, "Gewert_Wf");
    }
};

const QString threeRaces = QStringLiteral("111000000000000");

} // namespace

class TestGroupFormation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The race points below are written as "n,0", so the comma is set as the decimal separator.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    void firstMeanderByQualification() {
        Regatta r;
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(!formation.racesSailed());
        QVERIFY(formation.checkClasses(false, 2));
        QCOMPARE(r.ui.texts(),
                 QStringList{"Info über die Verwendung von Klassen:\r\rFür die Gruppenwertung "
                             "werden die Primärklassen  1 und 2  verwendet!\rFür die "
                             "Ergebniseingabe und für die Wertung der Einzelgruppen bitte diese "
                             "Primärklassen heranziehen.\r\rDas Gesamtergebnis über alle Gruppen "
                             "wird mit der Sekundärklasse  9  ermittelt."});
        QCOMPARE(r.ui.messages.first().icon, Icon::Information);
        QVERIFY(formation.checkQualification());
        QVERIFY(formation.formMeander(2));
        // A two-group meander by Quali: 1 goes to class 1, 2 and 3 to class 2, 4 and 5 to class 1,
        // and so on. Every boat gets secondary class 9.
        QCOMPARE(r.column("PKl"), QString("1,2,2,1,1,2,2,1,1,2").split(','));
        QCOMPARE(r.column("SK1"), QStringList(10, "9"));
        // The three config fields are concatenated, so "120" means GrupArt 1, GrupZahl 2, GrupWfn
        // 0.
        QCOMPARE(r.regatta("GrupArt") + r.regatta("GrupZahl") + r.regatta("GrupWfn"),
                 QStringLiteral("120"));
    }

    void fixedGroupsUnderAPairing_data() {
        QTest::addColumn<int>("pairing");
        QTest::addColumn<QString>("classes");
        // For the same eight groups B,G,R,Y,Y,R,G,B, pairing 3 puts B and Y in class 6 and G and R
        // in class 4. Pairing 2 puts B and R in class 6.
        QTest::newRow("B mit Y - G mit R") << 3 << "6,4,4,6,6,4,4,6";
        QTest::newRow("B mit R - G mit Y") << 2 << "6,4,6,4,4,6,4,6";
    }
    void fixedGroupsUnderAPairing() {
        QFETCH(int, pairing);
        QFETCH(QString, classes);
        Regatta r(8);
        // Classes 1 and 2 lose GR_Wert, so the new classes 4 and 6 are the primaries reported.
        r.tables.set(TableId::Klassen, {1}, {{"GR_Wert", false}});
        r.tables.set(TableId::Klassen, {2}, {{"GR_Wert", false}});
        r.tables.addClass(4, {{"GR_Wert", true}});
        r.tables.addClass(6, {{"GR_Wert", true}});
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(formation.checkClasses(true, 2));
        QVERIFY(r.ui.lastText().contains("Primärklassen  4  und  6  verwendet!"));
        QVERIFY(r.ui.lastText().contains("über beide Gruppen"));
        QVERIFY(formation.formFixed(pairing, true));
        QCOMPARE(r.column("Gruppe"), QString("B,G,R,Y,Y,R,G,B").split(','));
        QCOMPARE(r.column("PKl"), classes.split(','));
        QCOMPARE(r.regatta("GrupArt") + r.regatta("GrupPaare"), "2" + QString::number(pairing));
    }

    // After three scored races the boats are regrouped by their overall
    // ranks; the races sailed so far keep their points.
    void regroupingFixesTheScoredRaces() {
        Regatta r(6);
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(formation.formMeander(2));
        // Quali 1, 4, 5 sail in class 1; 2, 3, 6 in class 2.
        for (int classNumber : {1, 2, 9})
            r.tables.set(TableId::Klassen, {classNumber}, {{"Gewert_Wf", threeRaces}});
        for (int q = 1; q <= 6; ++q) {
            for (int race = 1; race <= 4; ++race)
                r.tables.addRace(r.boats[q - 1], race,
                                 {{"GesegRang", QString::number((q + race) % 3 + 1)},
                                  {"WfPkt", QStringLiteral("%1,0").arg(q + race)},
                                  {"PKlGr", r.field(q, "PKl")}});
            // The overall ranks run backwards.
            r.tables.set(TableId::Segler, {r.boats[q - 1]}, {{"GesamtRg", 7 - q}});
        }
        QVERIFY(formation.racesSailed());
        QVERIFY(formation.checkClasses(false, 2));
        QCOMPARE(r.ui.texts(), QStringList()); // no information after races
        QVERIFY(formation.formMeander(2));
        // Regrouping turns the three scored marks of the primary classes to 2; secondary class 9
        // keeps its marks.
        QCOMPARE(r.marks(1), QStringLiteral("222000000000000"));
        QCOMPARE(r.marks(2), QStringLiteral("222000000000000"));
        QCOMPARE(r.marks(9), threeRaces);
        QCOMPARE(r.regatta("GrupWfn"), QStringLiteral("1"));
        // By overall rank: Quali 6 is first.
        QCOMPARE(r.column("PKl"), QString("2,1,1,2,2,1").split(','));

        // A later run of a group takes the fixed races over as they were.
        scoring::ClassScoring scoring(r.tables.views, r.ui);
        scoring.reloadSettings();
        scoring.load(1);
        scoring::RunRequest request;
        // "2221" keeps the first three races as marked by regrouping and scores race 4.
        request.marks = scoring::RaceMarks::fromText("2221");
        QCOMPARE(scoring.run(request, false), scoring::ScoreOutcome::Written);
        for (int q : {2, 3, 6}) // now in class 1
            for (int race = 1; race <= 3; ++race)
                QCOMPARE(r.tables.text(TableId::Ergeb, {r.boats[q - 1], race}, "WfPkt").trimmed(),
                         QStringLiteral("%1,0").arg(q + race));
    }

    // A boat that cannot be written takes every boat and the fixed races
    // back, and the configuration stays as it was.
    void failedWriteChangesNothing() {
        Regatta r(6);
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(formation.formMeander(2));
        for (int classNumber : {1, 2})
            r.tables.set(TableId::Klassen, {classNumber}, {{"Gewert_Wf", threeRaces}});
        for (int q = 1; q <= 6; ++q)
            r.tables.set(TableId::Segler, {r.boats[q - 1]}, {{"GesamtRg", 7 - q}});
        const QStringList before = r.tables.snapshot();
        bool ok = false;
        // A SQLite trigger aborts the update of the boat with QualRg 5, so the write fails partway
        // through the boats.
        runSql(r.tables.table(TableId::Segler).path(),
               "CREATE TRIGGER refused BEFORE UPDATE ON Segler WHEN NEW.QualRg = 5 "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
               &ok);
        QVERIFY(ok);
        QVERIFY(!formation.formMeander(2));
        // The failure is reported as the general error text for 651, and the table snapshot
        // matches the one taken before.
        QCOMPARE(r.ui.lastText(), store::generalErrorText(651));
        QCOMPARE(r.tables.snapshot(), before);
    }

    void manualGroupingEndsWhenEveryBoatHasItsGroup() {
        Regatta r(3);
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(formation.formMeander(2));
        // No race is scored yet, so beginning manual grouping clears each PKl and sets GrupArt to
        // 4.
        QVERIFY(formation.beginManual(4, 2, 0));
        // Before the first race the boats lose their groups.
        QCOMPARE(r.column("PKl"), QStringList(3, QString()));
        QCOMPARE(r.regatta("GrupArt"), QStringLiteral("4"));
        r.tables.set(TableId::Segler, {r.boats[0]}, {{"PKl", "1"}});
        r.tables.set(TableId::Segler, {r.boats[2]}, {{"PKl", "2"}});
        // One boat still lacks PKl, so endManual refuses and leaves GrupArt at 4; it succeeds once
        // all three have a group.
        QVERIFY(!formation.endManual());
        QCOMPARE(r.ui.lastText(),
                 QStringLiteral("Bei mindestens einem Boote fehlt noch die Gruppenzuordnung!\r\r"
                                "Bitte stellen Sie sicher, dass alle Boote einer Gruppe "
                                "zugeordnet sind,\rbevor Sie den Schalter \"Ende der Manuellen "
                                "Gruppenbildung\" anklicken."));
        QCOMPARE(r.regatta("GrupArt"), QStringLiteral("4"));
        r.tables.set(TableId::Segler, {r.boats[1]}, {{"PKl", "2"}});
        QVERIFY(formation.endManual());
        QCOMPARE(r.regatta("GrupArt"), QStringLiteral("1"));
    }

    void randomQualificationIsAPermutation() {
        Regatta r(5);
        // Clearing Quali 3 leaves a gap, which checkQualification reports.
        r.tables.set(TableId::Segler, {r.boats[2]}, {{"QualRg", QVariant()}});
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(!formation.checkQualification());
        QVERIFY(r.ui.lastText().startsWith("Der Qualifikations-Rang (\"Quali\"-Spalte) wurde "
                                           "lückenhaft eingetragen!"));
        // Always the last remaining boat, in key order: backwards.
        QVERIFY(formation.fillRandomQualification([](int n) { return n - 1; }));
        QStringList ranks = r.column("QualRg");
        QCOMPARE(ranks, QString("1,2,3,4,5").split(','));
        QVERIFY(formation.checkQualification());
    }

    // The reset clears the groups before the first race; after a race
    // (the marks tell, not the flag) it is refused with the reason, and the
    // boats keep the classes they sailed in.
    void resetOnlyBeforeTheFirstRace_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("firstClass");
        QTest::addColumn<QString>("config");
        // All-zero marks let reset succeed, clear PKl and turn the config "120" into "020". Marks
        // of "1" refuse it and keep class 1 and "120".
        QTest::newRow("before the first race") << QString(15, '0') << true << QString() << "020";
        QTest::newRow("after a race")
            << QStringLiteral("1") << false << QStringLiteral("1") << "120";
    }
    void resetOnlyBeforeTheFirstRace() {
        QFETCH(QString, marks);
        QFETCH(bool, done);
        QFETCH(QString, firstClass);
        QFETCH(QString, config);
        Regatta r(4);
        GroupFormation formation(r.tables.views, r.ui);
        QVERIFY(formation.formMeander(2));
        r.tables.set(TableId::Klassen, {1}, {{"Gewert_Wf", marks}});
        r.ui.clear();
        QCOMPARE(formation.reset(), done);
        QCOMPARE(r.ui.texts().join(' ').contains(
                     "Die Grundstellung ist nur vor dem ersten Start möglich"),
                 !done);
        QCOMPARE(r.field(1, "PKl"), firstClass);
        QCOMPARE(r.regatta("GrupArt") + r.regatta("GrupZahl") + r.regatta("GrupWfn"), config);
    }
};

QTEST_GUILESS_MAIN(TestGroupFormation)
#include "tst_groupformation.moc"
