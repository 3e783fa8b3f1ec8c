/*
 * Drives the command-line program once per check to test XRR export and import. Export runs on the
 * example regatta prepared in initTestCase. A round trip goes back into a new group and is
 * compared table by table with the source. A small hand-written results file is imported.
 * Malformed files must be refused with their line and element, and an existing target is only
 * overwritten with --yes. Checks read exit codes, standard output and error, the written XML and
 * SQL queries on saved group tables. Slots share dir_ and run in declaration order, so later slots
 * see the example as earlier ones left it.
 */
#include "clirun.h"
#include "directsql.h"
#include "store/groupfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Result = CliResult;

QString schemaFile() {
    // If the variable is unset, qEnvironmentVariable gives an empty string and QDir of an empty
    // path is the current directory, so the schema is then looked for relative to the working
    // directory.
    return QDir(qEnvironmentVariable("VINDRELLA_TESTDATA"))
        .filePath(QStringLiteral("xrr/sailingXRR_v1.3.xsd"));
}

// The file without its moment of writing, the one thing that differs from
// one export to the next.
QByteArray withoutTimestamp(QByteArray bytes) {
    // The pattern needs a space directly before Date and Time right after it, so only the root's
    // pair of attributes is removed; an attribute like RaceStartDate keeps its value because its
    // "Date" is not preceded by a space.
    return QString::fromUtf8(bytes)
        .replace(QRegularExpression(QStringLiteral(" Date=\"[^\"]*\" Time=\"[^\"]*\"")), QString())
        .toUtf8();
}

// Rows of a saved table of a group as "field=value" texts, for comparing.
QStringList tableRows(const QString& base, const QString& letter, const QString& sql) {
    // As the expected lists in the tests show, each row comes back as its values joined with "|",
    // with an empty text for a null, so whole rows compare as strings.
    return queryTexts(store::findSavedFile(base, letter), sql);
}

// A small results file: three boats, three races, a dead heat told only by
// the points, a code, a discard and the published series.
const char* smallEvent = R"(<?xml version="1.0" encoding="UTF-8"?>
<SailingXRR Date="2024-05-01" Time="12:00:00" Type="SailingXRR" Version="1.3">
  <Person PersonID="p1" IFPersonID="" FamilyName="Berg" GivenName="Ada" NOC="GER"/>
  <Person PersonID="p2" IFPersonID="" FamilyName="Holm" GivenName="Bo" NOC="DEN"/>
  <Person PersonID="p3" IFPersonID="" FamilyName="Lund" GivenName="Cai" NOC="SWE"/>
  <Person PersonID="p4" IFPersonID="" FamilyName="Lund" GivenName="Dag" NOC="SWE"/>
  <Boat BoatID="b1" SailNumber="GER 5" BoatName="Möwe"/>
  <Boat BoatID="b2" SailNumber="DEN 7"/>
  <Boat BoatID="b3" SailNumber="SWE 9"/>
  <Team TeamID="t1" BoatID="b1" NOC="GER"><Crew PersonID="p1" Position="S"/></Team>
  <Team TeamID="t2" BoatID="b2" NOC="DEN"><Crew PersonID="p2" Position="S"/></Team>
  <Team TeamID="t3" BoatID="b3" NOC="SWE"><Crew PersonID="p4" Position="C"/><Crew PersonID="p3" Position="S"/></Team>
  <Event EventID="e" Title="Frühjahrspreis">
    <Race RaceID="r1" RaceNumber="1" RaceStartDate="2024-04-30" RaceStartTime="11:05:00"/>
    <Race RaceID="r2" RaceNumber="2"/>
    <Race RaceID="r3" RaceNumber="3"/>
    <Division DivisionID="d" Title="Folkeboot">
      <SeriesResult TeamID="t1" TotalPoints="6.5" NetPoints="2.5" Rank="1"/>
      <SeriesResult TeamID="t2" TotalPoints="7.5" NetPoints="3.5" Rank="3"/>
      <SeriesResult TeamID="t3" TotalPoints="6" NetPoints="3" Rank="2"/>
      <RaceResult RaceID="r1" TeamID="t1" RacePoints="1.5"/>
      <RaceResult RaceID="r1" TeamID="t2" RacePoints="1.5"/>
      <RaceResult RaceID="r1" TeamID="t3" RacePoints="3" Discard="true"/>
      <RaceResult RaceID="r2" TeamID="t1" RacePoints="4" ScoreCode="DNF" Discard="true"/>
      <RaceResult RaceID="r2" TeamID="t2" RacePoints="2"/>
      <RaceResult RaceID="r2" TeamID="t3" RacePoints="1"/>
      <RaceResult RaceID="r3" TeamID="t1" RacePoints="1"/>
      <RaceResult RaceID="r3" TeamID="t2" RacePoints="4" ScoreCode="ARB" Discard="true"/>
      <RaceResult RaceID="r3" TeamID="t3" RacePoints="2"/>
    </Division>
  </Event>
</SailingXRR>
)";

} // namespace

// Every slot launches the program through runCli. dir_ lives as long as the test object, so files
// one slot writes under it are still there for the slots after it.
class TestXrrCommands : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Only joins the name to the temporary directory; nothing is created or checked.
    QString path(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() {
        // The example command creates the group "Beispiel-Regatta" under the given directory;
        // later slots address it as "ex/Beispiel-Regatta".
        QCOMPARE(runCli({"example", path("ex")}).exitCode, 0);
        // DNA has no name in the format: the round trip uses DNC instead,
        // scored again as the office would.
        runSql(store::findSavedFile(path("ex/Beispiel-Regatta"), "E"),
               "UPDATE Ergeb SET DNF = 'DNC' WHERE DNF = 'DNA'");
        // The direct SQL change leaves the stored points as they were computed for DNA. Scoring
        // class 1 after the change makes points and code agree before anything is exported.
        QCOMPARE(runCli({"score", path("ex/Beispiel-Regatta.r04"), "--class", "1"}).exitCode, 0);
    }

    // The export is valid against the published schema, names a code the
    // format has no name for, and names the same objects when written again.
    void exportIsValidAndStable() {
        const QString example = path("ex/Beispiel-Regatta.r04");
        const Result first = runCli({"export-xrr", example, path("first.xml")});
        QCOMPARE(first.exitCode, 0);
        QVERIFY(first.out.contains("XRR-Datei geschrieben: "));
        // Rescoring class 2 between the two exports, with nothing changed, must leave the file
        // identical apart from its timestamp. This shows the identifiers and order do not depend
        // on when the class was last scored.
        QCOMPARE(runCli({"score", example, "--class", "2"}).exitCode, 0);
        QCOMPARE(runCli({"export-xrr", example, path("again.xml")}).exitCode, 0);
        QCOMPARE(withoutTimestamp(readBytes(path("again.xml"))),
                 withoutTimestamp(readBytes(path("first.xml"))));

        const QString xml = QString::fromUtf8(readBytes(path("first.xml")));
        // Without --class every class of the example goes out, giving four Division elements. With
        // --class 2 below, only one is written.
        QCOMPARE(xml.count("<Division "), 4);
        QVERIFY(xml.contains(R"(<Boat BoatID="B-GER-1201" SailNumber="GER 1201"/>)"));
        // The example still carries RDG and discarded races after initTestCase, so the export must
        // write both as attributes.
        QVERIFY(xml.contains(R"(ScoreCode="RDG")"));
        QVERIFY(xml.contains(R"(Discard="true")"));

        const Result two = runCli({"export-xrr", example, path("two.xml"), "--class", "2"});
        QCOMPARE(two.exitCode, 0);
        QCOMPARE(QString::fromUtf8(readBytes(path("two.xml"))).count("<Division "), 1);

        const QString xmllint = QStandardPaths::findExecutable("xmllint");
        // QSKIP ends the slot here and reports it as skipped. The checks above have already run
        // and count.
        if (xmllint.isEmpty())
            QSKIP("xmllint (libxml2-utils) is not installed");
        for (const QString& file : {path("first.xml"), path("two.xml")}) {
            QProcess lint;
            lint.start(xmllint, {"--noout", "--schema", schemaFile(), file});
            // The timeout is in milliseconds. waitForFinished also returns false when xmllint
            // could not be started.
            QVERIFY(lint.waitForFinished(60000));
            // xmllint's error output becomes the failure text, so a schema violation shows which
            // element broke it.
            QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        }
    }

    // A code the format has no name for goes out with its points alone, and
    // the user is told which.
    void uncarriedCodeIsNamed() {
        // A fresh copy of the example is used because initTestCase rewrote DNA to DNC in the
        // shared one. Only the untouched example still holds a code XRR has no name for.
        QTemporaryDir fresh;
        QCOMPARE(runCli({"example", fresh.path()}).exitCode, 0);
        const Result result = runCli({"export-xrr", fresh.filePath("Beispiel-Regatta.r04"),
                                      fresh.filePath("out.xml"), "--class", "1"});
        QCOMPARE(result.exitCode, 0);
        // The export still exits with 0. The notice goes to standard error as a heading followed
        // by one line per code, naming the class and the race.
        QVERIFY2(result.err.contains("Für diese Codes kennt XRR keinen Namen; die Ergebnisse "
                                     "stehen nur mit ihren Punkten in der Datei:\nOpti A, "
                                     "Wettfahrt 3, 2015: DNA"),
                 qPrintable(result.err));
    }

    // Out and back in: the same boats and crews, places and codes, and the
    // program's own scoring gives every published total, net and rank.
    void roundTripScoresAsPublished() {
        const QString example = path("ex/Beispiel-Regatta.r04");
        QCOMPARE(runCli({"export-xrr", "--yes", example, path("round.xml")}).exitCode, 0);
        // With --compare the imported group is scored by the program and compared with the
        // published totals. A CSV named after the target base with "_XRR-Ergebnisse.csv" is
        // written next to it.
        const Result back =
            runCli({"import-xrr", path("round.xml"), path("back/Back.r04"), "--compare"});
        QCOMPARE(back.exitCode, 0);
        QVERIFY2(back.out.contains("Alle Boote haben Gesamtpunkte, Nettopunkte und Platz wie "
                                   "veröffentlicht."),
                 qPrintable(back.out + back.err));
        QVERIFY(QFileInfo::exists(path("back/Back_XRR-Ergebnisse.csv")));

        // Ordering by SSNr makes the row lists comparable, so this also requires that SSNr
        // survives the round trip unchanged.
        const QString people =
            "SELECT SSNr, Nat, SNr, YachtName, StmName, StmVName, VschName, VschVName "
            "FROM Segler ORDER BY SSNr";
        QCOMPARE(tableRows(path("back/Back"), "S", people),
                 tableRows(path("ex/Beispiel-Regatta"), "S", people));
        // Class 1 has its places typed: they and the codes come back as they were.
        const QString results = "SELECT SSNr, Wf, GesegRang, DNF FROM Ergeb "
                                "WHERE SSNr LIKE '%0100' ORDER BY SSNr, Wf";
        QCOMPARE(tableRows(path("back/Back"), "E", results),
                 tableRows(path("ex/Beispiel-Regatta"), "E", results));
        const QString classes = "SELECT KlNr, KlName, Pkt_System, Anz_Strei FROM Klassen";
        QCOMPARE(tableRows(path("back/Back"), "K", classes),
                 tableRows(path("ex/Beispiel-Regatta"), "K", classes));
    }

    // A file of another program: places from points (a dead heat), a code
    // the program does not know kept and named, the discards of the file.
    void smallEventImportsAndCompares() {
        writeBytes(path("small.xml"), smallEvent);
        const Result result =
            runCli({"import-xrr", path("small.xml"), path("small/Small.r04"), "--compare"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.contains("Alle Boote haben Gesamtpunkte, Nettopunkte und Platz wie "
                                     "veröffentlicht."),
                 qPrintable(result.out + result.err));
        QVERIFY(result.err.contains("Zeile 28: Den Code ARB kennt das Programm nicht; er wurde "
                                    "übernommen und zählt als nicht durchs Ziel gegangen."));
        const QString base = path("small/Small");
        QCOMPARE(
            tableRows(base, "K", "SELECT KlName, Pkt_System, Anz_Strei, Gewert_Wf FROM Klassen"),
            QStringList{"Folkeboot|LPS|1|111000000000000"});
        // Places come from the race points. In r1, t1 and t2 both have 1.5, so both get place 1,
        // and t3 with 3 gets place 3. A result with a code gets no place: DNF for GER 5 in r2, ARB
        // for DEN 7 in r3. SNr is the sail number without its nation prefix.
        QCOMPARE(tableRows(base, "E", "SELECT SNr, Wf, GesegRang, DNF FROM Ergeb ORDER BY SNr, Wf"),
                 (QStringList{"5|1|1|", "5|2||DNF", "5|3|1|", "7|1|1|", "7|2|2|", "7|3||ARB",
                              "9|1|3|", "9|2|1|", "9|3|2|"}));
        // Team t3 lists its C crew before its S crew. The skipper columns take the S member (Lund
        // Cai) and VschName the other, so the order in the file does not decide the role. Only
        // boat b1 has a BoatName.
        QCOMPARE(tableRows(base, "S",
                           "SELECT SNr, YachtName, StmName, StmVName, VschName FROM "
                           "Segler ORDER BY SNr"),
                 (QStringList{"5|Möwe|Berg|Ada|", "7||Holm|Bo|", "9||Lund|Cai|Lund"}));
        // Race r1's start date becomes day.month.two-digit-year, and its start time loses its
        // seconds. Races without these attributes are not checked here.
        QCOMPARE(
            tableRows(base, "W", "SELECT KlWf, StartDatum, WfStart FROM Wf ORDER BY KlWf").first(),
            QString("0101G1|30.04.24|11:05"));
        // The CSV has a header and CRLF line ends, with rows in rank order (GER 5, SWE 9, DEN 7),
        // not file order. The SSNr of each boat is read back from the imported Segler table by SQL
        // concatenation rather than written into the expectation.
        QCOMPARE(QString::fromUtf8(readBytes(path("small/Small_XRR-Ergebnisse.csv"))),
                 QString("Klasse;Segel-Nr;SSNr;Gesamt;Netto;Platz\r\n"
                         "%1\r\n%2\r\n%3\r\n")
                     .arg(tableRows(base, "S",
                                    "SELECT '1;GER 5;' || SSNr || ';6.5;2.5;1' FROM "
                                    "Segler WHERE SNr = '5'")
                              .value(0),
                          tableRows(base, "S",
                                    "SELECT '1;SWE 9;' || SSNr || ';6;3;2' FROM "
                                    "Segler WHERE SNr = '9'")
                              .value(0),
                          tableRows(base, "S",
                                    "SELECT '1;DEN 7;' || SSNr || ';7.5;3.5;3' FROM "
                                    "Segler WHERE SNr = '7'")
                              .value(0)));
    }

    // A file that cannot be read as results is refused with its line and
    // element, and nothing is written.
    void badFilesAreRefused_data() {
        // Each row holds the file content and the text that must follow the fixed refusal heading.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = smallEvent;
        QTest::newRow("cut") << good.left(good.indexOf("<RaceResult RaceID=\"r2\""))
                             << "Zeile 24, <RaceResult>: Die Datei endet mitten im XML-Dokument "
                                "(abgeschnitten?).";
        // The CSV-like text fails before any element is read, so the element is shown as "<?>".
        QTest::newRow("not XML") << QByteArray("Platz;Segel-Nr\n1;GER 5\n")
                                 << "Zeile 1, <?>: Die Datei ist kein wohlgeformtes XML";
        QTest::newRow("wrong root")
            << QByteArray("<?xml version=\"1.0\"?>\n<Results/>\n")
            << "Zeile 2, <Results>: Das ist keine XRR-Datei: ihr äußerstes Element muss "
               "SailingXRR heißen.";
        QTest::newRow("unknown code")
            << QByteArray(good).replace("ScoreCode=\"ARB\"", "ScoreCode=\"XYZ\"")
            << "Zeile 28, <RaceResult>: Der Code \"XYZ\" ist kein Code des XRR-Formats.";
        QTest::newRow("duplicate boat")
            << QByteArray(good)
                   .replace("SailNumber=\"SWE 9\"", "SailNumber=\"GER 5\"")
                   .replace("NOC=\"SWE\"><Crew", "NOC=\"GER\"><Crew")
            << "Zeile 12, <Team>: Das Boot GER 5 steht zweimal in der Division \"Folkeboot\".";
        QTest::newRow("points missing")
            << QByteArray(good).replace("TeamID=\"t3\" RacePoints=\"1\"", "TeamID=\"t3\"")
            << "Zeile 26, <RaceResult>: Das Attribut RacePoints fehlt.";
        QTest::newRow("points not a number")
            << QByteArray(good).replace("RacePoints=\"1\"/>", "RacePoints=\"1,5\"/>")
            << "Zeile 26, <RaceResult>: RacePoints=\"1,5\" ist keine Zahl.";
        QTest::newRow("unknown team")
            << QByteArray(good).replace("RaceID=\"r3\" TeamID=\"t3\"",
                                        "RaceID=\"r3\" TeamID=\"t9\"")
            << "Zeile 29, <RaceResult>: Das Team t9 steht nicht in der Datei.";
        QTest::newRow("unknown element")
            << QByteArray(good).replace("<Race RaceID=\"r2\"", "<Rennen RaceID=\"r2\"")
            << "Zeile 15, <Rennen>: Dieses Element gehört nicht in eine XRR-Datei an dieser "
               "Stelle.";
    }
    // Each data row gets its own temporary directory, so refused imports cannot see one another's
    // files.
    void badFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString source = dir.filePath("bad.xml");
        writeBytes(source, bytes);
        const Result result = runCli({"import-xrr", source, dir.filePath("new/Bad.r04")});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Fehler: Die XRR-Datei wird nicht eingelesen.\n" + message),
                 qPrintable(result.err));
        // The target's directory "new" must not exist afterwards. The file is checked completely
        // before anything is created, not just before the .r04 is written.
        QVERIFY(!QFileInfo::exists(dir.filePath("new")));
    }

    // Importing into an existing target exits with 1 and the overwrite message. The same call with
    // --yes replaces it and exits with 0.
    void existingTargetNeedsYes() {
        writeBytes(path("yes.xml"), smallEvent);
        QCOMPARE(runCli({"import-xrr", path("yes.xml"), path("yes/Yes.r04")}).exitCode, 0);
        const Result again = runCli({"import-xrr", path("yes.xml"), path("yes/Yes.r04")});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("Eine Datei mit diesem Namen existiert bereits!"));
        QCOMPARE(runCli({"import-xrr", "--yes", path("yes.xml"), path("yes/Yes.r04")}).exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestXrrCommands)
#include "tst_xrrcommands.moc"
