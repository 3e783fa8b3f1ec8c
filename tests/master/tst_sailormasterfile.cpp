#include "directsql.h"
#include "master/masterfile.h"
#include "master/sailorcolumns.h"
#include "master/sailorexport.h"
#include "master/sailorrules.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/schema.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace master;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::TableId;

namespace {

struct SailorFile {
    ScriptedUi ui;
    SailorRules rules;
    MasterFile file{MasterKind::Stamm, ui};
    SailorFile() { file.setRules(&rules, &rules); }

    // Adds a helmsman through the view, as the grid does.
    bool add(const QString& name, const QString& sailNumber, const QVariantMap& more = {}) {
        store::View& view = file.view();
        if (!view.insert())
            return false;
        view.setValue("IndName", name);
        view.setValue("StmName", name);
        view.setValue("SNr", sailNumber);
        for (auto it = more.begin(); it != more.end(); ++it)
            view.setValue(it.key(), it.value());
        return view.post();
    }
};

QStringList fileNames(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestSailorMasterFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    void init() {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }

    void newFileIsNamedBySaveAs() {
        SailorFile s;
        s.file.setDefaultFolder(dir.path());
        QVERIFY(writeBytes(path("Unbenannt1.db"), "belegt"));
        s.ui.fileNames.enqueue(path("Segler.db"));
        QVERIFY(s.file.newFile());
        QCOMPARE(s.ui.dialogs.size(), 1);
        QCOMPARE(s.ui.dialogs[0].title, QString("Segler-Stammdatei Speichern unter..."));
        QCOMPARE(s.ui.dialogs[0].filter, QString("Segler-Stammdaten (*.db)|*.db"));
        // The first free name, in the ini folder while no file was chosen.
        QCOMPARE(s.ui.dialogs[0].fileName, QString("Unbenannt2.db"));
        QCOMPARE(s.file.caption(), "   Segler-Stammdatenbank  -  [" + path("Segler.db") + "]");
        QCOMPARE(fileNames(dir.path()), QStringList({"Segler.db", "Unbenannt1.db"}));
        QCOMPARE(
            queryTexts(path("Segler.db"), "SELECT name FROM pragma_table_info('Stamm')").first(),
            QString("IndName"));
        QVERIFY(s.ui.messages.isEmpty());
    }

    void newFileWithSaveAsCancelledLeavesNothing() {
        SailorFile s;
        s.file.setDefaultFolder(dir.path());
        QVERIFY(s.file.createFile(path("Alt.db")));
        QVERIFY(s.add("Meier", "123"));
        QVERIFY(!s.file.newFile()); // the dialog is cancelled
        QCOMPARE(fileNames(dir.path()), QStringList{"Alt.db"});
        // The file open before is open again.
        QVERIFY(s.file.isOpen());
        QCOMPARE(s.file.fileName(), path("Alt.db"));
        QCOMPARE(s.file.view().count(), 1);
        QVERIFY(s.file.close());
        QCOMPARE(s.file.caption(), QString("   Segler-Stammdatenbank"));
    }

    // A file whose first column is another is refused; the open one stays.
    void openRefusesAnotherLayout_data() {
        QTest::addColumn<QString>("content"); // "clubs", "text", "missing"
        QTest::addColumn<QString>("message");
        QTest::newRow("club file") << "clubs"
                                   << "Das Datei-Format von\r\"%1\"\rentspricht  n i c h t  dem "
                                      "Format einer Seglerstammdatei !";
        QTest::newRow("no database") << "text"
                                     << "Das Datei-Format von\r\"%1\"\rentspricht  n i c h t  "
                                        "dem Format einer Seglerstammdatei !";
        QTest::newRow("missing") << "missing"
                                 << "Die Seglerstammdatei\r\"%1\"\rwurde  n i c h t  gefunden!";
    }
    void openRefusesAnotherLayout() {
        QFETCH(QString, content);
        QFETCH(QString, message);
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        const QString other = path("Anders.db");
        if (content == "clubs")
            QVERIFY(store::Table::create(other, store::tableLayout(TableId::Clubs), nullptr));
        else if (content == "text")
            QVERIFY(writeBytes(other, "IndName;StmName\r\n"));
        QVERIFY(!s.file.openFile(other));
        QCOMPARE(s.ui.texts(), QStringList{message.arg(other)});
        QCOMPARE(s.file.fileName(), path("Segler.db"));
        QVERIFY(s.file.isOpen());
    }

    void openFileCanBeDeleted() {
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Meier", "123"));
        s.ui.fileNames.enqueue(path("Segler.db"));
        QVERIFY(s.file.deleteFile());
        QCOMPARE(s.ui.dialogs.first().title, QString("Segler-Stammdatei löschen..."));
        QCOMPARE(s.ui.texts(), QStringList{"Soll die Segler-Stammdatei\r\"" + path("Segler.db") +
                                           "\"\rgelöscht werden?"});
        QCOMPARE(s.ui.messages.first().icon, Icon::Warning);
        QVERIFY(!s.file.isOpen());
        QVERIFY(fileNames(dir.path()).isEmpty());

        s.ui.clear();
        QVERIFY(!s.file.deleteFile(path("Segler.db")));
        QCOMPARE(s.ui.lastText(), "Die zu löschende Segler-Stammdatei\r\"" + path("Segler.db") +
                                      "\"\rwurde  n i c h t  gefunden!");
    }

    void saveAsCopiesAndOpensTheTarget() {
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Meier", "123"));
        QVERIFY(writeBytes(path("Ziel.db"), "alt"));
        s.ui.fileNames << path("Ziel.db") << path("Ziel.db");
        s.ui.answers << Answer::No;
        QVERIFY(!s.file.saveAs());
        QCOMPARE(s.ui.texts(),
                 QStringList{"Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"});
        QCOMPARE(readBytes(path("Ziel.db")), QByteArray("alt"));
        QVERIFY(s.file.saveAs());
        QCOMPARE(s.file.fileName(), path("Ziel.db"));
        QCOMPARE(s.file.view().count(), 1);
        // Saving under its own name asks nothing.
        s.ui.clear();
        s.ui.fileNames << path("Ziel.db");
        QVERIFY(s.file.saveAs());
        QVERIFY(s.ui.messages.isEmpty());
    }

    // The sort key follows the sail number, the identity the names.
    void sortKeyFollowsSailNumber() {
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Meier", "123"));
        store::View& view = s.file.view();
        QCOMPARE(view.text("SSNr"), QString("       123"));
        QVERIFY(view.edit());
        view.setValue("SNr", "4711");
        QVERIFY(view.post());
        QCOMPARE(queryTexts(path("Segler.db"), "SELECT SSNr FROM Stamm"),
                 QStringList{"      4711"});
        // The identity follows the names typed into the grid.
        QVERIFY(view.edit());
        view.setValue("StmName", " Schulz");
        view.setValue("StmVName", "Eva");
        QVERIFY(view.post());
        QCOMPARE(queryTexts(path("Segler.db"), "SELECT IndName || '|' || SSNr FROM Stamm"),
                 QStringList{"SchulzEva|      4711"});
    }

    void exportFollowsTheExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected"); // a part of the file
        QTest::newRow("htm with the text filter")
            << "liste.htm" << QByteArray("<td>M\xfcller &lt;Kiel&gt;</td>");
        QTest::newRow("text, code page 1252")
            << "liste.txt"
            << QByteArray("Name\tVorname\tLand\tSegel-Nr\r\nM\xfcller <Kiel>\tJan\tGER\t"
                          "123\r\n");
        QTest::newRow("spreadsheet") << "liste.xlsx" << QByteArray("PK");
    }
    void exportFollowsTheExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Müller <Kiel>", "123", {{"StmVName", "Jan"}, {"Nat", "GER"}}));
        const QList<GridColumn> columns = defaultShownColumns(SailorGrid::Master).mid(0, 4);
        QString folder = dir.path();
        s.ui.fileNames << path(name);
        s.ui.answers << Answer::Yes; // all rows
        QVERIFY(exportSailors(s.file, columns, {}, folder));
        QCOMPARE(s.ui.dialogs.first().filter,
                 QString("Text-Dateien (*.txt)|*.txt|Excel-Tabellen (*.xlsx)|*.xlsx|"
                         "HTML-Dateien (*.htm)|*.htm"));
        QCOMPARE(s.ui.texts().size(), 1);
        QCOMPARE(s.ui.messages.first().buttons, Buttons::YesNoCancel);
        const QByteArray written = readBytes(path(name));
        QVERIFY2(written.contains(expected), written.left(400).constData());
        QCOMPARE(fileNames(dir.path()), QStringList({"Segler.db", name}));
    }

    void exportWritesMarkedRowsOnly() {
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Meier", "1"));
        QVERIFY(s.add("Schulz", "2"));
        QString folder;
        s.ui.fileNames << path("liste.txt");
        s.ui.answers << Answer::No; // the marked rows
        QVERIFY(exportSailors(s.file, {{"StmName", "Name"}}, {s.file.view().rowIdAt(1)}, folder));
        QCOMPARE(readBytes(path("liste.txt")), QByteArray("Name\r\nSchulz\r\n"));
        QCOMPARE(folder, dir.path());
    }

    void exportToAMissingFolderLeavesNoFile() {
        SailorFile s;
        QVERIFY(s.file.createFile(path("Segler.db")));
        QVERIFY(s.add("Meier", "1"));
        for (const QString& name : {"fehlt/liste.txt", "fehlt/liste.xlsx"}) {
            s.ui.clear();
            QString folder;
            s.ui.fileNames << path(name);
            QVERIFY(!exportSailors(s.file, {{"StmName", "Name"}}, {}, folder));
            QCOMPARE(s.ui.messages.size(), 3);
            QCOMPARE(s.ui.messages[1].text, store::generalErrorText(770));
        }
        QCOMPARE(fileNames(dir.path()), QStringList{"Segler.db"});
        QVERIFY(!QFileInfo::exists(path("fehlt")));
    }

    void chooserItemsInOrder() {
        QStringList master;
        for (const SailorColumn& column : sailorColumns(SailorGrid::Master))
            if (!column.chooserItem.isEmpty())
                master << column.chooserItem;
        QCOMPARE(master.size(), 33);
        QCOMPARE(master.mid(17, 5),
                 QStringList({"GPH für ORC-Club-Wertung", "Regatta-Veranstaltung", "Regatta-Datum",
                              "Wertungsklasse", "2. Crew Name"}));
        QCOMPARE(sailorColumns(SailorGrid::Entries).size(),
                 sailorColumns(SailorGrid::Master).size() - 3);
    }
};

QTEST_GUILESS_MAIN(TestSailorMasterFile)
#include "tst_sailormasterfile.moc"
