#include "clirun.h"
#include "directsql.h"
#include "testfiles.h"

#include "output/site/sitefolder.h"

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Result = CliResult;

// Runs a Python script (the Debian packages python3-html5lib and
// python3-openpyxl, installed by scripts/install-deps --dev) on the files
// given; its standard output.
QString python(const QString& script, const QStringList& arguments) {
    // Debian's own Python, which has the packages, before any other on PATH.
    QString python3 =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python3.isEmpty())
        python3 = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python3.isEmpty())
        qFatal("python3 is installed by scripts/install-deps --dev");
    QProcess process;
    process.start(python3, QStringList{QStringLiteral("-c"), script} + arguments);
    if (!process.waitForFinished(60000))
        return QStringLiteral("python did not finish");
    const QString err = QString::fromUtf8(process.readAllStandardError());
    if (err.contains(QLatin1String("ModuleNotFoundError")))
        qFatal("%s: run scripts/install-deps --dev", qPrintable(err));
    return QString::fromUtf8(process.readAllStandardOutput()) + err;
}

// Every page through html5lib's strict parser: one line per page with its
// first parse error, nothing when all parse.
const char* const parseHtml5 = R"py(
import sys, html5lib
for name in sys.argv[1:]:
    try:
        with open(name, 'rb') as f:
            html5lib.HTMLParser(strict=True).parse(f)
    except Exception as e:
        print(name, type(e).__name__, e)
)py";

// The sheets of a workbook with the type of each cell of the first boat
// line (row 4) and its values.
const char* const readWorkbook = R"py(
import sys, json, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheets = {}
for sheet in book.worksheets:
    row = [[type(c.value).__name__, c.value, c.number_format] for c in sheet[4]] if sheet.max_row >= 4 else []
    sheets[sheet.title] = row
print(json.dumps(sheets))
)py";

QStringList filesBelow(const QString& folder, const QString& pattern = QStringLiteral("*")) {
    QStringList files;
    QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Every file below a folder, hidden ones too, by its path inside it.
QMap<QString, QByteArray> folderBytes(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

QString readText(const QString& file) {
    return QString::fromUtf8(readBytes(file));
}

QJsonObject readJson(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

class TestSiteCommand : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString regatta_;
    QString site_;
    QList<int> classes_;

    QString file(const char* letter) const {
        return dir_.filePath(QStringLiteral("Beispiel-Regatta.%1").arg(QLatin1String(letter)) +
                             QStringLiteral("04"));
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(runCli({"example", dir_.path()}).exitCode, 0);
        regatta_ = dir_.filePath("Beispiel-Regatta.r04");
        for (const QString& number :
             queryTexts(file("K"), "SELECT KlNr FROM Klassen ORDER BY KlNr"))
            classes_ << number.toInt();
        QVERIFY(classes_.size() > 1);
        site_ = dir_.filePath("site");
        const Result result = runCli({"site", regatta_, site_});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QVERIFY(result.out.startsWith("Ergebnis-Webseite geschrieben: "));
    }

    void indexLinksEveryClass() {
        const QString index = readText(QDir(site_).filePath("index.html"));
        const QStringList names = queryTexts(file("K"), "SELECT KlName FROM Klassen ORDER BY KlNr");
        QCOMPARE(names.size(), classes_.size());
        const QRegularExpression links(QStringLiteral("<h2><a href=\"([^\"]+)\">([^<]*)</a></h2>"));
        QStringList linked, targets;
        for (auto match = links.globalMatch(index); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            targets << m.captured(1);
            linked << m.captured(2);
        }
        QCOMPARE(linked.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(linked[i], names[i].trimmed().toHtmlEscaped());
            QVERIFY2(QFileInfo::exists(QDir(site_).filePath(targets[i])), qPrintable(targets[i]));
            const QString folder = QFileInfo(QDir(site_).filePath(targets[i])).absolutePath();
            for (const char* page : {"meldeliste.html", "wettfahrten.html", "results.json"})
                QVERIFY2(QFileInfo::exists(QDir(folder).filePath(page)), page);
        }
        QVERIFY(index.contains("<meta name=\"viewport\""));
        QVERIFY(index.contains("<meta charset=\"utf-8\">"));
        QVERIFY(QFileInfo::exists(QDir(site_).filePath("ergebnisse.css")));
    }

    void everyPageParsesAsHtml5() {
        const QStringList pages = filesBelow(site_, QStringLiteral("*.html"));
        QVERIFY(pages.size() >= 1 + 3 * classes_.size());
        QCOMPARE(python(parseHtml5, pages), QString());
    }

    // Each class's results page shows every race the scoring run scored,
    // and its JSON carries the totals `score --dry-run --json` computes.
    void scoredRacesAndTotals_data() {
        QTest::addColumn<int>("classNumber");
        for (int classNumber : classes_)
            QTest::newRow(qPrintable(QString::number(classNumber))) << classNumber;
    }
    void scoredRacesAndTotals() {
        QFETCH(int, classNumber);
        const Result score = runCli(
            {"score", regatta_, "--class", QString::number(classNumber), "--dry-run", "--json"});
        const QString folder =
            QFileInfo(QDir(site_).filePath(QStringLiteral("%1-").arg(classNumber))).absolutePath();
        QStringList matches =
            QDir(site_).entryList({QStringLiteral("%1-*").arg(classNumber)}, QDir::Dirs);
        if (matches.isEmpty())
            matches = QDir(site_).entryList({QString::number(classNumber)}, QDir::Dirs);
        QCOMPARE(matches.size(), 1);
        const QString classFolder = QDir(site_).filePath(matches.first());
        const QJsonObject site = readJson(readText(QDir(classFolder).filePath("results.json")));
        const QString page = readText(QDir(classFolder).filePath("index.html"));
        Q_UNUSED(folder)
        if (score.exitCode != 0) {
            // No results yet: the entry list and the note, nothing else.
            QCOMPARE(site.value("scored").toBool(), false);
            QVERIFY(page.contains("noch keine Wertung"));
            return;
        }
        const QJsonObject scored = readJson(score.out);
        QCOMPARE(site.value("races").toArray(), scored.value("races").toArray());
        for (const QJsonValue race : scored.value("races").toArray())
            QVERIFY2(page.contains(QStringLiteral(">W%1</th>").arg(race.toInt())),
                     qPrintable(QString::number(race.toInt())));
        // The points of the leading boats as a chart, with its values as a table.
        QVERIFY(page.contains("<svg") && page.contains("<desc"));
        QVERIFY(page.contains("<details><summary>Als Tabelle</summary>"));
        const QJsonArray boats = site.value("boats").toArray();
        const QJsonArray entries = scored.value("entries").toArray();
        QCOMPARE(boats.size(), entries.size());
        for (qsizetype i = 0; i < boats.size(); ++i) {
            const QJsonObject boat = boats[i].toObject(), entry = entries[i].toObject();
            QCOMPARE(boat.value("sailNumber").toString(), entry.value("sailNumber").toString());
            QCOMPARE(boat.value("rank").toInt(), entry.value("rank").toInt());
            QCOMPARE(float(boat.value("total").toDouble()), float(entry.value("total").toDouble()));
        }
    }

    void workbookHasTypedCells() {
        const QString workbook = QDir(site_).filePath("Ergebnisse.xlsx");
        QVERIFY(QFileInfo::exists(workbook));
        const QJsonObject sheets = readJson(python(readWorkbook, {workbook}));
        QCOMPARE(sheets.size(), classes_.size());
        int typed = 0, discards = 0;
        for (const QString& name : sheets.keys()) {
            const QJsonArray row = sheets.value(name).toArray();
            if (row.isEmpty())
                continue;
            // Rank, country, sail number, name, club, crew, the races, the
            // total (and the ranking-list points).
            QCOMPARE(row[0].toArray()[0].toString(), QStringLiteral("int"));
            QCOMPARE(row[2].toArray()[0].toString(), QStringLiteral("str"));
            const QJsonArray total = row.last().toArray();
            QVERIFY2(total[0].toString() == "float" || total[0].toString() == "int",
                     qPrintable(name));
            for (qsizetype c = 6; c + 1 < row.size(); ++c) {
                const QJsonArray cell = row[c].toArray();
                const QString type = cell[0].toString();
                QVERIFY2(type == "float" || type == "int" || type == "str" || type == "NoneType",
                         qPrintable(type));
                if (type == "str")
                    QVERIFY2(cell[1].toString().contains(QRegularExpression("[A-Z]{3}")),
                             qPrintable(cell[1].toString()));
                if (type != "str" && cell[2].toString().startsWith('('))
                    ++discards; // a discarded race stays a number, shown in parentheses
            }
            ++typed;
        }
        QVERIFY(typed > 0);
        QVERIFY(discards > 0);
    }

    // A class without scored races gets its entry list and the note.
    void classWithoutScoring() {
        QTemporaryDir copy;
        const QString group = copy.filePath("Neu.r04");
        QCOMPARE(runCli({"copy", regatta_, group}).exitCode, 0);
        bool ok = false;
        runSql(copy.filePath("Neu.K04"),
               QStringLiteral("UPDATE Klassen SET Gewert_Wf = '000000000000000' WHERE KlNr = %1")
                   .arg(classes_.last()),
               &ok);
        QVERIFY(ok);
        const QString folder = copy.filePath("web");
        const Result result =
            runCli({"site", group, folder, "--class", QString::number(classes_.last())});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList folders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        const QDir classDir(QDir(folder).filePath(folders.first()));
        QVERIFY(readText(QDir(folder).filePath("index.html")).contains("noch keine Wertung"));
        QVERIFY(readText(classDir.filePath("index.html")).contains("noch keine Wertung"));
        QVERIFY(readText(classDir.filePath("meldeliste.html")).contains("<tbody>\n<tr>"));
        QVERIFY(!classDir.exists("boote.html"));
        QCOMPARE(readJson(readText(classDir.filePath("results.json"))).value("scored").toBool(),
                 false);
    }

    // A second run over unchanged data writes the same bytes, but for the
    // one visible time the index page was made.
    void secondRunWritesSameBytes() {
        const QMap<QString, QByteArray> before = folderBytes(site_);
        const Result again = runCli({"site", regatta_, site_});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        const QMap<QString, QByteArray> after = folderBytes(site_);
        QCOMPARE(after.keys(), before.keys());
        const QRegularExpression made(QStringLiteral("<p class=\"made\">[^<]*</p>"));
        for (const QString& name : before.keys()) {
            QByteArray a = before[name], b = after[name];
            if (name == QLatin1String("index.html")) {
                a = QString::fromUtf8(a).replace(made, QString()).toUtf8();
                b = QString::fromUtf8(b).replace(made, QString()).toUtf8();
            }
            QVERIFY2(a == b, qPrintable(name));
        }
        // Nothing is left beside the site.
        QCOMPARE(QDir(dir_.path()).entryList({".site*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // A site whose writing fails before its list of files is written (the
    // first file of the new site, a file halfway through, the workbook, the
    // list) leaves the old site byte for byte as it was and nothing beside
    // it, and says so in German, naming the folder.
    void failedWriteKeepsTheOldSite_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("share"); // of the files written when it fails
        QTest::newRow("first file") << "write" << 0.0;
        QTest::newRow("halfway") << "write" << 0.5;
        QTest::newRow("workbook") << "write" << 1.0;
        QTest::newRow("list") << "list" << 0.0;
    }
    void failedWriteKeepsTheOldSite() {
        QFETCH(QString, step);
        QFETCH(double, share);
        const QMap<QString, QByteArray> before = folderBytes(site_);
        QVERIFY(before.contains(QStringLiteral("Ergebnisse.xlsx")));
        const int failAt = std::max(1, int(share * double(before.size() - 1)));
        int count = 0;
        QString refused;
        output::SiteFolder::setProbe([&](const QString& probed, const QString& path) {
            if (probed != step || ++count != failAt)
                return true;
            refused = path;
            return false;
        });
        const auto noProbe = qScopeGuard([] { output::SiteFolder::setProbe({}); });
        const Result result = runCli({"site", regatta_, site_});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(!refused.isEmpty(), qPrintable(result.err)); // the step was reached
        if (share == 1.0)
            QVERIFY2(refused.endsWith("/Ergebnisse.xlsx"), qPrintable(refused));
        QVERIFY2(result.err.contains(QStringLiteral("Die Ergebnis-Webseite kann nicht in den "
                                                    "Ordner \"%1\" geschrieben werden")
                                         .arg(QDir::toNativeSeparators(site_))),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains("Der Ordner bleibt, wie er war."), qPrintable(result.err));
        QCOMPARE(folderBytes(site_), before);
        QCOMPARE(QDir(dir_.path()).entryList({".site*"}, QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // Files of the user's own beside the site (an imprint, photos, a
    // .htaccess) stay through every run; the site's own files that a run no
    // longer has go. A file of the site's name that the site did not write
    // is refused with its name.
    void foreignFilesStay() {
        QTemporaryDir copy;
        const QString folder = copy.filePath("web");
        QCOMPARE(runCli({"site", regatta_, folder}).exitCode, 0);
        const QMap<QString, QByteArray> mine{{"impressum.html", "<p>Impressum</p>"},
                                             {"fotos/start.jpg", "JPEG"},
                                             {".htaccess", "Options -Indexes"}};
        for (auto it = mine.begin(); it != mine.end(); ++it) {
            QVERIFY(QDir().mkpath(QFileInfo(QDir(folder).filePath(it.key())).absolutePath()));
            QVERIFY(writeBytes(QDir(folder).filePath(it.key()), it.value()));
        }
        // An own file of the last run that this run does not write.
        const QString list = QDir(folder).filePath(".vindrella-webseite");
        QVERIFY(writeBytes(list, readBytes(list) + "alt.html\n"));
        QVERIFY(writeBytes(QDir(folder).filePath("alt.html"), "von der Webseite"));
        const Result second = runCli({"site", regatta_, folder});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        const QMap<QString, QByteArray> after = folderBytes(folder);
        for (auto it = mine.begin(); it != mine.end(); ++it)
            QCOMPARE(after.value(it.key()), it.value());
        QVERIFY(!after.contains("alt.html"));
        QVERIFY(after.contains("index.html"));
        QCOMPARE(
            QDir(copy.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"web"});

        // A folder of other files takes the site beside them; a file of
        // the site's name that is not the site's is refused.
        QTemporaryDir other;
        QVERIFY(writeBytes(other.filePath("Brief.txt"), "bleibt"));
        QCOMPARE(runCli({"site", regatta_, other.path()}).exitCode, 0);
        QCOMPARE(readBytes(other.filePath("Brief.txt")), QByteArray("bleibt"));
        QTemporaryDir taken;
        QVERIFY(writeBytes(taken.filePath("index.html"), "meine Seite"));
        const Result refused = runCli({"site", regatta_, taken.path()});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains("Er enthält die Datei \"index.html\", die nicht von der "
                                      "Ergebnis-Webseite stammt."),
                 qPrintable(refused.err));
        QCOMPARE(
            QDir(taken.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"index.html"});
        QCOMPARE(readBytes(taken.filePath("index.html")), QByteArray("meine Seite"));
    }

    // A run killed at any step leaves a whole site (the old or, once its
    // list is written, a mix the next run finishes); the next run leaves
    // the new site, the user's file and nothing beside the folder.
    void killAtEveryStep() {
        QTemporaryDir copy;
        const QString group = copy.filePath("Kill.r04");
        QCOMPARE(runCli({"copy", regatta_, group}).exitCode, 0);
        const QString folder = copy.filePath("web");
        QCOMPARE(runCli({"site", group, folder}).exitCode, 0);
        QVERIFY(writeBytes(QDir(folder).filePath("impressum.html"), "eigen"));
        bool ok = false;
        runSql(copy.filePath("Kill.r04"), "UPDATE Regatta SET RegName = 'Neuer Name'", &ok);
        QVERIFY(ok);
        const QMap<QString, QByteArray> oldSite = folderBytes(folder);
        int stops = 0;
        for (int stopAt = 1;; ++stopAt) {
            QDir(folder).removeRecursively();
            QVERIFY(QDir().mkpath(folder));
            for (auto it = oldSite.begin(); it != oldSite.end(); ++it) {
                QDir().mkpath(QFileInfo(QDir(folder).filePath(it.key())).absolutePath());
                QVERIFY(writeBytes(QDir(folder).filePath(it.key()), it.value()));
            }
            const pid_t child = ::fork();
            if (child == 0) {
                int count = 0;
                output::SiteFolder::setProbe([&count, stopAt](const QString&, const QString&) {
                    if (++count == stopAt)
                        ::_exit(0);
                    return true;
                });
                runCli({"site", group, folder});
                ::_exit(1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(QFileInfo(folder).isDir());
            QCOMPARE(readBytes(QDir(folder).filePath("impressum.html")), QByteArray("eigen"));
            const Result next = runCli({"site", group, folder});
            QVERIFY2(next.exitCode == 0, qPrintable(next.err));
            QVERIFY(readText(QDir(folder).filePath("index.html")).contains("Neuer Name"));
            QCOMPARE(readBytes(QDir(folder).filePath("impressum.html")), QByteArray("eigen"));
            QCOMPARE(QDir(copy.path()).entryList({".web*"}, QDir::AllEntries | QDir::Hidden),
                     QStringList());
            if (WEXITSTATUS(status) == 1)
                break;
            ++stops;
        }
        qInfo("site killed at %d steps", stops);
        QVERIFY(stops > 10);
    }

    // What the earlier way of writing left beside the folder goes; an old
    // site moved aside and never replaced comes back first.
    void leftoversOfEarlierRunsGo() {
        QTemporaryDir copy;
        const QString folder = copy.filePath("web");
        QCOMPARE(runCli({"site", regatta_, folder}).exitCode, 0);
        QVERIFY(QDir().rename(folder, copy.filePath(".web.alt1")));
        QVERIFY(QDir().mkpath(copy.filePath(".web.neu-abc123/halb")));
        QVERIFY(writeBytes(QDir(copy.filePath(".web.alt1")).filePath("impressum.html"), "eigen"));
        QCOMPARE(runCli({"site", regatta_, folder}).exitCode, 0);
        QCOMPARE(readBytes(QDir(folder).filePath("impressum.html")), QByteArray("eigen"));
        QCOMPARE(
            QDir(copy.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"web"});
    }

    // Names with markup, quotes, right-to-left text and emoji stay text and
    // whole.
    void hostileNamesStayText() {
        QTemporaryDir copy;
        const QString group = copy.filePath("Feind.r04");
        QCOMPARE(runCli({"copy", regatta_, group}).exitCode, 0);
        // Short enough for the fields, so nothing of it is cut.
        const QString hostile = QStringLiteral("<s>\"&'</s>\u05D0\U0001F600");
        const QString k = copy.filePath("Feind.K04"), s = copy.filePath("Feind.S04");
        bool ok = false;
        runSql(k, QStringLiteral("UPDATE Klassen SET KlName = '<script>\"x\"</script>'"), &ok);
        QVERIFY(ok);
        runSql(s,
               QStringLiteral("UPDATE Segler SET StmName = '%1'")
                   .arg(QString(hostile).replace("'", "''")),
               &ok);
        QVERIFY(ok);
        const QString folder = copy.filePath("web");
        const Result result = runCli({"site", group, folder});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        const QStringList pages = filesBelow(folder, QStringLiteral("*.html"));
        QCOMPARE(python(parseHtml5, pages), QString());
        bool seen = false;
        for (const QString& page : pages) {
            const QString html = readText(page);
            // Only the page's own script (search and sort) runs.
            QVERIFY2(html.count("<script") == html.count("<script>\n(function () {"),
                     qPrintable(page));
            QVERIFY2(!html.contains("<script>\"x\""), qPrintable(page));
            seen = seen || html.contains(hostile.toHtmlEscaped());
        }
        QVERIFY(seen);
        // The JSON carries the name whole.
        bool inJson = false;
        for (const QString& json : filesBelow(folder, QStringLiteral("results.json"))) {
            const QJsonDocument document = QJsonDocument::fromJson(readBytes(json));
            QVERIFY2(document.isObject(), qPrintable(json));
            for (const QJsonValue boat : document.object().value("boats").toArray())
                inJson = inJson || boat.toObject().value("helmsman").toString().contains(hostile);
        }
        QVERIFY(inJson);
        QVERIFY(readText(QDir(folder).filePath("index.html"))
                    .contains("&lt;script&gt;&quot;x&quot;&lt;/script&gt;"));
    }

    // A folder that cannot be made is refused with its name and the reason.
    void refusedFolders() {
        QTemporaryDir other;
        writeBytes(other.filePath("eine-Datei"), "x");
        const QString below = other.filePath("eine-Datei/site");
        const Result result = runCli({"site", regatta_, below});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Die Ergebnis-Webseite kann nicht in den Ordner"),
                 qPrintable(result.err));
        QVERIFY2(result.err.contains(QDir::toNativeSeparators(below)), qPrintable(result.err));
    }

    void wrongCalls_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("no folder")
            << QStringList{"a.r04"} << 2 << "\"site\" erwartet 2 Argument(e), nicht 1.";
        QTest::newRow("bad class") << QStringList{"a.r04", "x", "--class", "16"} << 2
                                   << "\"16\" ist keine Klassen-Nr. (1 bis 15).";
        QTest::newRow("bad status") << QStringList{"a.r04", "x", "--status", "3"} << 2
                                    << "Der Ergebnis-Status muss 0, 1 oder 2 sein.";
    }
    void wrongCalls() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        const Result result = runCli(QStringList{"site"} + arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.err.contains(error), qPrintable(result.err));
    }
};

QTEST_MAIN(TestSiteCommand)
#include "tst_sitecommand.moc"
