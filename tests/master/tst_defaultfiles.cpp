#include "directsql.h"
#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "master/defaultfiles.h"
#include "scriptedui.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace master;

class TestDefaultFiles : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void theShippedFilesHoldBoatTypesAndExampleClubs() {
        ScriptedUi ui;
        QVERIFY(writeDefaultMasterFiles(dir.path(), ui));
        QVERIFY(ui.messages.isEmpty());
        const QString boats = dir.filePath("Boote-4_2012.db");
        const QString clubs = dir.filePath("Clubs-4_2012.db");
        QVERIFY(runSql(boats, "SELECT count(*) FROM Boote").value(0).value(0).toInt() >= 60);
        QCOMPARE(queryTexts(boats, "SELECT count(*) FROM Boote WHERE Yst < 10 OR Yst > 999 "
                                   "OR Ystick <> CAST(Yst AS TEXT) OR Aktiv <> 'x'"),
                 QStringList{"0"});
        QVERIFY(runSql(clubs, "SELECT count(*) FROM Clubs").value(0).value(0).toInt() >= 30);
        QCOMPARE(queryTexts(clubs, "SELECT count(*) FROM Clubs WHERE Bemerkung NOT LIKE "
                                   "'%Beispiel%'"),
                 QStringList{"0"});
        for (const QString& file : {boats, clubs})
            QCOMPARE(queryTexts(file, "SELECT count(*) FROM sqlite_master WHERE type='index'"),
                     QStringList{"0"});

        // The lookups find what the lists promise.
        BoatDatabase boatDb(ui);
        QVERIFY(boatDb.file().openFile(boats));
        QCOMPARE(boatDb.yardstickOf("OPTIMIST", false), Lookup::found("173"));
        ClubDatabase clubDb(ui);
        QVERIFY(clubDb.file().openFile(clubs));
        QCOMPARE(clubDb.numberOf("SCK"), Lookup::found("ZV911"));
        QVERIFY(ui.messages.isEmpty());
    }

    void anExistingFileIsReplacedOnlyWhenWanted() {
        QTemporaryDir target;
        ScriptedUi ui;
        QVERIFY(writeDefaultMasterFiles(target.path(), ui));
        const QString clubs = target.filePath("Clubs-4_2012.db");
        runSql(clubs, "DELETE FROM Clubs");
        ui.answers << store::Answer::No << store::Answer::No;
        QVERIFY(!writeDefaultMasterFiles(target.path(), ui));
        QCOMPARE(ui.lastText(),
                 "Die Datei  \"" + clubs + "\"  existiert bereits!  \rÜberschreiben?");
        QCOMPARE(queryTexts(clubs, "SELECT count(*) FROM Clubs"), QStringList{"0"});
        ui.clear();
        QVERIFY(writeDefaultMasterFiles(target.path(), ui));
        QCOMPARE(ui.messages.size(), 2);
        QCOMPARE(queryTexts(clubs, "SELECT count(*) FROM Clubs"), QStringList{"35"});
    }
};

QTEST_GUILESS_MAIN(TestDefaultFiles)
#include "tst_defaultfiles.moc"
