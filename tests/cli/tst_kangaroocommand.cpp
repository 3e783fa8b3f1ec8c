/*
 * Runs the kangaroo command, which prints a start list of delays by yardstick, on copies of the
 * example regatta. initTestCase makes two copies: one left as it is, and one whose class 2 becomes
 * a kangaroo-start class through an SQL update of the class table. The tests compare the printed
 * lines, the notes on standard error, the PDF text read back with pdftotext and the exit codes.
 * startList also shows that the boat table is unchanged afterwards. The refused rows expect the
 * error on standard error and nothing on standard output.
 */
#include "clirun.h"
#include "directsql.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

// The yardstick, delay and sail number of each printed line.
QStringList firstFields(const QString& out) {
    // Keeps fields 0 to 2 of each non-empty line: "114\t00:00:00\t629\tO-Jolle\t..." gives
    // "114\t00:00:00\t629".
    QStringList lines;
    for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts))
        lines << line.section(u'\t', 0, 2);
    return lines;
}

// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString& pdf) {
    // Without pdftotext the whole test program aborts instead of failing a single test.
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        qFatal("pdftotext (poppler-utils) is installed by install-deps");
    QProcess process;
    process.start(pdftotext, {"-layout", pdf, "-"});
    // The wait's result is not checked; the text is whatever pdftotext wrote by then.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestKangarooCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString plain_;    // the example regatta: no kangaroo class
    QString kangaroo_; // its yardstick dinghies (class 2) started as kangaroo class

    // Writes a fresh example into the subfolder name; every test needs it, so a failure aborts the
    // run.
    QString example(const QString& name) {
        const QString folder = dir_.filePath(name);
        if (runCli({"example", folder}).exitCode != 0)
            qFatal("no example regatta");
        return folder + "/Beispiel-Regatta.r04";
    }
    // Replaces the last three characters, "r04", with the letter and "04": "Beispiel-Regatta.r04"
    // with "K" gives "Beispiel-Regatta.K04".
    static QString tableFile(const QString& rFile, const QString& letter) {
        return rFile.chopped(3) + letter + "04";
    }

private Q_SLOTS:
    void initTestCase() {
        plain_ = example("plain");
        kangaroo_ = example("kangaroo");
        bool ok = false;
        // Only class 2, selected by KlNr, gets both the scoring type and its letter K.
        runSql(tableFile(kangaroo_, "K"),
               "UPDATE Klassen SET W_Art = 'Känguruh-Start', Wert_Art = 'K' WHERE KlNr = 2", &ok);
        QVERIFY(ok);
    }

    void help() {
        const Result help = runCli({"kangaroo", "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith(
            "Aufruf: vindrella-cli kangaroo [--yes] DATEI.r04 --duration hh:mm [OPTIONEN]\n"));
        QVERIFY(runCli({"--help"}).out.contains("berechnet die Känguruh-Startliste"));
    }

    void startList() {
        const QString seglerFile = tableFile(kangaroo_, "S");
        // Snapshot of the yardsticks, compared again after the run.
        const QStringList before = queryTexts(seglerFile, "SELECT SNr, Ystck, YstckK FROM Segler");
        const Result r = runCli({"kangaroo", kangaroo_, "--duration", "02:30", "--race", "3"});
        QCOMPARE(r.exitCode, 0);
        // Delays grow as the yardstick falls: 114 starts at 00:00:00, and both 113 boats share
        // 00:01:19.
        QCOMPARE(firstFields(r.out),
                 QStringList({"114\t00:00:00\t629", "113\t00:01:19\t311", "113\t00:01:19\t470",
                              "110\t00:05:16\t576", "106\t00:10:32\t417", "100\t00:18:25\t364",
                              "095\t00:25:00\t523", "090\t00:31:35\t682"}));
        // Without the yacht-name option: yardstick, delay, sail number, boat
        // type, helmsman.
        QCOMPARE(r.out.split(u'\n').first().count(u'\t'), 4);
        // The fourth field is the boat type of the first line.
        QCOMPARE(r.out.split(u'\n').first().section(u'\t', 3, 3), QStringLiteral("O-Jolle"));
        QCOMPARE(r.err, QStringLiteral("Hinweis: Das Boot mit dem höchsten Yardstick startet "
                                       "zuerst. \nDies ist das sogenannte Nullboot.\n"));
        // Working out the list writes nothing back into the boat table.
        QCOMPARE(queryTexts(seglerFile, "SELECT SNr, Ystck, YstckK FROM Segler"), before);
    }

    void pdfOfThePrintedList() {
        const QString pdf = dir_.filePath("kaenguruh.pdf");
        const Result r =
            runCli({"kangaroo", kangaroo_, "--duration", "02:30", "--race", "3", "--pdf", pdf});
        QCOMPARE(r.exitCode, 0);
        // Writing a PDF does not change the eight printed lines.
        QCOMPARE(firstFields(r.out).size(), 8);
        QVERIFY2(r.err.contains("Hinweis: PDF-Datei geschrieben: "), qPrintable(r.err));
        const QString text = pdfText(pdf);
        // The PDF must show the title, the class, the zero boat's yardstick, the duration and the
        // last delay.
        for (const char* expected :
             {"Känguruh-Startliste", "Wertungsklasse:", "2 - Jollen Yardstick",
              "Yardstick des Nullbootes:", "114", "02:30", "00:31:35"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // An existing file is overwritten only with --yes.
        QCOMPARE(runCli({"kangaroo", kangaroo_, "--duration", "02:30", "--pdf", pdf}).exitCode, 1);
        // With --yes the existing PDF is replaced and the call succeeds.
        QCOMPARE(
            runCli({"kangaroo", kangaroo_, "--duration", "02:30", "--pdf", pdf, "--yes"}).exitCode,
            0);
    }

    void boatWithoutYardstick() {
        // A third copy keeps the missing yardstick away from the other tests.
        const QString rFile = example("missing");
        bool ok = false;
        runSql(tableFile(rFile, "K"),
               "UPDATE Klassen SET W_Art = 'Känguruh-Start', Wert_Art = 'K' WHERE KlNr = 2", &ok);
        // Boat 311, which started at 00:01:19 in startList, loses its yardstick.
        runSql(tableFile(rFile, "S"), "UPDATE Segler SET Ystck = NULL WHERE SNr = '311'", &ok);
        QVERIFY(ok);
        const Result r = runCli({"kangaroo", rFile, "--duration", "02:30"});
        QCOMPARE(r.exitCode, 0);
        // Seven lines instead of eight: the boat without a yardstick is left out.
        QCOMPARE(firstFields(r.out).size(), 7);
        QVERIFY2(r.err.startsWith("Warnung: Mindestens ein Boot hat  k e i n e n  Yardstick!"),
                 qPrintable(r.err));
        // No printed list of an incomplete one, but the lines all the same.
        const QString pdf = dir_.filePath("unvollstaendig.pdf");
        const Result refused = runCli({"kangaroo", rFile, "--duration", "02:30", "--pdf", pdf});
        QCOMPARE(refused.exitCode, 1);
        // The refused PDF call prints the same lines as the call without --pdf.
        QCOMPARE(refused.out, r.out);
        QVERIFY(refused.err.contains("Fehler: Die Liste ist unvollständig: es wird keine "
                                     "PDF-Datei geschrieben."));
        QVERIFY(!QFile::exists(pdf));
    }

    void refused_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        // Each row gives the copy to use, the options after the group, the exit code and the start
        // of standard error; 2 is expected for options that cannot be parsed, 1 for values the
        // command refuses, such as 01:75.
        QTest::newRow("no kangaroo class")
            << "plain" << QStringList{"--duration", "02:30"} << 1
            << "Warnung: Es wurde keine Klasse mit der Wertungsart \"Känguruh-Start\" gefunden!";
        QTest::newRow("minutes 75") << "kangaroo" << QStringList{"--duration", "01:75"} << 1
                                    << "Fehler: Ungültige Eingabe!\nDer Minutenwert darf 59 "
                                       "nicht übersteigen!";
        QTest::newRow("zero duration") << "kangaroo" << QStringList{"--duration", "00:00"} << 1
                                       << "Fehler: Die geplante Wettfahrt-Dauer muss länger als "
                                          "00:00 sein.";
        QTest::newRow("no duration") << "kangaroo" << QStringList{} << 2
                                     << "Fehler: Die geplante Wettfahrt-Dauer fehlt: --duration "
                                        "hh:mm.";
        QTest::newRow("duration not hh:mm")
            << "kangaroo" << QStringList{"--duration", "2:30"} << 2
            << "Fehler: Die geplante Wettfahrt-Dauer bitte als hh:mm angeben";
        QTest::newRow("race 16") << "kangaroo" << QStringList{"--duration", "02:30", "--race", "16"}
                                 << 2 << "Fehler: Die Wettfahrt-Nr. muss zwischen 1 und 15 liegen.";
        QTest::newRow("pdf without file")
            << "kangaroo" << QStringList{"--duration", "02:30", "--pdf"} << 2
            << "Fehler: Nach --pdf fehlt der Dateiname.";
        QTest::newRow("unknown option")
            << "kangaroo" << QStringList{"--duration", "02:30", "--class", "2"} << 2
            << "Fehler: Unbekannte Option \"--class\".";
    }
    void refused() {
        QFETCH(QString, which);
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const Result r =
            runCli(QStringList{"kangaroo", which == "plain" ? plain_ : kangaroo_} + options);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.startsWith(error), qPrintable(r.err));
        // A refused call prints nothing on standard output.
        QCOMPARE(r.out, QString());
    }
};

QTEST_MAIN(TestKangarooCommand)
#include "tst_kangaroocommand.moc"
