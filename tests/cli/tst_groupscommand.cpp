/*
 * Tests the command-line "groups" step, which deals the boats of a group regatta into primary
 * classes and groups, and how it works with scoring and the final. Each test builds its own Groups
 * fixture: a temporary copy of the example cut down to classes 1, 2 and 9 and ten boats with
 * qualification ranks 1 to 10. Tests call runCli, then read the boats' classes, the regatta's four
 * grouping fields, race marks and points back through SQL. Refused calls are checked by exit code,
 * 2 for a wrong call and 1 for a refusal by the regatta's state, and by the boat file's bytes
 * staying the same.
 */
#include "clirun.h"
#include "directsql.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// Runs one SQL statement on a group file and fails with the statement as the message when runSql
// reports no success.
void execute(const QString& file, const QString& sql) {
    bool ok = false;
    runSql(file, sql, &ok);
    QVERIFY2(ok, qPrintable(sql));
}

// The example regatta made a group regatta: classes 1 and 2 (primary,
// "Gr-W") and 9 (secondary, "Gr-W"), ten boats with "Quali" 1 to 10 in
// the order of their sail numbers, no race scored.
struct Groups {
    QTemporaryDir dir;
    // dir is declared first, so it is constructed before this path is taken from it.
    QString regatta = dir.filePath("Beispiel-Regatta.r04");
    QString file(const char* letter) const {
        return dir.filePath(QStringLiteral("Beispiel-Regatta.") + letter + "04");
    }
    Groups() {
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        execute(file("K"), "DELETE FROM Klassen WHERE KlNr IN (3, 4)");
        execute(file("K"), "UPDATE Klassen SET GR_Wert = 1, Gewert_Wf = '000000000000000'");
        // The copy of class 1 is the row with the highest rowid; the update makes it class 9 of
        // kind 'S'.
        execute(file("K"), "INSERT INTO Klassen SELECT * FROM Klassen WHERE KlNr = 1");
        execute(file("K"), "UPDATE Klassen SET KlNr = 9, Kl_Art = 'S' WHERE rowid = "
                           "(SELECT max(rowid) FROM Klassen)");
        // Keeps the ten class-1 boats with the lowest SSNr and deletes every other boat.
        execute(file("S"), "DELETE FROM Segler WHERE SSNr NOT IN (SELECT SSNr FROM Segler "
                           "WHERE PKl = '1' ORDER BY SSNr LIMIT 10)");
        // Clears both secondary classes and the overall rank; QualRg counts the boats with an SSNr
        // up to one's own, so the lowest SSNr gets 1 and the highest 10.
        execute(file("S"), "UPDATE Segler SET SK1 = NULL, SK2 = NULL, GesamtRg = NULL, "
                           "QualRg = (SELECT count(*) FROM Segler s WHERE s.SSNr <= Segler.SSNr)");
    }
    // One field of every boat in QualRg order, null read as empty, so index 0 is the boat with
    // Quali 1.
    QStringList column(const char* field) {
        return queryTexts(file("S"), QStringLiteral("SELECT ifnull(%1, '') FROM Segler ORDER BY "
                                                    "QualRg")
                                         .arg(QLatin1String(field)));
    }
    // GrupArt, GrupZahl, GrupPaare and GrupWfn of the first regatta row, joined with '|'.
    QString config() {
        return queryTexts(regatta, "SELECT GrupArt, GrupZahl, GrupPaare, GrupWfn FROM Regatta")
            .value(0);
    }
    // Two meander groups that have sailed races 1 to 3 (class 2 scored by
    // places like class 1); the overall class 9 never scored. No discards:
    // the stored points of a race stay as they are, brackets and all.
    void sailThreeRaces() {
        execute(file("K"), "UPDATE Klassen SET Wert_Art = 'K', W_Art = 'Klassen-Wertung', "
                           "Erg_Art = 'R', E_Art = 'Rangplatz' WHERE KlNr = 2");
        execute(file("K"), "UPDATE Klassen SET Anz_Strei = 0");
        // Class 9 is never scored here; classes 1 and 2 each score races 1 to 3.
        QCOMPARE(runCli({"groups", regatta, "--first", "meander", "--groups", "2"}).exitCode, 0);
        for (const char* group : {"1", "2"})
            QCOMPARE(runCli({"score", regatta, "--class", group, "--races", "1,2,3"}).exitCode, 0);
    }
    // Points of races 1 to 3 per boat, a snapshot compared after later steps.
    QStringList points() {
        return queryTexts(file("E"), "SELECT SSNr, Wf, WfPkt FROM Ergeb WHERE Wf <= 3 ORDER BY "
                                     "SSNr, Wf");
    }
    // The fifteen race marks of one class, one digit per race.
    QString marks(int classNumber) {
        return queryTexts(
                   file("K"),
                   QStringLiteral("SELECT Gewert_Wf FROM Klassen WHERE KlNr = %1").arg(classNumber))
            .value(0);
    }
};

} // namespace

class TestGroupsCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstMeander() {
        Groups g;
        const Result result = runCli({"groups", g.regatta, "--first", "meander", "--groups", "2"});
        QCOMPARE(result.exitCode, 0);
        // Meander by Quali: 1 to class 1, 2 and 3 to class 2, 4 and 5 to class 1, 6 and 7 to class
        // 2, 8 and 9 to class 1, 10 to class 2.
        QCOMPARE(g.column("PKl"), QString("1,2,2,1,1,2,2,1,1,2").split(','));
        QCOMPARE(g.column("SK1"), QStringList(10, "9"));
        QCOMPARE(g.config(), QStringLiteral("1|2|0|0"));
        const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("Segel-Nr\tQuali\tRang\tGruppe\tP-Kl\tS-Kl"));
        // A header and one line per boat.
        QCOMPARE(lines.size(), 11);
        // Boat with Quali 1: rank and group empty before any race, P-Kl 1, S-Kl 9.
        QVERIFY(lines[1].endsWith(QStringLiteral("\t1\t\t\t1\t9")));
        // The information on the classes goes to standard error.
        QVERIFY(result.err.startsWith("Hinweis: Info über die Verwendung von Klassen:"));
    }

    void firstFixedGroups() {
        Groups g;
        QCOMPARE(runCli({"groups", g.regatta, "--first", "fixed", "--pairing", "2"}).exitCode, 0);
        // Four letters snaking over the Quali order, B,G,R,Y then Y,R,G,B; with pairing 2, B and R
        // boats go to class 2 and G and Y boats to class 1.
        QCOMPARE(g.column("Gruppe"), QString("B,G,R,Y,Y,R,G,B,B,G").split(','));
        QCOMPARE(g.column("PKl"), QString("2,1,2,1,1,2,1,2,2,1").split(','));
        QCOMPARE(g.config(), QStringLiteral("2|4|2|0"));
    }

    // Each row is refused by the option parsing with exit 2: one or five groups, no group count,
    // pairing 4, an unknown kind, 1 or 201 gold boats, class 16, no silver class, two steps at
    // once, an unknown option, and --new-letters without a regrouping.
    void refusedCalls_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("one group") << QStringList{"--first", "meander", "--groups", "1"};
        QTest::newRow("five groups") << QStringList{"--first", "meander", "--groups", "5"};
        QTest::newRow("no groups") << QStringList{"--first", "meander"};
        QTest::newRow("pairing 4") << QStringList{"--first", "fixed", "--pairing", "4"};
        QTest::newRow("another kind") << QStringList{"--first", "random"};
        QTest::newRow("one gold boat")
            << QStringList{"--gold", "1", "--silver", "2", "--boats", "1"};
        QTest::newRow("201 gold boats")
            << QStringList{"--gold", "1", "--silver", "2", "--boats", "201"};
        QTest::newRow("class 16") << QStringList{"--gold", "16", "--silver", "2", "--boats", "8"};
        QTest::newRow("silver missing") << QStringList{"--gold", "1", "--boats", "8"};
        QTest::newRow("two steps") << QStringList{"--reset", "--random-quali"};
        QTest::newRow("unknown option") << QStringList{"--manual"};
        QTest::newRow("letters without regrouping") << QStringList{"--reset", "--new-letters"};
    }
    void refusedCalls() {
        QFETCH(QStringList, options);
        Groups g;
        // Byte snapshot of the boat file; a refused call must not touch it.
        const QByteArray before = readBytes(g.file("S"));
        const Result result = runCli(QStringList{"groups", g.regatta} + options);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.err.startsWith("Fehler: "));
        QCOMPARE(readBytes(g.file("S")), before);
    }

    // These options parse, but the checks on the regatta refuse them with exit 1: three groups
    // need three primary classes, and a regrouping needs scored races.
    void wizardChecksRefuse_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("three groups, two classes")
            << QStringList{"--first", "meander", "--groups", "3"}
            << "Sie haben  3  Gruppen geplant, es ist/sind aber nur  2  Primärklasse(n) definiert!";
        QTest::newRow("regrouping before a race")
            << QStringList{"--regroup"}
            << "In der Gruppenwertung wurden bisher noch keine Wettfahrten gesegelt und gewertet!";
    }
    void wizardChecksRefuse() {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        Groups g;
        const QByteArray before = readBytes(g.file("S"));
        const Result result = runCli(QStringList{"groups", g.regatta} + options);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(readBytes(g.file("S")), before);
    }

    // The groups are formed anew from the overall result although the
    // overall class was never scored: it is scored over the groups' races
    // first, so every boat has its own overall rank. A later score of a
    // group class keeps the races of the earlier grouping fixed.
    void regroupingSeedsFromTheOverallResult() {
        Groups g;
        g.sailThreeRaces();
        const QStringList sailed = g.points();
        const Result result = runCli({"groups", g.regatta, "--regroup"});
        QCOMPARE(result.exitCode, 0);
        // Ten distinct overall ranks above 0: each of the ten boats has a rank of its own.
        QCOMPARE(queryTexts(g.file("S"), "SELECT count(DISTINCT GesamtRg) FROM Segler "
                                         "WHERE GesamtRg > 0"),
                 QStringList{"10"});
        // The regrouping scored class 9 over races 1 to 3, giving it the same marks class 1 has.
        QCOMPARE(g.marks(9), QStringLiteral("222000000000000"));
        QCOMPARE(g.marks(1), QStringLiteral("222000000000000"));
        // Race 4 is the first race of the new grouping; races 1 to 3 stay fixed, so no "Vorsicht!"
        // warning appears and only race 4 gets mark 1.
        const Result scored = runCli({"score", g.regatta, "--class", "1", "--races", "1,2,3,4"});
        QCOMPARE(scored.exitCode, 0);
        QVERIFY2(!scored.err.contains("Vorsicht!"), qPrintable(scored.err));
        QCOMPARE(g.marks(1), QStringLiteral("222100000000000"));
        QCOMPARE(g.points(), sailed);
    }

    // A final deals out the boats of one class: after a qualification in
    // groups it is refused with the reason (gold and silver groups first).
    void finalAfterGroupsIsRefused() {
        Groups g;
        g.sailThreeRaces();
        // Gives classes 1 and 2 the mark the final checks, so the refusal comes from the grouping
        // and not from an unmarked class.
        execute(g.file("K"), "UPDATE Klassen SET ReserveB = 1 WHERE KlNr IN (1, 2)");
        const QByteArray before = readBytes(g.file("S"));
        const Result result =
            runCli({"final", g.regatta, "--race", "4", "--final-class", "1", "--fleet", "2"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("wurde in Gruppen gesegelt (Gruppenwertung)!"),
                 qPrintable(result.err));
        QVERIFY(result.err.contains("Gruppenbildung für Final-Wettfahrten"));
        QCOMPARE(readBytes(g.file("S")), before);
    }

    // Once races are sailed in the grouping a reset is refused with the
    // reason, and the regrouping goes on from there.
    void resetAfterRacesIsRefused() {
        Groups g;
        g.sailThreeRaces();
        const QString config = g.config();
        const Result reset = runCli({"groups", g.regatta, "--reset"});
        QCOMPARE(reset.exitCode, 1);
        QVERIFY2(reset.err.contains("Die Grundstellung ist nur vor dem ersten Start möglich"),
                 qPrintable(reset.err));
        // The refused reset leaves the grouping fields, and a regrouping still succeeds
        // afterwards.
        QCOMPARE(g.config(), config);
        QCOMPARE(runCli({"groups", g.regatta, "--regroup"}).exitCode, 0);
    }

    // A file whose grouping was reset after races (as earlier versions
    // did) says why no regrouping can follow.
    void regroupAfterAnOldResetSaysWhy() {
        Groups g;
        g.sailThreeRaces();
        // Clears the grouping kind and GrupWfn after races, as such a reset left them.
        execute(g.regatta, "UPDATE Regatta SET GrupArt = 0, GrupWfn = 0");
        // Regrouping and the gold and silver split are both refused with the same reason.
        for (const QStringList& step :
             {QStringList{"--regroup"},
              QStringList{"--gold", "1", "--silver", "2", "--boats", "4"}}) {
            const Result result = runCli(QStringList{"groups", g.regatta} + step);
            QCOMPARE(result.exitCode, 1);
            QVERIFY2(result.err.contains("Ihre Art ist nicht mehr bekannt"),
                     qPrintable(result.err));
        }
    }

    void randomQualiWithASeed() {
        Groups g;
        // Seed 7 makes the random qualification order repeatable.
        QCOMPARE(runCli({"groups", g.regatta, "--random-quali", "--seed", "7"}).exitCode, 0);
        const QStringList first =
            queryTexts(g.file("S"), "SELECT QualRg FROM Segler ORDER BY SSNr");
        QStringList sorted = first;
        // Sorted as numbers; as text "10" would sort before "2".
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(sorted, QString("1,2,3,4,5,6,7,8,9,10").split(','));
        // The same seed, run again, gives each boat the same QualRg as the first run.
        QCOMPARE(runCli({"groups", g.regatta, "--random-quali", "--seed", "7"}).exitCode, 0);
        QCOMPARE(queryTexts(g.file("S"), "SELECT QualRg FROM Segler ORDER BY SSNr"), first);
    }

    void dryRunAndReset() {
        Groups g;
        const QByteArray before = readBytes(g.file("S"));
        // --dry-run prints the meander, a line ending in P-Kl 2 and S-Kl 9 among it, but writes
        // nothing.
        const Result dry =
            runCli({"groups", g.regatta, "--first", "meander", "--groups", "2", "--dry-run"});
        QCOMPARE(dry.exitCode, 0);
        QVERIFY(dry.out.contains("\t2\t9\n"));
        QCOMPARE(readBytes(g.file("S")), before);
        QCOMPARE(runCli({"groups", g.regatta, "--first", "meander", "--groups", "2"}).exitCode, 0);
        QCOMPARE(runCli({"groups", g.regatta, "--reset"}).exitCode, 0);
        // Reset clears every boat's primary class (null, read as empty) and the grouping kind,
        // while the group count 2 stays.
        QCOMPARE(g.column("PKl"), QStringList(10, QString()));
        QCOMPARE(g.config(), QStringLiteral("0|2|0|0"));
    }
};

QTEST_GUILESS_MAIN(TestGroupsCommand)
#include "tst_groupscommand.moc"
