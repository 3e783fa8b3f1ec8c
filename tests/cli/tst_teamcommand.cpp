/*
 * Checks the team scoring of class 4 of the example through the "team" command and through list
 * type 240 of the "list" command. initTestCase turns class 4 into a team class once. It stores
 * each boat's team in Tage and gives each boat a race-1 redress worth its total in tenBoats, so
 * every expected sum, mean and rank follows from that table. The tests share these files, so
 * bestBoatsAreAClassOption clears its stored option before it ends. Output is read as text rows
 * through rows(), as JSON, or as PDF text from pdftotext.
 */
#include "clirun.h"
#include "directsql.h"
#include "testfiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// Records a failure naming the statement when runSql reports an error.
void execute(const QString& file, const QString& sql) {
    bool ok = false;
    runSql(file, sql, &ok);
    QVERIFY2(ok, qPrintable(sql));
}

// Maps every plain file in the folder to its bytes; two equal maps show that a run wrote nothing
// there.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = readBytes(QDir(folder).filePath(name));
    return files;
}

QString pdfText(const QString& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    // A missing pdftotext stops the whole run with qFatal instead of skipping a test.
    if (pdftotext.isEmpty())
        qFatal("pdftotext (poppler-utils) is installed by install-deps");
    QProcess process;
    // -layout keeps a row's columns on one line, which the patterns in teamListAsPdf rely on; "-"
    // sends the text to stdout.
    process.start(pdftotext, {"-layout", pdf, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The ten boats of class 4 of the example in the order of their sail
// numbers, with their team and the total they get from a redress in race
// 1, the only race scored.
struct Boat {
    const char* sail;
    const char* team;
    const char* total;
};
// Boat 5164 has team 9; the expected outputs show it with "-" and sum only teams 1 to 3.
const Boat tenBoats[] = {{"5101", "1", "4,0"},  {"5108", "2", "6,0"},  {"5115", "1", "7,0"},
                         {"5122", "3", "9,0"},  {"5129", "2", "10,0"}, {"5136", "3", "12,0"},
                         {"5143", "1", "15,0"}, {"5150", "2", "16,0"}, {"5157", "3", "20,0"},
                         {"5164", "9", "22,0"}};

// The words of the lines of the text output that start with a number.
QStringList rows(const QString& out) {
    QStringList rows;
    for (const QString& line : out.split('\n')) {
        QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
        // The country of a boat line is left out: the example's boats sail
        // for several.
        static const QRegularExpression country("^[A-Z]{3}$");
        // Only a boat line has five words with a three-capital code second, e.g. "1 GER 5101 1
        // 4,0" gives 1|5101|1|4,0. A team row such as "1 3 11,0 5,5 1" also has five words, but
        // its second word is a number, so it stays whole.
        if (words.size() == 5 && country.match(words[1]).hasMatch())
            words.removeAt(1);
        // Headings, the legend and blank lines fail toInt and are dropped.
        if (!words.isEmpty() && words.first().toInt() > 0)
            rows << words.join('|');
    }
    return rows;
}

} // namespace

class TestTeamCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString regatta_;
    QString file(const QString& letter) const {
        // For "K" this gives Beispiel-Regatta.K04 in dir_, where initTestCase puts the example.
        return dir_.filePath(QStringLiteral("Beispiel-Regatta.") + letter + QStringLiteral("04"));
    }

private Q_SLOTS:
    // Class 4 of the example becomes a team class whose boats have the
    // totals of the table, race 1 alone scored.
    void initTestCase() {
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = file("r");
        // ReserveS = 1 is the flag noTeamAssigned sets alone to make class 4 a team class.
        execute(file("K"),
                "UPDATE Klassen SET ReserveS = 1, Gewert_Wf = '100000000000000' WHERE KlNr = 4");
        for (const Boat& boat : tenBoats) {
            execute(file("S"), QStringLiteral("UPDATE Segler SET Tage = '%1' WHERE SNr = '%2'")
                                   .arg(boat.team, boat.sail));
            // Race 1 gets an RDG with the table's total as redress points, which the outputs below
            // show as each boat's total.
            execute(file("E"), QStringLiteral("UPDATE Ergeb SET DNF = 'RDG', WiedgutPkt = '%1' "
                                              "WHERE SNr = '%2' AND Wf = 1")
                                   .arg(boat.total, boat.sail));
        }
    }

    void help() {
        QVERIFY(runCli({"--help"}).out.contains("team DATEI.r04 --class N [OPTIONEN]"));
        const Result help = runCli({"team", "--help"});
        QCOMPARE(help.exitCode, 0);
        for (const char* option : {"--class N", "--discards D", "--json"})
            QVERIFY2(help.out.contains(option), option);
        QVERIFY(runCli({"list", "--help"}).out.contains("--team-discards D"));
    }

    // The boats in rank order with their team and total, a team discard in
    // parentheses; then each team's boats, sum, mean and rank.
    void tenBoatsWithOneTeamDiscard() {
        // Taken before the run, so the comparison at the end shows that scoring changed no file.
        const QMap<QString, QByteArray> before = contents(dir_.path());
        const Result result = runCli({"team", regatta_, "--class", "4", "--discards", "1"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.startsWith("Klasse 4: 470er, Team-Streicher: 1\n"));
        // Each team's worst boat is its one discard: 15,0, 16,0 and 20,0. Team 1 sums 4+7 = 11,0
        // with mean 5,5, team 2 sums 6+10 = 16,0 with mean 8,0, and team 3 sums 9+12 = 21,0 with
        // mean 10,5. The boat count stays 3, and rank follows the sums.
        QCOMPARE(rows(result.out),
                 (QStringList{"1|5101|1|4,0", "2|5108|2|6,0", "3|5115|1|7,0", "4|5122|3|9,0",
                              "5|5129|2|10,0", "6|5136|3|12,0", "7|5143|1|(15,0)",
                              "8|5150|2|(16,0)", "9|5157|3|(20,0)", "10|5164|-|22,0",
                              "1|3|11,0|5,5|1", "2|3|16,0|8,0|2", "3|3|21,0|10,5|3"}));
        QVERIFY(result.out.endsWith("() = Team-Streicher\n"));
        // Scored in list mode: nothing written.
        QCOMPARE(contents(dir_.path()), before);
    }

    // The best two boats of each team count, kept with the class; --best 0
    // returns to the mean.
    void bestBoatsAreAClassOption() {
        const Result result = runCli({"team", regatta_, "--class", "4", "--best", "2"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.startsWith("Klasse 4: 470er, beste Boote je Team: 2\n"),
                 qPrintable(result.out));
        // mid(10) skips the ten boat rows. The team rows now hold team, boats, sum and rank, with
        // no mean.
        QCOMPARE(rows(result.out).mid(10), (QStringList{"1|3|11,0|1", "2|3|16,0|2", "3|3|21,0|3"}));
        // The option is stored in ReserveF of class 4, so the next call without --best still uses
        // it.
        QCOMPARE(queryTexts(file("K"), "SELECT ReserveF FROM Klassen WHERE KlNr = 4"),
                 QStringList{"2"});
        QVERIFY(runCli({"team", regatta_, "--class", "4"})
                    .out.startsWith("Klasse 4: 470er, beste Boote je Team: 2\n"));
        // --best 0 empties ReserveF again, so the later tests score by the mean.
        QCOMPARE(runCli({"team", regatta_, "--class", "4", "--best", "0"}).exitCode, 0);
        QCOMPARE(queryTexts(file("K"), "SELECT ifnull(ReserveF, '') FROM Klassen WHERE KlNr = 4"),
                 QStringList{""});
    }

    void json() {
        const Result result =
            runCli({"team", regatta_, "--class", "4", "--discards", "1", "--json"});
        QCOMPARE(result.exitCode, 0);
        // Output that cannot be parsed gives an empty object, so the checks below fail instead of
        // crashing.
        const QJsonObject root = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(root["class"].toInt(), 4);
        QCOMPARE(root["discards"].toInt(), 1);
        const QJsonArray teams = root["teams"].toArray();
        QCOMPARE(teams.size(), 3);
        // The comparison requires exactly these five keys; team 3 has 9+12 = 21 and mean 10.5.
        QCOMPARE(
            teams[2].toObject(),
            (QJsonObject{{"team", 3}, {"boats", 3}, {"sum", 21.0}, {"mean", 10.5}, {"rank", 3}}));
        const QJsonArray boats = root["boats"].toArray();
        QCOMPARE(boats.size(), 10);
        // Boats follow rank order as in the text, so index 6 is 5143, whose total is team 1's
        // discard.
        QCOMPARE(
            boats[6].toObject(),
            (QJsonObject{{"sail", "5143"}, {"team", 1}, {"total", 15.0}, {"discarded", true}}));
        QCOMPARE(boats[9].toObject(), (QJsonObject{{"sail", "5164"},
                                                   {"team", QJsonValue::Null},
                                                   {"total", 22.0},
                                                   {"discarded", false}}));
    }

    void wrongCalls_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("discards 4") << QStringList{"a.r04", "--class", "4", "--discards", "4"}
                                    << "Die Team-Streicher müssen 0 bis 3 sein.";
        QTest::newRow("discards -1") << QStringList{"a.r04", "--class", "4", "--discards", "-1"}
                                     << "Die Team-Streicher müssen 0 bis 3 sein.";
        // A missing value gets the same range message as 4 and -1.
        QTest::newRow("discards missing") << QStringList{"a.r04", "--class", "4", "--discards"}
                                          << "Die Team-Streicher müssen 0 bis 3 sein.";
        QTest::newRow("no class") << QStringList{"a.r04"} << "Die Klasse fehlt: --class N.";
        QTest::newRow("unknown option")
            << QStringList{"a.r04", "--class", "4", "--pdf", "x"} << "Unbekannte Option \"--pdf\".";
        QTest::newRow("not a group") << QStringList{"a.txt", "--class", "4"}
                                     << "\"a.txt\" ist kein Name einer Regatta-Datei (*.r04).";
    }
    void wrongCalls() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Result result = runCli(QStringList{"team"} + arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.startsWith("Fehler: " + error + "\n"), qPrintable(result.err));
    }
    void listTeamDiscardsOutOfRange() {
        // list checks --team-discards against the same range of 0 to 3.
        const Result list = runCli({"list", "a.r04", "--type", "240", "--class", "4",
                                    "--team-discards", "5", "--pdf", "x.pdf"});
        QCOMPARE(list.exitCode, 2);
        QVERIFY(list.err.startsWith("Fehler: Die Team-Streicher müssen 0 bis 3 sein.\n"));
    }

    // The tab's refusals and the pre-check: exit status 1 with their message.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("several classes")
            << QStringList{"--class", "M"}
            << "Fehler: Zum Druck der Ergebnisliste für \"Teamwertung\" geben Sie bitte die "
               "Klassennummer ein!\n\"M\" für \"Mehrere Klassen ist hier nicht zulässig!.\n";
        QTest::newRow("not a team class")
            << QStringList{"--class", "1"}
            << "Fehler: Diese Klasse ist nicht als \"Teamwertung\" gekennzeichnet!\nBitte setzen "
               "Sie dieses Kennzeichen in der Funktion \"Klassen\".\n";
        // Each team of class 4 has three boats, so three discards would leave none.
        QTest::newRow("three discards, teams of three")
            << QStringList{"--class", "4", "--discards", "3"}
            << "Fehler: Bei mindestens einem Team ist die Zahl der Boote des Teams\ngleich oder "
               "kleiner als die Team-Streicher!\nBitte reduzieren Sie die Anzahl der "
               "Streicher.\n";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // Besides the exact stderr, stdout must stay empty: the refusal comes before any output.
        const Result result = runCli(QStringList{"team", regatta_} + arguments);
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, error);
        QCOMPARE(result.out, QString());
    }

    // The team list as a PDF file: the boats' totals in their teams'
    // columns and the three rows of the team table.
    void teamListAsPdf() {
        const QString pdf = dir_.filePath("Erg_470er.pdf");
        const Result result = runCli({"list", regatta_, "--type", "240", "--class", "4",
                                      "--team-discards", "1", "--pdf", pdf});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(QRegularExpression("Team-Ergebnis:\\s+470er").match(text).hasMatch(),
                 qPrintable(text));
        QVERIFY(text.contains("Gesamtpunkte pro Boot und Team"));
        // '.' does not cross a line break, so 5143 and its bracketed discard must stand on one
        // line of the layout text.
        QVERIFY(QRegularExpression("5143\\s.*\\(15,0\\)").match(text).hasMatch());
        for (const char* row : {"Gesamtpunkte pro Team\\s+11,0\\s+16,0\\s+21,0",
                                "Punktedurchschnitt pro Team\\s+5,5\\s+8,0\\s+10,5",
                                "Rangfolge\\s+1\\s+2\\s+3", "\\(\\) = Team-Streicher"})
            QVERIFY2(QRegularExpression(row).match(text).hasMatch(), row);

        // Discards that leave a team without a boat: nothing is written.
        const QString refused = dir_.filePath("refused.pdf");
        const Result tooMany = runCli({"list", regatta_, "--type", "240", "--class", "4",
                                       "--team-discards", "3", "--pdf", refused});
        QCOMPARE(tooMany.exitCode, 1);
        QVERIFY(tooMany.err.startsWith("Fehler: Bei mindestens einem Team"));
        // The refused run must not create the PDF.
        QVERIFY(!QFile::exists(refused));
    }

    // A team class without teams: the warning, then the boats and an empty
    // team table.
    void noTeamAssigned() {
        // A fresh example in its own folder, so none of the team numbers written by initTestCase
        // is present.
        QTemporaryDir folder;
        QCOMPARE(runCli({"example", folder.path()}).exitCode, 0);
        bool ok = false;
        runSql(folder.filePath("Beispiel-Regatta.K04"),
               "UPDATE Klassen SET ReserveS = 1 WHERE KlNr = 4", &ok);
        QVERIFY(ok);
        const QString group = folder.filePath("Beispiel-Regatta.r04");
        const Result result = runCli({"team", group, "--class", "4"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err,
                 QString("Warnung: Die Klasse 4 ist als Teamwertung gekennzeichnet.\nDen Teams "
                         "wurden aber keine Boote zugeordnet!\nBitte nehmen Sie in der Funktion "
                         "\"Segler\" Teamzuordnungen vor.\n"));
        // Only the ten boat rows come out, because the team table has no rows.
        QCOMPARE(rows(result.out).size(), 10);
        const QString pdf = folder.filePath("team.pdf");
        const Result list = runCli({"list", group, "--type", "240", "--class", "4", "--pdf", pdf});
        QCOMPARE(list.exitCode, 0);
        // list gives the same warning on stderr.
        QCOMPARE(list.err, result.err);
        QVERIFY(pdfText(pdf).contains("Rangfolge"));
    }
};

QTEST_MAIN(TestTeamCommand)
#include "tst_teamcommand.moc"
