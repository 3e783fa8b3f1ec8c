/*
 * Drives the command-line final step against a fresh copy of the example regatta and checks what
 * it writes into the group's files. Before each test, init rebuilds the example in the one
 * temporary folder, marks class 1 and copies it as classes 5 and 6, then scores class 1 so its
 * boats have overall ranks to deal out. The tests call "final" and "score" through runCli and read
 * the results back with SQL: the regatta record's plan fields, each ranked boat's class, the
 * classes' race marks and the race results. Refused calls must leave the plan and the boats'
 * classes as they were.
 */
#include "clirun.h"
#include "directsql.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

} // namespace

// The example regatta with class 1 (six races, scored) as the qualification
// and the classes 5 and 6 for the final, all three with "MO-F".
class TestFinalCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the group's main file, set anew by init; the regatta record read by regatta() is in
    // it.
    QString group_;

    // Path of one of the group's other files: "S" gives Beispiel-Regatta.S04 in the temporary
    // folder.
    QString file(const char* letter) const {
        return dir_.filePath(QStringLiteral("Beispiel-Regatta.") + letter + "04");
    }
    // Runs one SQL statement on a group file and fails with the statement itself as the message
    // when runSql reports no success.
    void execute(const QString& file, const QString& sql) {
        bool ok = false;
        runSql(file, sql, &ok);
        QVERIFY2(ok, qPrintable(sql));
    }
    // The three plan fields of the regatta record; a row's columns come back joined with '|', as
    // the expected "1|0|..." strings show, and rows are joined with '/'.
    QString regatta() {
        return queryTexts(group_, "select ResB3, ResB4, ResA20 from Regatta").join(u'/');
    }
    // Each ranked boat as "rank|class", in rank order; boats without an overall rank above 0 are
    // left out.
    QStringList classes() {
        return queryTexts(file("S"), "select GesamtRg, PKl from Segler where GesamtRg > 0 "
                                     "order by GesamtRg");
    }

private Q_SLOTS:
    // Runs before every test, so each one starts from the example as "example" writes it; --yes
    // lets it write over the previous test's files in the same folder.
    void init() {
        QVERIFY(dir_.isValid());
        QCOMPARE(runCli({"example", "--yes", dir_.path()}).exitCode, 0);
        group_ = dir_.filePath("Beispiel-Regatta.r04");
        // Class 1 is marked before it is copied, so both copies carry the same mark; the final
        // refuses a class without it (see the row "a class without the flag").
        execute(file("K"), "update Klassen set ReserveB = 1 where KlNr = 1");
        // Two copies of class 1, renumbered.
        for (const auto& [number, name] : {std::pair{5, "Finale"}, {6, "Flottenfinale"}}) {
            // Copies every column of class 1; the update then finds the copy as the row with the
            // highest rowid, gives it its number and name and clears all fifteen race marks.
            execute(file("K"), "insert into Klassen select * from Klassen where KlNr = 1");
            execute(file("K"), QStringLiteral("update Klassen set KlNr = %1, KlName = '%2', "
                                              "Gewert_Wf = '000000000000000' where rowid = "
                                              "(select max(rowid) from Klassen)")
                                   .arg(number)
                                   .arg(QLatin1String(name)));
        }
        // Scores every race of class 1 so each boat has the overall rank (GesamtRg) the final
        // deals the boats out by.
        QCOMPARE(runCli({"score", group_, "--class", "1", "--races", "all"}).exitCode, 0);
    }

    void planningDealsTheBoatsOut() {
        // Final in race 7 for the best 10 boats with factor 2; the rest go to fleet class 6.
        const Result result = runCli({"final", group_, "--race", "7", "--boats", "10", "--factor",
                                      "2", "--final-class", "5", "--fleet", "6"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.contains(QStringLiteral("WICHTIG!")));
        QVERIFY(result.out.startsWith(QStringLiteral("Finale geplant:\tja\n")));
        // The first two fields and the twenty digits of the plan; the undone state below shows
        // which ones the plan set.
        QCOMPARE(regatta(), QStringLiteral("1|0|10731010506000000000"));
        const QStringList boats = classes();
        // All 25 ranked boats are dealt: ranks 1 to 10 go to class 5, ranks 11 to 25 to class 6.
        QCOMPARE(boats.size(), 25);
        for (int i = 0; i < boats.size(); ++i)
            QCOMPARE(boats[i], QStringLiteral("%1|%2").arg(i + 1).arg(i < 10 ? 5 : 6));
        // Both classes take over the six scored qualifying races with mark 2; race 7 and later
        // stay 0.
        QCOMPARE(queryTexts(file("K"), "select Gewert_Wf from Klassen where KlNr in (5, 6)"),
                 (QStringList{"222222000000000", "222222000000000"}));

        // Undone: the boats go back into the qualification class.
        const Result undone = runCli({"final", group_, "--undo"});
        QCOMPARE(undone.exitCode, 0);
        QVERIFY(undone.err.contains(QStringLiteral("Die nächste Wettfahrt ist als Finale")));
        // Undo resets the first field and the twenty digits, and every ranked boat is back in
        // class 1.
        QCOMPARE(regatta(), QStringLiteral("0|0|10031010000000000000"));
        for (const QString& boat : classes())
            QVERIFY2(boat.endsWith(QStringLiteral("|1")), qPrintable(boat));
    }

    // Rows with exit 1 pass the option parsing and are refused by the checks on the group; rows
    // with exit 2 are wrong option sets.
    void refusedStepsChangeNothing_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("a class without the flag")
            << QStringList{"--race", "7", "--final-class", "2", "--fleet", "6"} << 1
            << "Die Klassennummer 2 wurde nicht als MO_F-Klasse gekenzeichnet!";
        QTest::newRow("no fleet class") << QStringList{"--race", "7", "--final-class", "5"} << 1
                                        << "Für das Flottenfinale muß eine Primärklassen-Nr.";
        QTest::newRow("a class above 15")
            << QStringList{"--race", "7", "--final-class", "16", "--fleet", "6"} << 1
            << "Ungültige Klassennummer!";
        QTest::newRow("fleet final before the final is scored")
            << QStringList{"--fleet-not-held"} << 1 << "wenn die Finalwettfahrt gewertet wurde";
        QTest::newRow("factor 3") << QStringList{"--factor", "3"} << 2
                                  << "Der Multiplikator ist 1, 1,5 oder 2.";
        QTest::newRow("race 16") << QStringList{"--race", "16"} << 2
                                 << "Die Wettfahrt-Nr. muss 1 bis 15 sein.";
        QTest::newRow("two steps")
            << QStringList{"--undo", "--race", "7"} << 2 << "Bitte nur einen Schritt angeben";
        QTest::newRow("ties of another kind")
            << QStringList{"--ties", "medal"} << 2 << "Nach --ties folgt";
        QTest::newRow("no fleet and fleet classes")
            << QStringList{"--fleet", "none", "--fleet", "6"} << 2 << "nicht beides";
        QTest::newRow("fleet secondary with one group")
            << QStringList{"--fleet", "6", "--fleet-secondary", "7"} << 2
            << "--fleet-secondary gilt nur";
    }
    void refusedStepsChangeNothing() {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Snapshots taken after init's scoring; a refused step must leave both exactly as they
        // are.
        const QString before = regatta();
        const QStringList boats = classes();
        const Result result = runCli(QStringList{"final", group_} + options);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(regatta(), before);
        QCOMPARE(classes(), boats);
    }

    // After the take-over the final's classes hold the qualifying races
    // fixed: scoring them from the command line never scores those races
    // again among the final's boats; --unfix takes one out, asked, and
    // only with --yes.
    void scoringKeepsTheQualifyingRacesFixed_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("finalMarks");
        QTest::addColumn<QString>("fleetMarks");
        QTest::addColumn<QString>("message");
        // Marks of classes 5 and 6 right after the take-over: qualifying races 1 to 6 marked 2.
        const QString planned = QStringLiteral("222222000000000");
        // In the class that is scored, race 7 gets mark 3 in class 5 and 4 in fleet class 6; the
        // other class keeps the planned marks.
        QTest::newRow("races 1-7, fixed 1-6")
            << QStringList{"--class", "5", "--races", "1,2,3,4,5,6,7", "--fixed", "1,2,3,4,5,6"}
            << 0 << "222222300000000" << planned << "";
        QTest::newRow("all races") << QStringList{"--class", "5", "--races", "all"} << 0
                                   << "222222300000000" << planned << "";
        QTest::newRow("the final race alone") << QStringList{"--class", "5", "--races", "7"} << 0
                                              << "222222300000000" << planned << "";
        QTest::newRow("fleet, all races")
            << QStringList{"--class", "6", "--races", "all"} << 0 << planned << "222222400000000"
            << "";
        // Refused rows leave both classes' marks as planned.
        QTest::newRow("fleet, the final race fixed")
            << QStringList{"--class", "6", "--fixed", "7"} << 1 << planned << planned
            << "Im Finale und im Flottenfinale werden nur die Qualifikationswettfahrten fixiert";
        QTest::newRow("unfix without --yes")
            << QStringList{"--class", "5", "--unfix", "3", "--races", "3,7"} << 1 << planned
            << planned << "Die Wettfahrt 3 bleibt fixiert";
        QTest::newRow("unfix a race that is not fixed")
            << QStringList{"--class", "5", "--unfix", "7"} << 1 << planned << planned
            << "Die Wettfahrt 7 ist in der Klasse 5 nicht fixiert.";
        // Only with --yes does race 3 leave its fixing: its mark drops from 2 to 1, and the
        // warning is still written.
        QTest::newRow("unfix with --yes")
            << QStringList{"--class", "5", "--unfix", "3", "--races", "3,7", "--yes"} << 0
            << "221222300000000" << planned
            << "Vorsicht! Die Ergebnisse der Wettfahrt 3 wurden aus der Qualifikation";
    }
    void scoringKeepsTheQualifyingRacesFixed() {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, finalMarks);
        QFETCH(QString, fleetMarks);
        QFETCH(QString, message);
        // Plans the final without --boats or --factor; every row depends on this succeeding.
        QCOMPARE(
            runCli({"final", group_, "--race", "7", "--final-class", "5", "--fleet", "6"}).exitCode,
            0);
        // The final race sailed by both: places in the order of the ranks.
        QMap<QString, int> places;
        // Writes one race 7 result per boat of classes 5 and 6, walking the boats in overall rank
        // order; places counts per class, so the best boat of class 5 and the best of class 6 each
        // get place 1, the next of each place 2, and so on.
        for (const QList<QVariant>& boat :
             runSql(file("S"), "SELECT SSNr, Nat, SNr, PKl FROM Segler WHERE PKl IN ('5', '6') "
                               "ORDER BY GesamtRg"))
            execute(file("E"),
                    QStringLiteral("INSERT INTO Ergeb (SSNr, Wfx, Wf, Nat, SNr, GesegRang, PKlGr) "
                                   "VALUES ('%1', 7, 7, '%2', '%3', '%4', '%5')")
                        .arg(boat[0].toString(), boat[1].toString(), boat[2].toString())
                        .arg(++places[boat[3].toString()])
                        .arg(boat[3].toString()));
        // Points of qualifying races 1 to 6 for every boat, read before and after the scoring to
        // show they stay fixed.
        const QString qualifying = QStringLiteral("SELECT SSNr, Wf, WfPkt FROM Ergeb WHERE Wf <= 6 "
                                                  "ORDER BY SSNr, Wf");
        const QStringList before = queryTexts(file("E"), qualifying);
        const Result result = runCli(QStringList{"score", group_} + options);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(queryTexts(file("K"), "select Gewert_Wf from Klassen where KlNr in (5, 6) "
                                       "order by KlNr"),
                 (QStringList{finalMarks, fleetMarks}));
        // Only the race taken out of its fixing was scored anew.
        if (!finalMarks.startsWith(QStringLiteral("221")))
            QCOMPARE(queryTexts(file("E"), qualifying), before);
    }

    // The championship's rules go with the plan: no fleet final leaves the
    // boats outside the final in the qualification class, and both rules
    // are kept in the regatta record beside the twenty digits.
    void championshipRulesArePlanned() {
        const Result result = runCli({"final", group_, "--race", "7", "--final-class", "5",
                                      "--fleet", "none", "--ties", "final-race"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.contains(QStringLiteral("Kein Flottenfinale:\tja\n")));
        QVERIFY(result.out.contains(QStringLiteral("Gleichstand zuerst nach der "
                                                   "Finalwettfahrt:\tja\n")));
        // ResA5 holds the two rules as two digits, here both 1.
        QCOMPARE(queryTexts(group_, "select ResA5, ResA20 from Regatta"),
                 QStringList{"11|10731010500000000000"});
        const QStringList boats = classes();
        // Without a fleet final, ranks 11 and below stay in qualification class 1.
        for (int i = 0; i < boats.size(); ++i)
            QCOMPARE(boats[i], QStringLiteral("%1|%2").arg(i + 1).arg(i < 10 ? 5 : 1));
        // Ties alone, while the final is not scored: the rest stays.
        QCOMPARE(runCli({"final", group_, "--ties", "rules"}).exitCode, 0);
        // Switching ties to "rules" turns "11" into "01": the first digit is the tie rule, and the
        // second, kept, is the fleet-final rule.
        QCOMPARE(queryTexts(group_, "select ResA5 from Regatta"), QStringList{"01"});
        QCOMPARE(runCli({"final", group_, "--undo"}).exitCode, 0);
        // Undo clears ResA5 to null, read as empty through ifnull.
        QCOMPARE(queryTexts(group_, "select ifnull(ResA5, '') from Regatta"), QStringList{""});
    }

    // With no step the command only reports: race 0, as init planned no final, then the table of
    // boats.
    void withoutAStepItShows() {
        const Result result = runCli({"final", group_});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QVERIFY(result.out.contains(QStringLiteral("Wettfahrt-Nr. für das Finale:\t0\n")));
        QVERIFY(result.out.contains(
            QStringLiteral("Land\tSegel-Nr\tSt´mann-Name\tVorname\tClub\tRang\tP\tS1\n")));
    }
};

QTEST_GUILESS_MAIN(TestFinalCommand)
#include "tst_finalcommand.moc"
