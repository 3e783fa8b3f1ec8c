#include "directsql.h"
#include "master/clubdatabase.h"
#include "master/masterfile.h"
#include "scriptedui.h"
#include "store/schema.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace master;
using store::Answer;
using store::Buttons;
using store::Icon;
using store::TableId;

namespace {

// A master file of the kind made by the program's own New, holding the
// given clubs (abbreviation, number).
QString makeClubFile(const QString& path, const QList<QPair<QString, QString>>& clubs) {
    ScriptedUi ui;
    ClubDatabase db(ui);
    ui.fileNames.enqueue(path);
    if (!db.file().newFile())
        return {};
    for (const auto& [club, number] : clubs)
        db.add(club, number, club + " Name", {});
    db.file().close();
    return path;
}

QString makeTable(const QString& path, TableId table) {
    return store::Table::create(path, store::tableLayout(table), nullptr) ? path : QString();
}

int indexCount(const QString& path) {
    return runSql(path, "SELECT count(*) FROM sqlite_master WHERE type='index'")
        .value(0)
        .value(0)
        .toInt();
}

} // namespace

class TestMasterFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private Q_SLOTS:
    void newFileCreatesAnEmptyTableThatHoldsNoKeyWhenClosed() {
        ScriptedUi ui;
        MasterFile file(MasterKind::Clubs, ui);
        const QString name = path("neu.db");
        ui.fileNames.enqueue(name);
        QVERIFY(file.newFile());
        QCOMPARE(ui.dialogs.size(), 1);
        QCOMPARE(ui.dialogs[0].title, QString("Neue Clubsdatei speichern unter..."));
        QCOMPARE(ui.dialogs[0].filter, QString("Club-Daten (*.db)|*.db"));
        QCOMPARE(ui.dialogs[0].defaultExtension, QString("db"));
        QVERIFY(file.isOpen());
        QVERIFY(file.isEmpty());
        QCOMPARE(file.caption(), "   Club-Datenbank  -  [" + name + "]");
        QCOMPARE(indexCount(name), 1);
        QVERIFY(file.close());
        QCOMPARE(indexCount(name), 0);
        QCOMPARE(queryTexts(name, "SELECT name FROM pragma_table_info('Clubs')"),
                 QStringList({"ClubIndex", "Club", "DSVNr", "ClubName", "Bemerkung"}));
        QVERIFY(ui.messages.isEmpty());
    }

    void newFileOverAnExistingFileAsksFirst() {
        const QString name = makeClubFile(path("vorhanden.db"), {{"SCK", "12345"}});
        ScriptedUi ui;
        MasterFile file(MasterKind::Boote, ui);
        ui.fileNames << name << name;
        ui.answers << Answer::No << Answer::Yes;
        QVERIFY(!file.newFile());
        QCOMPARE(ui.lastText(),
                 "Die Datei  \"" + name + "\"  existiert bereits!  \rÜberschreiben?");
        QCOMPARE(ui.messages.last().buttons, Buttons::YesNo);
        QCOMPARE(queryTexts(name, "SELECT Club FROM Clubs"), QStringList({"SCK"}));
        QCOMPARE(ui.dialogs.last().title, QString("Neue Bootedatei speichern unter..."));

        QVERIFY(file.newFile());
        QVERIFY(file.isEmpty());
        QCOMPARE(file.caption(), "   Boote-Datenbank  -  [" + name + "]");
        QVERIFY(!QFile::exists(name + ".neu"));
    }

    void newFileThatCannotBeWrittenIsReported() {
        ScriptedUi ui;
        MasterFile file(MasterKind::Clubs, ui);
        const QString name = path("fehlt/ordner/neu.db");
        ui.fileNames.enqueue(name);
        QVERIFY(!file.newFile());
        QVERIFY(!file.isOpen());
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts()[0].startsWith("Fehler-Nr.:  515\r"));
        // With the reason, not only the number.
        QCOMPARE(ui.texts()[1], "Beim Erzeugen einer neuen Clubsdatei\r\"" + name +
                                    "\"\rist ein Fehler aufgetreten!\rDer Ordner \"" +
                                    path("fehlt/ordner") + "\" existiert nicht.");
        QCOMPARE(ui.messages[1].icon, Icon::Error);
    }

    // A file that is refused leaves the open file open under its name.
    void openRefusesWhatIsNoSuchFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("icon");

        const QString missing = path("gibtsnicht.db");
        QTest::newRow("missing club file")
            << int(MasterKind::Clubs) << missing
            << "Die Clubsdatei\r\"" + missing + "\"\rwurde  n i c h t  gefunden!"
            << int(Icon::Warning);
        QTest::newRow("missing boat file")
            << int(MasterKind::Boote) << missing
            << "Die Bootedatei\r\"" + missing + "\"\rwurde  n i c h t  gefunden!"
            << int(Icon::Warning);

        const QString boats = makeTable(path("boote-als-clubs.db"), TableId::Boote);
        QTest::newRow("boat file as club file")
            << int(MasterKind::Clubs) << boats
            << "Das Dateiformat von\r\"" + boats +
                   "\"\rentspricht  n i c h t  dem Format einer Clubsdatei !"
            << int(Icon::Error);
        const QString regatta = makeTable(path("segler.db"), TableId::Segler);
        QTest::newRow("regatta table as boat file")
            << int(MasterKind::Boote) << regatta
            << "Das Dateiformat von\r\"" + regatta +
                   "\"\rentspricht  n i c h t  dem Format einer Bootedatei !"
            << int(Icon::Error);
        const QString text = path("text.db");
        writeBytes(text, "ClubIndex;Club;DSVNr\n");
        QTest::newRow("not a database")
            << int(MasterKind::Clubs) << text
            << "Das Dateiformat von\r\"" + text +
                   "\"\rentspricht  n i c h t  dem Format einer Clubsdatei !"
            << int(Icon::Error);

        // The layout test passes, the table cannot be opened for work.
        const QString readOnly = makeClubFile(path("schreibgeschuetzt.db"), {{"SCK", "1"}});
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
        QTest::newRow("read-only club file")
            << int(MasterKind::Clubs) << readOnly
            << "Fehler-Nr.:  521\rBeim Öffnen der Clubsdatei\r\"" + readOnly +
                   "\"\rist ein Fehler aufgetreten!\rMöglicherweise hat diese Datei  n i c h t  "
                   "das Format einer Clubsdatei.\rBitte öffnen Sie die gewünschte Clubsdatei mit "
                   "dem Öffnen-Dialog."
            << int(Icon::Error);
        const QString lacking = path("ohne-name.db");
        runSql(lacking, "CREATE TABLE Boote (BootIndex TEXT, Aktiv TEXT, Boot TEXT)");
        QTest::newRow("boat file lacking fields")
            << int(MasterKind::Boote) << lacking
            << "Fehler-Nr.:  571\rBeim Öffnen der Bootedatei\r\"" + lacking +
                   "\"\rist ein Fehler aufgetreten!\rMöglicherweise hat diese Datei  n i c h t  "
                   "das Format einer Bootedatei.\rBitte öffnen Sie die gewünschte Bootedatei mit "
                   "dem Öffnen-Dialog."
            << int(Icon::Error);
    }

    void openRefusesWhatIsNoSuchFile() {
        QFETCH(int, kind);
        QFETCH(QString, fileName);
        QFETCH(QString, expected);
        QFETCH(int, icon);
        ScriptedUi ui;
        MasterFile file(MasterKind(kind), ui);
        const QString good = path(QString("gut-%1.db").arg(kind));
        QFile::remove(good);
        QVERIFY(store::Table::create(good, store::tableLayout(file.texts().table), nullptr));
        QVERIFY(file.openFile(good));

        ui.fileNames.enqueue(fileName);
        QVERIFY(!file.openFile());
        QCOMPARE(ui.dialogs.last().title, MasterKind(kind) == MasterKind::Clubs
                                              ? QString("Clubsdatei öffnen...")
                                              : QString("Boote-Datei öffnen..."));
        QCOMPARE(ui.texts(), QStringList{expected});
        QCOMPARE(int(ui.messages[0].icon), icon);
        QCOMPARE(ui.messages[0].buttons, Buttons::Ok);
        QVERIFY(file.isOpen());
        QCOMPARE(file.fileName(), good);
        QCOMPARE(indexCount(good), 1);
    }

    void openSwitchesFilesAndTheDialogFollowsTheFile() {
        const QString first = makeClubFile(path("erste.db"), {{"SCK", "1"}});
        QVERIFY(QDir(dir.path()).mkpath("unter"));
        const QString second = makeClubFile(path("unter/zweite.db"), {});
        QVERIFY(!second.isEmpty());
        ScriptedUi ui;
        ClubDatabase db(ui);
        QVERIFY(db.file().openFile(first));
        ui.fileNames.enqueue(second);
        QVERIFY(db.file().openFile());
        QCOMPARE(ui.dialogs.last().initialFolder, dir.path());
        QCOMPARE(db.file().fileName(), second);
        QCOMPARE(indexCount(first), 0);
        QCOMPARE(indexCount(second), 1);
        ui.fileNames.enqueue(QString());
        QVERIFY(!db.file().openFile());
        QCOMPARE(ui.dialogs.last().initialFolder, dir.filePath("unter"));
        QCOMPARE(db.file().fileName(), second);
        QVERIFY(ui.messages.isEmpty());
    }

    void openPostsAPendingEditFirst() {
        const QString first = makeClubFile(path("offen.db"), {});
        const QString second = makeClubFile(path("andere.db"), {});
        ScriptedUi ui;
        ClubDatabase db(ui);
        QVERIFY(db.file().openFile(first));
        store::View& clubs = db.file().view();
        QVERIFY(clubs.insert());
        clubs.setValue("Club", "WSV");
        QVERIFY(db.file().openFile(second));
        QCOMPARE(queryTexts(first, "SELECT ClubIndex FROM Clubs"), QStringList({"WSV     01"}));

        // A post the rules refuse keeps the file open with the edit.
        QVERIFY(clubs.insert());
        QVERIFY(!db.file().openFile(first));
        QCOMPARE(
            ui.lastText(),
            QString("Bitte eine Club-Abkürzung eingeben!\rDies Feld darf nicht leer bleiben!"));
        QCOMPARE(db.file().fileName(), second);
        QVERIFY(clubs.isEditing());
    }

    void openAutomatically_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no club file named")
            << int(MasterKind::Clubs) << QString()
            << "Das automatische Öffnen der Clubsdatei ist fehlgeschlagen!\rBitte öffnen Sie die "
               "gewünschte Clubsdatei mit dem Öffnen-Dialog.";
        QTest::newRow("no boat file named")
            << int(MasterKind::Boote) << QString()
            << "Das automatische Öffnen der Bootedatei ist fehlgeschlagen!\rBitte öffnen Sie die "
               "gewünschte Bootedatei mit dem Öffnen-Dialog.";
        const QString missing = path("weg.db");
        QTest::newRow("club file missing")
            << int(MasterKind::Clubs) << missing
            << "Die Clubsdatei\r\"" + missing +
                   "\"\rwurde  n i c h t  gefunden!\rBitte öffnen Sie die gewünschte Clubsdatei "
                   "mit dem Öffnen-Dialog.";
        const QString lacking = path("auto-ohne-name.db");
        runSql(lacking, "CREATE TABLE Clubs (ClubIndex TEXT, Club TEXT)");
        QTest::newRow("club file lacking fields")
            << int(MasterKind::Clubs) << lacking
            << "Fehler-Nr.:  526\rBeim automatischen Öffnen der Clubsdatei\r\"" + lacking +
                   "\"\rist ein Fehler aufgetreten!\rMöglicherweise hat diese Datei  n i c h t  "
                   "das Format einer ClubsDatei.\rBitte öffnen Sie die gewünschte Clubsdatei mit "
                   "dem Öffnen-Dialog.";
        const QString boatsLacking = path("auto-boote-ohne.db");
        runSql(boatsLacking, "CREATE TABLE Boote (BootIndex TEXT, Aktiv TEXT)");
        QTest::newRow("boat file lacking fields")
            << int(MasterKind::Boote) << boatsLacking
            << "Fehler-Nr.:  576\rBeim automatischen Öffnen der Bootedatei\r\"" + boatsLacking +
                   "\"\rist ein Fehler aufgetreten!\rMöglicherweise hat diese Datei  n i c h t  "
                   "das Format einer Bootedatei.\rBitte öffnen Sie die gewünschte Bootedatei mit "
                   "dem Öffnen-Dialog.";
    }

    void openAutomatically() {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        ScriptedUi ui;
        MasterFile file(MasterKind(kind), ui);
        file.setFileName(stored);
        QVERIFY(!file.openAutomatically());
        QCOMPARE(ui.texts(), QStringList{expected});
        QVERIFY(!file.isOpen());
        QCOMPARE(file.fileName(), stored);
    }

    void openAutomaticallyKeepsTheOpenFile() {
        const QString name = makeClubFile(path("auto.db"), {{"SCK", "1"}});
        ScriptedUi ui;
        ClubDatabase db(ui);
        db.file().setFileName(name);
        QVERIFY(db.file().openAutomatically());
        QVERIFY(db.file().view().insert());
        db.file().view().setValue("Club", "NEU");
        // Opened again with the next group: the pending edit is left alone.
        QVERIFY(db.file().openAutomatically());
        QVERIFY(db.file().view().isEditing());
        QVERIFY(ui.messages.isEmpty());
    }

    void saveAsCopiesTheFileAndWorksOnTheCopy() {
        const QString name = makeClubFile(path("alt.db"), {{"SCK", "12345"}});
        const QString copy = path("kopie.db");
        ScriptedUi ui;
        ClubDatabase db(ui);
        QVERIFY(db.file().openFile(name));
        ui.fileNames.enqueue(copy);
        QVERIFY(db.file().saveAs());
        QCOMPARE(ui.dialogs.last().title, QString("Clubsdatei speichern unter..."));
        QCOMPARE(db.file().fileName(), copy);
        QCOMPARE(indexCount(name), 0);
        QVERIFY(db.add("WSV", "", "", ""));
        QCOMPARE(queryTexts(copy, "SELECT Club FROM Clubs ORDER BY Club"),
                 QStringList({"SCK", "WSV"}));
        QCOMPARE(queryTexts(name, "SELECT Club FROM Clubs"), QStringList({"SCK"}));
        QVERIFY(ui.messages.isEmpty());
    }

    void saveAsOverAnExistingFileAsks() {
        const QString name = makeClubFile(path("quelle.db"), {{"SCK", "1"}});
        const QString target = makeClubFile(path("ziel.db"), {{"ABC", "2"}});
        ScriptedUi ui;
        MasterFile file(MasterKind::Boote, ui);
        ui.fileNames.enqueue(target);
        ui.answers.enqueue(Answer::No);
        QVERIFY(!file.saveAs());
        QCOMPARE(ui.dialogs.last().title, QString("Bootedatei speichern unter..."));
        QCOMPARE(ui.texts(), QStringList{"Die Datei  \"" + target +
                                         "\"  existiert bereits!  \rÜberschreiben?"});
        QCOMPARE(queryTexts(target, "SELECT Club FROM Clubs"), QStringList({"ABC"}));
        Q_UNUSED(name);
    }

    void saveAsThatCannotCopyKeepsWorkingOnTheFile() {
        const QString name = makeClubFile(path("bleibt.db"), {{"SCK", "1"}});
        ScriptedUi ui;
        MasterFile file(MasterKind::Clubs, ui);
        QVERIFY(file.openFile(name));
        ui.fileNames.enqueue(path("kein/ordner/ziel.db"));
        QVERIFY(!file.saveAs());
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(ui.texts()[0].startsWith("Fehler-Nr.:  531\r"));
        QCOMPARE(ui.texts()[1],
                 QString("Beim Speichern unter.. der Clubsdatei\rist ein Fehler aufgetreten!"));
        QCOMPARE(ui.messages[1].icon, Icon::Warning);
        QVERIFY(file.isOpen());
        QCOMPARE(file.fileName(), name);
    }
};

QTEST_GUILESS_MAIN(TestMasterFile)
#include "tst_masterfile.moc"
