// Every list the print tab offers, printed to PDF by `vindrella-cli list` for
// the classes of the example regatta and for a class of 140 two-person boats
// with long names, read back as text (pdftotext): no code, number or heading is cut,
// and no family name is cut while the page has room for it.
#include "clirun.h"
#include "directsql.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The four family names that the class-5 rows below hand out in turn to helmsmen and crews, chosen
// by the boat number modulo 4.
const QStringList familyNames{QStringLiteral("Thiele-Wiesenthal"), QStringLiteral("Brandenburger"),
                              QStringLiteral("Schmidt-Rottluff"), QStringLiteral("Kowalczyk")};

// The output file "-" sends the text to standard output. After 60 s without an end, a short
// message is returned instead, and the caller's check for more than 200 characters then fails and
// shows it.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QStringLiteral("pdftotext did not finish");
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestListWidths : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString regatta_;

    // Each table of the example regatta lies in its own file named by a letter before "04", so "K"
    // gives Beispiel-Regatta.K04.
    QString file(const char* letter) const {
        return dir_.filePath(QStringLiteral("Beispiel-Regatta.%1").arg(QLatin1String(letter)) +
                             QStringLiteral("04"));
    }
    // A failed statement fails the running test with the statement as its message, but QVERIFY2
    // returns only from this helper, so the caller goes on.
    void sql(const char* letter, const QString& statement) {
        bool ok = false;
        runSql(file(letter), statement, &ok);
        QVERIFY2(ok, qPrintable(statement));
    }

private Q_SLOTS:
    // The example with class 5: 140 two-person boats, 12 races, codes in
    // every race, two discards, a yardstick for each boat.
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext fehlt (scripts/install-deps --dev)");
        // The example writes every table file into the temporary folder, and regatta_ then names
        // its group file.
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
        // Gewert_Wf has 15 flags, 12 of them set, and StartZeit repeats "00:00:00" 15 times, once
        // for each flag.
        sql("K", QStringLiteral(
                     "INSERT INTO Klassen (KlNr, KlName, Wert_Art, W_Art, Erg_Art, E_Art, "
                     "Pkt_System, Kl_Art, Msch_St, Jahrgang, PrimWert, Anz_Strei, Anz_Segler, "
                     "Gewert_Wf, StartZeit, Erg_Status) VALUES (5, 'Pirat', 'K', "
                     "'Klassen-Wertung', 'R', 'Rangplatz', 'LPS', 'P', '2', 1, 1, 2, 140, "
                     "'111111111111000', '%1', 2)")
                     .arg(QStringLiteral("00:00:00").repeated(15)));
        // The recursive count n runs from 1 to 140. The sail number is 20000 + 7n, so n = 1 gives
        // 20007, padded to ten places in SSNr. The crew name is taken in the opposite order to the
        // helmsman's, so n = 1 gives Brandenburger with Schmidt-Rottluff.
        sql("S", QStringLiteral(
                     "WITH RECURSIVE b(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM b WHERE n < 140) "
                     "INSERT INTO Segler (SSNr, Nat, SNr, PKl, StmName, StmVName, StmJG, StmClub, "
                     "StmDSV, VschName, VschVName, VschJG, VschClub, VschDSV, Boot, Ystck, LNr, "
                     "StGeld) SELECT printf('%10dGER&&&0500', 20000 + n * 7), 'GER', "
                     "20000 + n * 7, '5', "
                     "CASE n % 4 WHEN 0 THEN 'Thiele-Wiesenthal' WHEN 1 THEN 'Brandenburger' "
                     "WHEN 2 THEN 'Schmidt-Rottluff' ELSE 'Kowalczyk' END, "
                     "CASE n % 3 WHEN 0 THEN 'Anneliese-Maria' WHEN 1 THEN 'Maximilian' "
                     "ELSE 'Friederike' END, '08', 'SCÜberl', '12345', "
                     "CASE n % 4 WHEN 0 THEN 'Kowalczyk' WHEN 1 THEN 'Schmidt-Rottluff' "
                     "WHEN 2 THEN 'Brandenburger' ELSE 'Thiele-Wiesenthal' END, "
                     "'Hans-Christian', '10', 'SVWann', '23456', 'Pirat', '112', 500 + n, 30 "
                     "FROM b"));
        // This writes 140 boats × 12 races = 1680 rows. (n - 1 + 17k) % 140 + 1 gives each boat a
        // different rank in each race. Where (n + 17k) % 23 = 4 the rank is NULL with DGM;
        // otherwise, where (n + 17k) % 29 = 2, it is NULL with DNC. For example, n = 10 and k = 1
        // gives 27 % 23 = 4, so DGM.
        sql("E", QStringLiteral(
                     "WITH RECURSIVE b(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM b WHERE n < 140), "
                     "r(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM r WHERE k < 12) "
                     "INSERT INTO Ergeb (SSNr, Wfx, Wf, Nat, SNr, GesegRang, DNF) "
                     "SELECT printf('%10dGER&&&0500', 20000 + n * 7), k, k, 'GER', 20000 + n * 7, "
                     "CASE WHEN (n + k * 17) % 23 = 4 OR (n + k * 17) % 29 = 2 THEN NULL "
                     "ELSE (n - 1 + k * 17) % 140 + 1 END, "
                     "CASE WHEN (n + k * 17) % 23 = 4 THEN 'DGM' "
                     "WHEN (n + k * 17) % 29 = 2 THEN 'DNC' END FROM b, r"));
    }

    // 18 list types, each once for the four example classes and once for class 5, make 36 rows.
    void nothingCutWhileThereIsRoom_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("classes");
        for (int type : {11, 12, 13, 14, 21, 22, 23, 24, 25, 26, 131, 233, 235, 238, 245, 246, 249,
                         250}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Beispiel").arg(type)))
                << type << QStringLiteral("1,2,3,4");
            QTest::newRow(qPrintable(QStringLiteral("%1 Pirat").arg(type)))
                << type << QStringLiteral("5");
        }
    }
    void nothingCutWhileThereIsRoom() {
        QFETCH(int, type);
        QFETCH(QString, classes);
        // Several classes give a file each in a folder.
        const QString out = dir_.filePath(QStringLiteral("liste-%1-%2").arg(type).arg(classes.size()));
        const bool several = classes.contains(QLatin1Char(','));
        if (several)
            QVERIFY(QDir().mkpath(out));
        QStringList arguments{"list",    regatta_, "--type", QString::number(type),
                              "--class", classes,  "--pdf",  several ? out : out + ".pdf",
                              "--yes"};
        if (type == 131 || type == 25)
            arguments << "--race" << "2";
        const CliResult result = runCli(arguments);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // Only the PDF files lying directly in the folder are read back.
        const QStringList pdfs =
            several ? QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files)
                    : QStringList{out + ".pdf"};
        QVERIFY(!pdfs.isEmpty());
        for (const QString& pdf : pdfs) {
            const QString text = pdfText(several ? QDir(out).filePath(pdf) : pdf);
            // More than 200 characters rules out an empty PDF and the pdftotext message.
            QVERIFY2(text.size() > 200, qPrintable(text));
            // A cut code, number or heading ("D…", "12…", "G…", "Berech.…").
            static const QRegularExpression cutCode(QStringLiteral("[0-9A-ZÄÖÜ.,]…"));
            const QRegularExpressionMatch code = cutCode.match(text);
            QVERIFY2(!code.hasMatch(),
                     qPrintable(text.mid(std::max<qsizetype>(0, code.capturedStart() - 60), 120)));
            // A cut family name of the big class.
            static const QRegularExpression cutName(
                QStringLiteral("(Thiele-Wi|Brandenb|Schmidt-R|Kowal)[a-zäöüß-]*…"));
            // A name matches once it is cut after its prefix, for example "Thiele-Wies…" or
            // "Kowalczyk…".
            const QRegularExpressionMatch name = cutName.match(text);
            QVERIFY2(!name.hasMatch(), qPrintable(name.captured(0)));
        }
    }
};

QTEST_MAIN(TestListWidths)
#include "tst_listwidths.moc"
