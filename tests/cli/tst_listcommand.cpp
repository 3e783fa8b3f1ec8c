/*
 * Runs the list command on the example regatta written into a temporary folder and checks the
 * text, HTML and PDF lists it writes. Malformed calls must end with exit code 2 and refusals with
 * 1, each with a German message on standard error and no file written. Protected targets, such as
 * the group's files, databases, settings and links, stay untouched even with --yes. Text files are
 * read as Windows-1252 and HTML rows are matched with a regular expression. PDF files are turned
 * into text with pdftotext, and all three are compared with rows queried straight from the group's
 * tables. Several tests score a second copy of the example to learn the expected rank order.
 */
#include "clirun.h"
#include "directsql.h"
#include "store/cp1252.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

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

class TestListCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The shared example; tests that change a group or its files make their own copy in a local
    // QTemporaryDir.
    QString regatta_;

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
    }

    void help() {
        const Result overview = runCli({"--help"});
        // The general help carries the command's synopsis line.
        QVERIFY(
            overview.out.contains("list DATEI.r04 --type T --class N --pdf|--text|--html DATEI"));
        const Result help = runCli({"list", "--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Aufruf: vindrella-cli list [--yes] DATEI.r04 --type T "
                                    "--class N --pdf|--text|--html DATEI\n"));
        // Every option of the command appears in its own help.
        for (const char* option : {"--type T", "--class N[,N]", "--pdf DATEI", "--text DATEI",
                                   "--html DATEI", "--race N", "--status S", "--english", "--yes"})
            QVERIFY2(help.out.contains(option), option);
    }

    void wrongCalls_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The group a.r04 is never created: each row must fail on its arguments alone.
        const QString out = dir_.filePath("out.txt");
        QTest::newRow("no type") << QStringList{"a.r04", "--class", "1", "--text", out}
                                 << "Der Listentyp fehlt: --type T.";
        // 236 is no list type; the message names some types that are.
        QTest::newRow("unknown type")
            << QStringList{"a.r04", "--type", "236", "--class", "1", "--text", out}
            << "\"236\" ist kein Listentyp (etwa 12, 131, 235, 245).";
        QTest::newRow("no class") << QStringList{"a.r04", "--type", "245", "--text", out}
                                  << "Die Klasse fehlt: --class N.";
        QTest::newRow("no output") << QStringList{"a.r04", "--type", "245", "--class", "1"}
                                   << "Die Ausgabe fehlt: --pdf DATEI, --text DATEI oder --html "
                                      "DATEI.";
        QTest::newRow("two outputs")
            << QStringList{"a.r04", "--type", "245", "--class", "1", "--text", out, "--pdf", out}
            << "Bitte nur eine Ausgabe wählen: --pdf, --text oder --html.";
        // 3 lies outside the allowed 0 to 2.
        QTest::newRow("status") << QStringList{"a.r04",    "--type", "245",    "--class", "1",
                                               "--status", "3",      "--text", out}
                                << "Der Ergebnis-Status muss 0, 1 oder 2 sein.";
        QTest::newRow("columns") << QStringList{"a.r04",     "--type", "21",    "--class", "1",
                                                "--columns", "4",      "--pdf", out}
                                 << "Die Spalten müssen 0 (Auto), 1, 2 oder 3 sein.";
        // 151 is one above the limit of 150.
        QTest::newRow("blank lines")
            << QStringList{"a.r04",         "--type", "21",    "--class", "1",
                           "--blank-lines", "151",    "--pdf", out}
            << "Die Zahl der Leerzeilen muss zwischen 0 und 150 liegen.";
        // A word instead of a number gets the range message.
        QTest::newRow("boats") << QStringList{"a.r04",   "--type", "22",    "--class", "1",
                                              "--boats", "viele",  "--pdf", out}
                               << "Die Zahl der Boote muss zwischen 0 und 500 liegen.";
        // Two classes need a folder, and out.txt is not one.
        QTest::newRow("several classes, one file")
            << QStringList{"a.r04", "--type", "245", "--class", "1,2", "--text", out}
            << "Für mehrere Klassen wird je Klasse eine Datei geschrieben: bitte einen "
               "vorhandenen Ordner angeben.";
        QTest::newRow("unknown option")
            << QStringList{"a.r04", "--type", "245", "--class", "1", "--text", out, "--fast"}
            << "Unbekannte Option \"--fast\".";
        // "-" is accepted for text and HTML only.
        QTest::newRow("PDF to standard output")
            << QStringList{"a.r04", "--type", "245", "--class", "1", "--pdf", "-"}
            << "\"-\" (die Standardausgabe) gibt es nur für --text und --html.";
        // The group's name must end in .r04.
        QTest::newRow("not a group")
            << QStringList{"a.txt", "--type", "245", "--class", "1", "--text", out}
            << "\"a.txt\" ist kein Name einer Regatta-Datei (*.r04).";
    }
    void wrongCalls() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        arguments.prepend("list");
        const Result result = runCli(arguments);
        QCOMPARE(result.exitCode, 2);
        // Each message starts with "Fehler: " and ends its own line.
        QVERIFY2(result.err.startsWith("Fehler: " + error + "\n"), qPrintable(result.err));
    }

    // The tab's refusals come with the tab's message and exit status 1.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // 16 lies above the largest class number, 15.
        QTest::newRow("class number")
            << QStringList{"--type", "12", "--class", "16"}
            << "Fehler: Eine ungültige Klassen-Nr. wurde eingegeben! \nGültige Klassennummern "
               "sind 1 bis 15! \n";
        // Class 9 is within range but does not exist in the example.
        QTest::newRow("missing class") << QStringList{"--type", "12", "--class", "9"}
                                       << "Fehler: Die Klassen-Nr. 9 existiert nicht!\n";
        // Type 21 exists but has no text form.
        QTest::newRow("not as a file")
            << QStringList{"--type", "21", "--class", "1"}
            << "Fehler: Der Listentyp 21 kann nicht als Text-Datei ausgegeben werden.\n";
        // Race 9 of the example is not scored, so list 131 for that race is refused.
        QTest::newRow("race not scored")
            << QStringList{"--type", "131", "--class", "1", "--race", "9"}
            << "Fehler: WARNUNG !\nDie Wettfahrt 9 wurde in der Funktion \"Wertung\" nicht "
               "gewertet.\nDie Wettfahrt, die für diese Ergebnisliste ausgewählt wird, muß auch "
               "in der Funktion \"Wertung\" markiert sein.\n";
        // List 131 needs --race.
        QTest::newRow("no race") << QStringList{"--type", "131", "--class", "1"}
                                 << "Fehler: Bitte eine Wettfahrt-Nr. eingegeben!\n";
        QTest::newRow("receipts as text") << QStringList{"--type", "15", "--class", "1"}
                                          << "Fehler: Quittungen gibt es nur als PDF-Datei.\n";
        // The tab's choice "M" of several classes is refused with the way to name them here.
        QTest::newRow("several classes as on the tab")
            << QStringList{"--type", "12", "--class", "M"}
            << "Fehler: \"M\" wählt auf der Registerkarte mehrere Klassen im Fenster aus; hier "
               "bitte die Klassen selbst angeben, etwa --class 1,3,4.\n";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QString out = dir_.filePath("refused.txt");
        // Every row asks for the text file refused.txt, which must not appear; standard error is
        // compared in full.
        const Result result =
            runCli(QStringList{"list", regatta_} + arguments + QStringList{"--text", out});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, error);
        QVERIFY(!QFile::exists(out));
    }

    // No output replaces a file of a group, a file it reads, or what a
    // link points to, with --yes neither; the file stays as it was.
    void outputNeverReplacesWhatItReads_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("what");
        // All files of the group share this reason; the other rows carry their own.
        const QString group = "gehört zu einer Regatta-Datei-Gruppe";
        // Each output kind is tried against the class table, the R file and the journal.
        for (const char* output : {"--html", "--text", "--pdf"}) {
            QTest::addRow("%s over the class table", output)
                << output << "Beispiel-Regatta.K04" << group;
            QTest::addRow("%s over the R file", output)
                << output << "Beispiel-Regatta.r04" << group;
            QTest::addRow("%s as the journal", output)
                << output << ".Beispiel-Regatta.journal" << group;
        }
        // The lock file is tried with text output only.
        QTest::newRow("lock") << "--text"
                              << ".Beispiel-Regatta.lock" << group;
        QTest::newRow("table of another name")
            << "--html"
            << "Kopie.db"
            << "ist eine Datenbank (Tabelle einer Datei-Gruppe, Arbeitskopie oder Stammdaten)";
        QTest::newRow("settings") << "--text"
                                  << "vindrella.ini"
                                  << "ist eine Einstellungs-Datei";
        QTest::newRow("link") << "--html"
                              << "Verknüpfung.htm"
                              << "ist eine Verknüpfung (symbolischer Link)";
    }
    void outputNeverReplacesWhatItReads() {
        QFETCH(QString, output);
        QFETCH(QString, target);
        QFETCH(QString, what);
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString file = dir.filePath(target);
        // Kopie.db is a copy of the class table, a database under a name outside the group.
        if (target == "Kopie.db")
            QVERIFY(QFile::copy(dir.filePath("Beispiel-Regatta.K04"), file));
        // A settings file with an [Optionen] section and a CRLF line end.
        if (target == "vindrella.ini")
            QVERIFY(writeBytes(file, "[Optionen]\r\n"));
        // Verknüpfung.htm is a symbolic link to Ziel.htm, which holds "alt".
        if (target.startsWith("Verkn")) {
            QVERIFY(writeBytes(dir.filePath("Ziel.htm"), "alt"));
            QVERIFY(QFile::link(dir.filePath("Ziel.htm"), file));
        }
        // The folder's entries before the call, hidden ones included, so nothing added or removed
        // goes unnoticed.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        // isFile follows a link, so for the link row the bytes of Ziel.htm are kept; a target that
        // is not a file gives empty bytes and skips the later comparison.
        const QByteArray bytes = QFileInfo(file).isFile() ? readBytes(file) : QByteArray();
        // --yes is given, so the refusal cannot be the usual question before overwriting.
        const Result result = runCli({"list", dir.filePath("Beispiel-Regatta.r04"), "--type", "12",
                                      "--class", "1", output, file, "--yes"});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err, "Fehler: Die Datei \"" + file + "\" " + what +
                                 " und wird nicht überschrieben.\nBitte einen anderen Namen "
                                 "wählen.\n");
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
        if (QFileInfo(file).isFile())
            QCOMPARE(readBytes(file), bytes);
        // The group still opens after the refused write.
        QCOMPARE(runCli({"info", dir.filePath("Beispiel-Regatta.r04")}).exitCode, 0);
    }

    // A file in a folder that is not there: the file and the reason.
    void outputIntoAMissingFolder_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("failure");
        QTest::newRow("text") << "--text"
                              << "Fehler beim Öffnen der Text-Datei! ";
        QTest::newRow("html") << "--html"
                              << "Fehler beim Öffnen der HTML-Datei! ";
        QTest::newRow("pdf") << "--pdf"
                             << "Fehler beim Schreiben der PDF-Datei!";
    }
    void outputIntoAMissingFolder() {
        QFETCH(QString, output);
        QFETCH(QString, failure);
        // The folder fehlt is never made.
        const QString file = dir_.filePath("fehlt/liste");
        const Result result =
            runCli({"list", regatta_, "--type", "12", "--class", "1", output, file});
        QCOMPARE(result.exitCode, 1);
        // The message gives the failure, then the file on its own line, then the folder that is
        // missing.
        QCOMPARE(result.err, "Fehler: " + failure + "\n" + file + "\nDer Ordner \"" +
                                 dir_.filePath("fehlt") + "\" existiert nicht.\n");
    }

    // Line breaks, tabs, escapes and other control characters in a name
    // become blanks: every row keeps its line and its columns.
    void controlCharactersInNamesKeepTheRows() {
        QTemporaryDir dir;
        QCOMPARE(runCli({"example", dir.path()}).exitCode, 0);
        const QString group = dir.filePath("Beispiel-Regatta.r04");
        const QString clean = dir.filePath("sauber.txt");
        const QString damaged = dir.filePath("kaputt.txt");
        // The list before the names are spoiled supplies the pattern of lines and tabs.
        QCOMPARE(runCli({"list", group, "--type", "12", "--class", "1", "--text", clean}).exitCode,
                 0);
        bool ok = false;
        // Gives the first boat of class 1 by rowid a name with CR, LF, a tab, an escape and a NUL
        // byte in it.
        runSql(
            dir.filePath("Beispiel-Regatta.S04"),
            "UPDATE Segler SET StmName = 'Zeile' || char(13) || char(10) || 'Bruch' || char(9) "
            "|| 'Tab' || char(27) || '[2J' || char(0) || 'Ende' WHERE rowid = (SELECT MIN(rowid) "
            "FROM Segler WHERE PKl = '1')",
            &ok);
        QVERIFY(ok);
        const Result result =
            runCli({"list", group, "--type", "12", "--class", "1", "--text", damaged});
        QCOMPARE(result.exitCode, 0);
        const QByteArray bytes = readBytes(damaged);
        // Each control character becomes one blank: CR and LF give the two blanks after "Zeile",
        // the tab and the escape one each; nothing after "[2J" is checked.
        QVERIFY(bytes.contains("Zeile  Bruch Tab [2J"));
        // Counts the tabs of each line; a CR anywhere but at a line's end yields {-1}, so a stray
        // break makes the shapes differ.
        auto shape = [](const QByteArray& text) {
            QList<int> tabs;
            for (const QByteArray& line : text.split('\n')) {
                if (line.contains('\r') && !line.endsWith('\r'))
                    return QList<int>{-1};
                tabs << int(line.count('\t'));
            }
            return tabs;
        };
        // Every line keeps the number of tabs it has in the clean list.
        QCOMPARE(shape(bytes), shape(readBytes(clean)));
        // No byte below 0x20 but tab, CR and LF; bytes from 0x80 up pass, since uchar makes them
        // large.
        for (char c : bytes)
            QVERIFY2(uchar(c) >= 0x20 || c == '\t' || c == '\r' || c == '\n', qPrintable(bytes));
    }

    // The results of class 1 as a spreadsheet reads them: a column per
    // field, the boats in the order of their overall rank, the totals last.
    void resultsAsText() {
        const QString out = dir_.filePath("erg.txt");
        const Result result =
            runCli({"list", regatta_, "--type", "245", "--class", "1", "--text", out});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.out, "Text-Datei geschrieben: " + QDir::toNativeSeparators(out) + "\n");
        // The text file is Windows-1252 with CRLF line ends.
        const QStringList lines =
            store::cp1252::decode(readBytes(out)).split(QStringLiteral("\r\n"));
        const int heading = int(lines.indexOf(QRegularExpression("^Rang\t.*")));
        QVERIFY(heading > 0);
        const QStringList columns = lines[heading].split('\t');
        QCOMPARE(columns.first(), QStringLiteral("Rang"));
        // Totals, then the ranking-list points of this ranking-list class,
        // then the empty field after the last tab.
        QCOMPARE(columns.mid(columns.size() - 3), (QStringList{"Ges.Pkt", "RL-Pkt", ""}));
        int previous = 0;
        int boats = 0;
        // The boat rows start two lines below the heading; the first line with another field count
        // ends them.
        for (const QString& line : lines.mid(heading + 2)) {
            const QStringList fields = line.split('\t');
            if (fields.size() != columns.size())
                break;
            const int rank = fields.first().toInt();
            // Ranks never fall; equal ranks are allowed.
            QVERIFY2(rank >= previous, qPrintable(line));
            previous = rank;
            ++boats;
        }
        // All 25 boats of class 1 are counted.
        QCOMPARE(boats, 25);

        // An existing file is overwritten with --yes only.
        const QByteArray german = readBytes(out);
        // Without --yes an existing file is refused with exit code 1 and left byte for byte as it
        // was.
        const Result again =
            runCli({"list", regatta_, "--type", "245", "--class", "1", "--text", out, "--english"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.startsWith("Warnung: Eine Datei mit diesem Namen existiert bereits!  "
                                     "Überschreiben?\n"));
        QCOMPARE(readBytes(out), german);
        QCOMPARE(runCli({"list", regatta_, "--type", "245", "--class", "1", "--text", out,
                         "--english", "--yes"})
                     .exitCode,
                 0);
        // The English list starts with the spaced heading shown.
        QVERIFY(readBytes(out).startsWith("P R E L I M I N A R Y"));
        // The legend speaks the list's language, not the regatta's.
        QVERIFY(readBytes(out).contains("\t( ) = Discards\r\n"));
        QVERIFY(!readBytes(out).contains("Streicher"));
    }

    // Several classes go into a folder under the proposed names.
    void severalClassesIntoAFolder() {
        QTemporaryDir folder;
        const Result result =
            runCli({"list", regatta_, "--type", "12", "--class", "1,2", "--text", folder.path()});
        QCOMPARE(result.exitCode, 0);
        QStringList files = QDir(folder.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        // The names proposed for list 12 start with Mel_ and end in .txt.
        for (const QString& file : files)
            QVERIFY2(file.startsWith("Mel_") && file.endsWith(".txt"), qPrintable(file));
    }

    // "-" as the file: the same bytes on standard output, and no file; the
    // classes one after the other.
    void standardOutput_data() {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("text") << QStringList{"--type", "245", "--class", "1", "--text"};
        QTest::newRow("html") << QStringList{"--type", "246", "--class", "1", "--html"};
        QTest::newRow("two classes") << QStringList{"--type", "12", "--class", "1,2", "--text"};
    }
    void standardOutput() {
        QFETCH(QStringList, list);
        // The program beside its club file writes full club names; the
        // test's own process has none: each is compared with itself.
        const auto written = [](const Result& result) {
            QByteArray bytes;
            for (const QString& line : result.out.split('\n', Qt::SkipEmptyParts))
                bytes += readBytes(line.section(" geschrieben: ", 1));
            return bytes;
        };
        const QStringList call = QStringList{"list", regatta_} + list;
        QTemporaryDir inFolder, programFolder;
        // Each runner first writes into its own folder, which gives it its own reference bytes.
        const QByteArray bytes = written(runCli(call + QStringList{inFolder.path()}));
        const QByteArray programBytes =
            written(runCliProgram(call + QStringList{programFolder.path()}));
        QVERIFY(!bytes.isEmpty() && !programBytes.isEmpty());

        const Result inProcess = runCli(call + QStringList{"-"});
        QCOMPARE(inProcess.exitCode, 0);
        // The in-process output is compared as Latin-1 bytes with the files runCli wrote, the
        // program's output as text with the UTF-8 reading of its own files.
        QCOMPARE(inProcess.out.toLatin1(), bytes);
        const Result program = runCliProgram(call + QStringList{"-"});
        QCOMPARE(program.exitCode, 0);
        QCOMPARE(program.out, QString::fromUtf8(programBytes));
        // No file named "-" appears in the shared folder.
        QCOMPARE(QFileInfo(dir_.filePath("-")).exists(), false);
    }

    // The page of list 246 holds the boats in the order of their overall
    // rank, one row each, and asks before it overwrites.
    void htmlListsTheBoatsInRankOrder() {
        QTemporaryDir scored;
        QCOMPARE(runCli({"example", scored.path()}).exitCode, 0);
        const QString scoredGroup = scored.filePath("Beispiel-Regatta.r04");
        // The copy is scored for class 1 so that GesamtRg can order the expected sail numbers.
        QCOMPARE(runCli({"score", scoredGroup, "--class", "1"}).exitCode, 0);
        const QStringList expected =
            queryTexts(scored.filePath("Beispiel-Regatta.S04"),
                       "SELECT SNr FROM Segler WHERE PKl = '1' ORDER BY GesamtRg");
        QCOMPARE(expected.size(), 25);

        const QString page = dir_.filePath("Erg_Opti A.htm");
        const QStringList call{"list", regatta_, "--type", "246", "--class", "1", "--html", page};
        Result result = runCli(call);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, "HTML-Datei geschrieben: " + QDir::toNativeSeparators(page) + "\n");
        const QByteArray html = readBytes(page);
        // The page ends with its last cell, row, table and document closed, each line ending in
        // CRLF.
        QVERIFY(html.endsWith("</TD></TR>\r\n</TABLE></BODY></HTML>\r\n"));
        QStringList sailNumbers;
        // Captures the third cell of each data row, after the centred rank and one more cell.
        const QRegularExpression row("<TR valign=Top>\r\n  <TD align=center>\\d+</TD>\r\n"
                                     "  <TD>[^<]*</TD>\r\n  <TD>([^<]*)</TD>");
        // The page is read as Latin-1.
        for (const QRegularExpressionMatch& m : row.globalMatch(QString::fromLatin1(html)))
            sailNumbers << m.captured(1);
        QCOMPARE(sailNumbers, expected);

        // A second call without --yes finds the page and refuses.
        result = runCli(call);
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Eine Datei mit diesem Namen existiert bereits!"),
                 qPrintable(result.err));
        QCOMPARE(runCli(call + QStringList{"--yes"}).exitCode, 0);
    }

    // The PDF of list 246 holds the boats in the order of their overall rank
    // with their totals, as the scoring run of the class ranks them.
    void pdfListsTheBoatsInRankOrder() {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is installed by install-deps");
        QTemporaryDir scored;
        QCOMPARE(runCli({"example", scored.path()}).exitCode, 0);
        const QString scoredGroup = scored.filePath("Beispiel-Regatta.r04");
        QCOMPARE(runCli({"score", scoredGroup, "--class", "1"}).exitCode, 0);
        // Each expected row reads "sail number|total", in overall rank order.
        const QStringList expected =
            queryTexts(scored.filePath("Beispiel-Regatta.S04"),
                       "SELECT SNr, GesamtPk FROM Segler WHERE PKl = '1' ORDER BY GesamtRg");
        QCOMPARE(expected.size(), 25);

        const QString pdf = dir_.filePath("Erg_Opti A.pdf");
        const Result result =
            runCli({"list", regatta_, "--type", "246", "--class", "1", "--pdf", pdf});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, "PDF-Datei geschrieben: " + QDir::toNativeSeparators(pdf) + "\n");
        QProcess process;
        process.start(pdftotext, {"-layout", pdf, "-"});
        QVERIFY(process.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        // line only moves forward, so a sail number that comes before the previous one is not
        // found and fails the order.
        qsizetype line = 0;
        for (const QString& boat : expected) {
            const QString sailNumber = boat.section('|', 0, 0);
            const QString total = boat.section('|', 1, 1);
            // A row is a rank, one word, then the sail number as a whole field.
            const QRegularExpression row("^\\s*\\d+\\s+\\w+\\s+" + sailNumber + "\\s");
            while (line < lines.size() && !row.match(lines[line]).hasMatch())
                ++line;
            QVERIFY2(line < lines.size(), qPrintable(sailNumber + " missing or out of order"));
            // The boat's total follows a blank on the same line.
            QVERIFY2(lines[line].contains(" " + total), qPrintable(lines[line]));
        }
    }

    void everyResultsListAsPdf_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("classNumber");
        // 8 result types times 4 classes give 32 rows.
        for (const char* type : {"131", "233", "235", "238", "245", "246", "249", "250"}) {
            for (const char* classNumber : {"1", "2", "3", "4"})
                QTest::newRow(qPrintable(QStringLiteral("%1 class %2").arg(type, classNumber)))
                    << type << classNumber;
        }
    }
    void everyResultsListAsPdf() {
        QFETCH(QString, type);
        QFETCH(QString, classNumber);
        const QString pdf = dir_.filePath(QStringLiteral("liste-%1-%2.pdf").arg(type, classNumber));
        QStringList arguments{"list",      regatta_, "--type", type,   "--class",
                              classNumber, "--pdf",  pdf,      "--yes"};
        // List 131 is for a single race and needs --race, as refusals shows.
        if (type == "131")
            arguments << "--race"
                      << "1";
        const Result result = runCli(arguments);
        QCOMPARE(result.exitCode, 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the PDF signature at the start of the file is checked.
        QCOMPARE(file.read(4), QByteArray("%PDF"));
    }
    // Every administration list and race-committee sheet of every class of
    // the example as a PDF file.
    void everyAdministrationListAsPdf_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("classNumber");
        // 11 administration types times 4 classes give 44 rows.
        for (const char* type :
             {"11", "12", "13", "14", "15", "21", "22", "23", "24", "25", "26"}) {
            for (const char* classNumber : {"1", "2", "3", "4"})
                QTest::newRow(qPrintable(QStringLiteral("%1 class %2").arg(type, classNumber)))
                    << type << classNumber;
        }
    }
    void everyAdministrationListAsPdf() {
        QFETCH(QString, type);
        QFETCH(QString, classNumber);
        const QString pdf =
            dir_.filePath(QStringLiteral("verwaltung-%1-%2.pdf").arg(type, classNumber));
        QStringList arguments{"list",      regatta_, "--type", type,   "--class",
                              classNumber, "--pdf",  pdf,      "--yes"};
        // Type 25 is run for race 2.
        if (type == "25")
            arguments << "--race"
                      << "2";
        const Result result = runCli(arguments);
        QCOMPARE(result.exitCode, 0);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("%PDF"));
    }

    // The registration office's lists name every boat of the class (the
    // check-in and entry lists), every club of its sailors (the club list)
    // and every class (the fee account); the receipts have a page per boat.
    void administrationListsNameEveryEntry_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("sql");
        const QString boats = "SELECT SNr FROM Segler WHERE PKl = '1'";
        QTest::newRow("check-in list") << "11" << boats;
        QTest::newRow("entry list") << "12" << boats;
        QTest::newRow("club list") << "13"
                                   << "SELECT DISTINCT StmClub FROM Segler WHERE StmClub <> ''";
        QTest::newRow("fee account") << "14"
                                     << "SELECT KlName FROM Klassen";
        QTest::newRow("receipts") << "15" << boats;
        QTest::newRow("start check list") << "21" << boats;
        QTest::newRow("check-out list") << "26" << boats;
    }
    void administrationListsNameEveryEntry() {
        QFETCH(QString, type);
        QFETCH(QString, sql);
        // The fee account's class names come from the K04 table, all others from the S04 table.
        const QString table = sql.contains("Klassen") ? "K04" : "S04";
        const QStringList expected = queryTexts(dir_.filePath("Beispiel-Regatta." + table), sql);
        // At least four names are expected, so the check cannot pass on an empty query.
        QVERIFY(expected.size() >= 4);
        const QString pdf = dir_.filePath("namen-" + type + ".pdf");
        const Result result =
            runCli({"list", regatta_, "--type", type, "--class", "1", "--pdf", pdf, "--yes"});
        QCOMPARE(result.exitCode, 0);
        const QString text = pdfText(pdf);
        // Each name must stand as a whole word, bounded by whitespace or a line end; escape keeps
        // the characters of a name literal.
        for (const QString& name : expected)
            QVERIFY2(QRegularExpression("(^|\\s)" + QRegularExpression::escape(name) + "(\\s|$)",
                                        QRegularExpression::MultilineOption)
                         .match(text)
                         .hasMatch(),
                     qPrintable(name + " missing"));
        // The receipts carry one "Bestätigung / Quittung" heading per boat of class 1.
        if (type == "15")
            QCOMPARE(text.count(QRegularExpression("Bestätigung +/ +Quittung")), expected.size());
    }

    // The finishing order of race 2 of class 1: ranks in numeric order (a
    // dead heat by sail number), then the result codes.
    void finishingOrderOfARace() {
        // substr(SSNr, 19, 2) = '01' keeps the class 1 boats; IFNULL(DNF, '') <> '' is 0 for
        // finishers, so they come before coded boats, and CAST makes rank 10 follow 9 instead of
        // 1; coded boats show their code.
        const QStringList expected = queryTexts(
            dir_.filePath("Beispiel-Regatta.E04"),
            "SELECT SNr, CASE WHEN IFNULL(DNF, '') <> '' THEN DNF ELSE GesegRang END FROM Ergeb "
            "WHERE Wf = 2 AND substr(SSNr, 19, 2) = '01' ORDER BY IFNULL(DNF, '') <> '', "
            "CAST(GesegRang AS INTEGER), DNF, SSNr");
        QCOMPARE(expected.size(), 25);
        const QString pdf = dir_.filePath("ze.pdf");
        const Result result = runCli({"list", regatta_, "--type", "25", "--class", "1", "--race",
                                      "2", "--pdf", pdf, "--yes"});
        QCOMPARE(result.exitCode, 0);
        QStringList rows;
        // A row starts with three capital letters followed by the sail number; its last field is
        // the rank or the code.
        const QRegularExpression row("^\\s*[A-Z]{3}\\s+(\\S+)\\s.*\\s(\\S+)\\s*$");
        for (const QString& line : pdfText(pdf).split('\n')) {
            const QRegularExpressionMatch match = row.match(line);
            if (match.hasMatch())
                rows << match.captured(1) + "|" + match.captured(2);
        }
        QCOMPARE(rows, expected);
    }

    // The finish sheet numbers the rows asked for with --boats.
    void finishSheetRows() {
        const QString pdf = dir_.filePath("ziel.pdf");
        // --boats 40 asks for 40 numbered rows, --columns 2 for the two-column layout.
        const Result result = runCli({"list", regatta_, "--type", "22", "--class", "2", "--boats",
                                      "40", "--columns", "2", "--pdf", pdf, "--yes"});
        QCOMPARE(result.exitCode, 0);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("Liste für Zieleinlauf"));
        QVERIFY(text.contains("Nicht durchs Ziel gegangen (DNF):"));
        // 40 appears as a whole field and 41 does not, so the rows stop at the number asked for.
        QVERIFY(QRegularExpression("(^|\\s)40(\\s|$)", QRegularExpression::MultilineOption)
                    .match(text)
                    .hasMatch());
        QVERIFY(!QRegularExpression("(^|\\s)41(\\s|$)", QRegularExpression::MultilineOption)
                     .match(text)
                     .hasMatch());
    }
};

QTEST_MAIN(TestListCommand)
#include "tst_listcommand.moc"
