#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "master/masterexport.h"
#include "master/spreadsheet.h"
#include "scriptedui.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace master;
using store::Answer;
using store::Icon;

namespace {

QByteArray contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMasterExport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void exportGoesNextToTheFileAndAsksBeforeOverwriting() {
        ScriptedUi ui;
        ClubDatabase clubs(ui);
        ui.fileNames.enqueue(dir.filePath("Clubs-Test.db"));
        QVERIFY(clubs.file().newFile());
        QVERIFY(clubs.add("SCK", "12345", "Segelclub Kiel (Beispiel)", ""));
        QVERIFY(clubs.add("YCB", "23456", "Yachtclub <Berg> & Co", "#"));
        ui.clear();

        const QString target = dir.filePath("Clubs-Test.xlsx");
        QCOMPARE(exportFileName(clubs.file().fileName()), target);
        QVERIFY(exportSpreadsheet(clubs.file()));
        QCOMPARE(ui.texts(), QStringList{"Die Clubdaten wurden erfolgreich als Excel-Tabelle "
                                         "unter \r\"" +
                                         target + "\" gespeichert."});
        QCOMPARE(ui.messages[0].icon, Icon::Information);
        // An .xlsx workbook is a zip archive.
        const QByteArray written = contents(target);
        QVERIFY(written.startsWith("PK"));

        // An existing workbook is overwritten only on Yes.
        QFile::resize(target, 10);
        ui.clear();
        ui.answers.enqueue(Answer::No);
        QVERIFY(!exportSpreadsheet(clubs.file()));
        const QString question =
            "Eine Datei mit dem Namen \r\"" + target + "\" existiert bereits!\rÜberschreiben?";
        QCOMPARE(ui.texts(), QStringList{question});
        QCOMPARE(ui.messages[0].icon, Icon::Warning);
        QCOMPARE(QFileInfo(target).size(), 10);
        ui.clear();
        ui.answers.enqueue(Answer::Yes);
        QVERIFY(exportSpreadsheet(clubs.file()));
        QCOMPARE(ui.texts().size(), 2);
        QVERIFY(QFileInfo(target).size() > 10);
    }

    void boatExportSaysBootedaten() {
        ScriptedUi ui;
        BoatDatabase boats(ui);
        ui.fileNames.enqueue(dir.filePath("Boote-Test.db"));
        QVERIFY(boats.file().newFile());
        ui.clear();
        QVERIFY(exportSpreadsheet(boats.file()));
        QVERIFY(ui.lastText().startsWith("Die Bootedaten wurden erfolgreich als Excel-Tabelle"));
    }

    void unwritableTargetIsReported() {
        const QString error =
            writeSpreadsheet(dir.filePath("fehlt/nicht-da.xlsx"), "Clubs", {"Club"}, {{"SCK"}});
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestMasterExport)
#include "tst_masterexport.moc"
