#include "clirun.h"
#include "directsql.h"
#include "testfiles.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// A regatta written on one desktop must score and print alike on any other:
// the program runs here under a German, an English and the neutral locale
// (the locale of a process is fixed when it starts).

namespace {

const QString german = QStringLiteral("de_DE.UTF-8");
const QString english = QStringLiteral("en_US.UTF-8");
const QString neutral = QStringLiteral("C.UTF-8");

CliResult runUnder(const QString& locale, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(environment);
    process.start(cliProgram(), arguments);
    CliResult result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// What a scored group gives: the score command's tables, the stored points
// and totals, and the text file of the results list of every class.
struct Outcome {
    QString scored;
    QStringList stored;
    QByteArray list;
};

const QStringList classes{"1", "2", "3", "4"};

QString groupFile(const QString& folder) {
    return folder + QStringLiteral("/Beispiel-Regatta.r04");
}

// The example written under one locale, or false.
bool writeExample(const QString& locale, const QString& folder) {
    const CliResult made = runUnder(locale, {"example", folder});
    if (made.exitCode != 0)
        qWarning().noquote() << made.err;
    return made.exitCode == 0;
}

Outcome scoreAndList(const QString& locale, const QString& folder) {
    Outcome outcome;
    for (const QString& k : classes) {
        const CliResult run =
            runUnder(locale, {"score", groupFile(folder), "--class", k, "--races", "all"});
        outcome.scored += QStringLiteral("exit %1\n").arg(run.exitCode) + run.out + run.err;
    }
    const QString base = folder + QStringLiteral("/Beispiel-Regatta");
    outcome.stored =
        queryTexts(base + ".S04", "SELECT SSNr, GesamtRg, GesamtPk FROM Segler ORDER BY SSNr") +
        queryTexts(base + ".E04", "SELECT SSNr, Wfx, WfPkt, WiedgutPkt FROM Ergeb "
                                  "ORDER BY SSNr, Wfx");
    const QString lists = folder + QStringLiteral("/Listen");
    QDir().mkpath(lists);
    const CliResult listed = runUnder(locale, {"list", groupFile(folder), "--type", "246",
                                               "--class", classes.join(','), "--text", lists});
    outcome.scored += QStringLiteral("list exit %1\n").arg(listed.exitCode) + listed.err;
    for (const QString& name : QDir(lists).entryList(QDir::Files, QDir::Name))
        outcome.list += name.toUtf8() + '\n' + readBytes(lists + '/' + name);
    return outcome;
}

} // namespace

class TestLocales : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    Outcome reference_; // written, scored and listed on a German desktop
    int runs_ = 0;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString folder = dir_.filePath("de");
        QVERIFY(writeExample(german, folder));
        reference_ = scoreAndList(german, folder);
        QVERIFY2(!reference_.list.isEmpty(), qPrintable(reference_.scored));
        QCOMPARE(reference_.scored.count(QStringLiteral("exit 0\n")), classes.size() + 1);
    }

    // The stored texts and the printed numbers carry the comma of the
    // German interface.
    void germanReferenceUsesTheComma() {
        const QString stored = reference_.stored.join('\n');
        QVERIFY(stored.contains(QStringLiteral("|3,5")));
        QVERIFY(stored.contains(QRegularExpression(QStringLiteral("\\|[0-9]+,[0-9]\\n"))));
        QVERIFY(!stored.contains(QRegularExpression(QStringLiteral("[0-9]\\.[0-9]"))));
        const QString list = QString::fromLatin1(reference_.list);
        QVERIFY(list.contains(QRegularExpression(QStringLiteral("\\t[0-9]+,[0-9]\\t"))));
        QVERIFY(!list.contains(QRegularExpression(QStringLiteral("\\t[0-9]+\\.[0-9]+\\t"))));
    }

    void sameOnEveryDesktop_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("scored");
        QTest::addColumn<bool>("pointsStoredWithPoint");
        QTest::newRow("German file, English desktop") << german << english << false;
        QTest::newRow("German file, neutral locale") << german << neutral << false;
        QTest::newRow("English file, German desktop") << english << german << false;
        QTest::newRow("English file, English desktop") << english << english << false;
        QTest::newRow("neutral file, English desktop") << neutral << english << false;
        // An older build on an English desktop stored its numbers with a
        // point: they read alike.
        QTest::newRow("points stored with a point") << english << english << true;
    }
    void sameOnEveryDesktop() {
        QFETCH(QString, written);
        QFETCH(QString, scored);
        QFETCH(bool, pointsStoredWithPoint);
        const QString folder = dir_.filePath(QStringLiteral("run%1").arg(++runs_));
        QVERIFY(writeExample(written, folder));
        if (pointsStoredWithPoint) {
            bool ok = false;
            runSql(folder + "/Beispiel-Regatta.E04",
                   "UPDATE Ergeb SET WiedgutPkt = replace(WiedgutPkt, ',', '.')", &ok);
            QVERIFY(ok);
            QCOMPARE(queryTexts(folder + "/Beispiel-Regatta.E04",
                                "SELECT count(*) FROM Ergeb WHERE WiedgutPkt = '3.5'"),
                     QStringList{"1"});
        }
        const Outcome outcome = scoreAndList(scored, folder);
        QStringList stored = reference_.stored;
        if (pointsStoredWithPoint) // the typed redress stays as it was typed
            stored.replaceInStrings(QRegularExpression(QStringLiteral("\\|3,5$")), "|3.5");
        QCOMPARE(outcome.scored, reference_.scored);
        QCOMPARE(outcome.stored, stored);
        QCOMPARE(outcome.list, reference_.list);
    }
};

QTEST_GUILESS_MAIN(TestLocales)
#include "tst_locales.moc"
