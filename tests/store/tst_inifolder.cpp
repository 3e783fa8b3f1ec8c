/*
 * Checks how resolveIniFolder picks the folder for the settings files, and how IniFolderChooser
 * moves that folder. The choice rests on three files: a pointer file IniDateiOrdner.ini in the
 * program folder, its backup IniDateiOrdnerBU.ini, and a record IniDateiOrdner_2.ini in the chosen
 * folder. Each test writes some of these, resolves, and reads back what was written, by key
 * through IniFile or as raw bytes. init() gives every test a new temporary tree and clears the
 * per-user config and example folders, which lie outside it. Chooser tests drive the dialog
 * through ScriptedUi, which records each message and hands out queued answers.
 */
#include "scriptedui.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/inifolderchooser.h"
#include "testfiles.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// Builds a new IniFile for every lookup, so no object is kept between checks and each check opens
// the file again.
QString read(const QString& path, const QString& section, const QString& key) {
    return IniFile(path).readString(section, key);
}

// The pointer as an installation leaves it: CRLF line ends, a Windows path that is not the test's
// program folder, and ErsterStart=1. Resolving is expected to replace Ordner with the real folder
// and set ErsterStart to 0.
const QByteArray installedPointer = "[Gemeinsamer]\r\nOrdner=C:\\Programme\\Vindrella\\\r\n"
                                    "ErsterStart=1\r\n";
// The record as installed; LetztesLW=* is expected to be emptied where paths carry no drive
// letter.
const QByteArray installedRecord = "[Gemeinsamer]\r\nOrdner=C:\\Programme\\Vindrella\\\r\n"
                                   "LetztesLW=*\r\n";

} // namespace

class TestIniFolder : public QObject {
    Q_OBJECT
private:
    // Held by pointer so init() can replace it; dropping the old QTemporaryDir removes the
    // previous test's tree.
    std::unique_ptr<QTemporaryDir> dir;
    QString program; // the program folder of each test, with "/"
    QString other;   // a second folder, with "/"

    // The shipped example folder, or the user's copy of it.
    void checkPointsIntoExampleFolder(const IniLocation& location, QString example = {}) {
        // Passing an example folder means the examples were copied to the user's documents; then
        // GrafikDir points there as well, otherwise at the program folder.
        const bool copied = !example.isEmpty();
        if (!copied)
            example = program + "Beisp-Daten/";
        QCOMPARE(location.exampleFolder, example);
        const QString settings = location.mainSettingsFile;
        // Data, text, HTML and backup paths all point at the example folder root; the subfolders
        // below it get their own keys.
        for (const char* key : {"DatenLesen", "DatenSpeichern", "TextDatei", "HtmlDatei",
                                "BackupInput", "BackupOutput"})
            QCOMPARE(read(settings, "Verzeichnis", key), example);
        QCOMPARE(read(settings, "Verzeichnis", "MeldeCSVDatei"), example + "Meldedaten-Import/");
        for (const char* key : {"StammLesen", "StammSpeichern", "StammLoeschen", "StammExport"})
            QCOMPARE(read(settings, "Verzeichnis", key), example + "SegStamm/");
        // The database files are looked for in the ini folder, not among the examples.
        QCOMPARE(read(settings, "Verzeichnis", "ClubLesen"),
                 location.iniFolder + "Clubs-4_2012.db");
        QCOMPARE(read(settings, "Verzeichnis", "BootLesen"),
                 location.iniFolder + "Boote-4_2012.db");
        QCOMPARE(read(settings, "Drucken", "GrafikDir"), copied ? example : program);
    }

private Q_SLOTS:
    // The application name goes into AppConfigLocation; perUserFolderStandsInForProgramFolder
    // checks that the path contains it.
    void initTestCase() { QCoreApplication::setApplicationName("Vindrella"); }

    void init() {
        // Each test gets a fresh tree: prog with the shipped example folder and its SegStamm
        // subfolder, and anders as a second target.
        dir = std::make_unique<QTemporaryDir>();
        QDir(dir->path()).mkpath("prog/Beisp-Daten/SegStamm");
        QDir(dir->path()).mkpath("anders");
        program = dir->filePath("prog") + "/";
        other = dir->filePath("anders") + "/";
        // The per-user config and example folders are outside the temporary tree, so without
        // clearing them one test's copies and pointer would change the next test's first start.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
            .removeRecursively();
        QDir(userExampleFolder()).removeRecursively();
    }

    void firstStartTakesProgramFolder() {
        // Both pointer and record are as installed, so the program folder has to come from the
        // call, not from Ordner.
        QVERIFY(writeBytes(program + "IniDateiOrdner.ini", installedPointer));
        QVERIFY(writeBytes(program + "IniDateiOrdner_2.ini", installedRecord));
        const IniLocation location = resolveIniFolder(program, "Vindrella", program);
        QCOMPARE(location.iniFolder, program);
        QCOMPARE(location.mainSettingsFile, program + "Vindrella.ini");
        QCOMPARE(location.gridViewFile(), program + "GridView.ini");
        QVERIFY(location.firstStart);
        checkPointsIntoExampleFolder(location);

        const QString pointer = program + "IniDateiOrdner.ini";
        QCOMPARE(read(pointer, "Gemeinsamer", "Ordner"), program);
        QCOMPARE(read(pointer, "Gemeinsamer", "ErsterStart"), QString("0"));
        // The backup is written as a byte copy of the pointer.
        QCOMPARE(readBytes(program + "IniDateiOrdnerBU.ini"), readBytes(pointer));
        const QString record = program + "IniDateiOrdner_2.ini";
        QCOMPARE(read(record, "Gemeinsamer", "Ordner"), program);
        QCOMPARE(read(record, "Gemeinsamer", "LetztesLW"), QString()); // no drives here
        QCOMPARE(read(record, "VindroIni", "IniDatei"), program + "Vindrella.ini");

        // The next start finds everything in place and leaves the user's choices.
        IniFile settings(location.mainSettingsFile);
        settings.writeString("Verzeichnis", "DatenLesen", other);
        QVERIFY(settings.save());
        const QByteArray before = readBytes(location.mainSettingsFile);
        const IniLocation again = resolveIniFolder(program, "Vindrella", program);
        QCOMPARE(again.iniFolder, program);
        QVERIFY(!again.firstStart);
        QCOMPARE(readBytes(location.mainSettingsFile), before);
    }

    // Even with none of the files present, the first start fills the settings with example paths;
    // the second start must keep an edited ClubLesen.
    void anUntouchedProgramFolderStartsAsInstalled() {
        // A built or unpacked program folder: no pointer, no record, no settings.
        const IniLocation location = resolveIniFolder(program, "Vindrella", program);
        QCOMPARE(location.iniFolder, program);
        QVERIFY(location.firstStart);
        checkPointsIntoExampleFolder(location);
        IniFile settings(location.mainSettingsFile);
        settings.writeString("Verzeichnis", "ClubLesen", other + "Vereine.db");
        QVERIFY(settings.save());
        const IniLocation again = resolveIniFolder(program, "Vindrella", program);
        QVERIFY(!again.firstStart);
        QCOMPARE(read(again.mainSettingsFile, "Verzeichnis", "ClubLesen"), other + "Vereine.db");
    }

    // When the home folder is the per-user config folder, installed files are copied there and the
    // program folder is left as it was.
    void perUserFolderStandsInForProgramFolder() {
        QVERIFY(writeBytes(program + "IniDateiOrdner.ini", installedPointer));
        QVERIFY(writeBytes(program + "Vindrella.ini", "[Daten]\r\nWind=2\r\n"));
        QVERIFY(writeBytes(program + "MeldeDaten.ini", "[Felder]\r\nSNr=3\r\n"));
        QVERIFY(writeBytes(program + "Clubs-4_2012.db", "sqlite"));
        const QString user =
            folderPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        QVERIFY(user.contains("Vindrella"));
        QVERIFY(QDir().mkpath(user));

        // The shipped examples, read-only as installed.
        const QString shipped = program + "Beisp-Daten/";
        QVERIFY(writeBytes(shipped + "Beispiel-Regatta.r04", "r"));
        QVERIFY(writeBytes(shipped + "SegStamm/Segler.db", "s"));
        // A read-only example lets the test see that the copy is made writable.
        QVERIFY(QFile::setPermissions(shipped + "Beispiel-Regatta.r04", QFile::ReadOwner));
        const QString documents = userExampleFolder();
        QCOMPARE(documents, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                "/Vindrella/");
        QVERIFY(QDir().mkpath(documents));
        QVERIFY(writeBytes(documents + "Segler-eigene.db", "own")); // a user's file stays

        // The third argument is the home folder; the program folder is only read.
        const IniLocation location = resolveIniFolder(program, "Vindrella", user);
        QCOMPARE(location.homeFolder, user);
        QCOMPARE(location.iniFolder, user);
        QCOMPARE(location.mainSettingsFile, user + "Vindrella.ini");
        QVERIFY(location.firstStart);
        checkPointsIntoExampleFolder(location, documents);
        // The examples were copied, writable, beside what the user had.
        QCOMPARE(readBytes(documents + "Beispiel-Regatta.r04"), QByteArray("r"));
        QVERIFY(QFileInfo(documents + "Beispiel-Regatta.r04").permissions() & QFile::WriteOwner);
        QCOMPARE(readBytes(documents + "SegStamm/Segler.db"), QByteArray("s"));
        QVERIFY(QFileInfo(documents + "Meldedaten-Import").isDir());
        QCOMPARE(readBytes(documents + "Segler-eigene.db"), QByteArray("own"));
        // What was installed came along; the program folder was not written.
        QCOMPARE(IniFile(location.mainSettingsFile).readInt("Daten", "Wind"), 2);
        QCOMPARE(readBytes(user + "MeldeDaten.ini"), QByteArray("[Felder]\r\nSNr=3\r\n"));
        QCOMPARE(readBytes(user + "Clubs-4_2012.db"), QByteArray("sqlite"));
        QCOMPARE(read(user + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), user);
        QCOMPARE(readBytes(program + "IniDateiOrdner.ini"), installedPointer);
        QCOMPARE(readBytes(program + "Vindrella.ini"), QByteArray("[Daten]\r\nWind=2\r\n"));
        // No record appears in the program folder, one sign that nothing was written there.
        QVERIFY(!QFile::exists(program + "IniDateiOrdner_2.ini"));

        const IniLocation again = resolveIniFolder(program, "Vindrella", user);
        QCOMPARE(again.iniFolder, user);
        QVERIFY(!again.firstStart);
    }

    // homeFolderFor keeps a writable program folder. A path below a regular file cannot be
    // created, so the call falls back to the per-user config folder and creates that.
    void homeFolderIsProgramFolderWhenWritable() {
        QCOMPARE(homeFolderFor(program), program);
        QVERIFY(writeBytes(program + "datei", "x"));
        const QString user =
            folderPath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        QCOMPARE(homeFolderFor(program + "datei/unmöglich"), user);
        QVERIFY(QFileInfo(user).isDir());
    }

    // Pointer and backup contents, with @ standing for the second folder's path. Only a pointer
    // that names a folder and has no ErsterStart=1 leads away from the program folder. A
    // first-start flag, a lost pointer or unreadable contents all give the program folder, and in
    // these rows the backup alone is not followed. Section and key match without regard to case.
    void pointerFilesLeadToIniFolder_data() {
        QTest::addColumn<QByteArray>("pointer");
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<bool>("toOther"); // else the program folder
        const QByteArray toOther = "[Gemeinsamer]\nOrdner=@\nErsterStart=0\n";
        const QByteArray toOtherFirst = "[Gemeinsamer]\nOrdner=@\nErsterStart=1\n";
        QTest::newRow("recorded folder") << toOther << QByteArray() << true;
        QTest::newRow("first start") << toOtherFirst << toOther << false;
        QTest::newRow("pointer lost, backup elsewhere") << QByteArray() << toOther << false;
        QTest::newRow("pointer lost, backup first start") << QByteArray() << toOtherFirst << false;
        QTest::newRow("nothing") << QByteArray() << QByteArray() << false;
        // Bytes that do not form an ini file, and a backup with no section.
        QTest::newRow("garbage") << QByteArray("\xFF\xFE[Gem\n=\nOrdner") << QByteArray("x")
                                 << false;
        QTest::newRow("other spelling")
            << QByteArray("[GEMEINSAMER]\nordner=@\n") << QByteArray() << true;
    }
    void pointerFilesLeadToIniFolder() {
        QFETCH(QByteArray, pointer);
        QFETCH(QByteArray, backup);
        QFETCH(bool, toOther);
        // An empty column means the file is not written at all.
        if (!pointer.isEmpty())
            QVERIFY(
                writeBytes(program + "IniDateiOrdner.ini", pointer.replace("@", other.toUtf8())));
        if (!backup.isEmpty())
            QVERIFY(
                writeBytes(program + "IniDateiOrdnerBU.ini", backup.replace("@", other.toUtf8())));
        const IniLocation location = resolveIniFolder(program, "Vindrella", program);
        // Whatever the row, the pointer is rewritten to the chosen folder, the backup matches it
        // byte for byte, and a record naming the folder lies in it.
        const QString expected = toOther ? other : program;
        QCOMPARE(location.iniFolder, expected);
        QCOMPARE(read(program + "IniDateiOrdner.ini", "Gemeinsamer", "Ordner"), expected);
        QCOMPARE(readBytes(program + "IniDateiOrdnerBU.ini"),
                 readBytes(program + "IniDateiOrdner.ini"));
        QCOMPARE(read(expected + "IniDateiOrdner_2.ini", "Gemeinsamer", "Ordner"), expected);
    }

    // driveLetter gives the letter of a one-letter prefix with a colon, keeping its case; a POSIX
    // path or a longer prefix gives an empty string.
    void driveLettersOnlyWhereThereAreDrives() {
        QCOMPARE(driveLetter("D:\\Regatta\\"), QString("D"));
        QCOMPARE(driveLetter("e:/"), QString("e"));
        QCOMPARE(driveLetter("/home/segler/"), QString());
        QCOMPARE(driveLetter("Ab:"), QString());
        // A record from another drive changes nothing where paths have none.
        QVERIFY(
            writeBytes(program + "IniDateiOrdner_2.ini", "[Gemeinsamer]\nOrdner=x\nLetztesLW=D\n"));
        const QByteArray settings = "[Verzeichnis]\nDatenLesen=D:\\Daten\\\n";
        QVERIFY(writeBytes(program + "Vindrella.ini", settings));
        // The returned location is not needed; only the bytes of the settings file are checked.
        resolveIniFolder(program, "Vindrella", program);
        QCOMPARE(readBytes(program + "Vindrella.ini"), settings);
    }

    // The current folder given without its trailing slash still counts as the same folder. apply()
    // fails with a single error message, and applyEnabled turns false again. Message lines are
    // separated by \r.
    void chooserRefusesSameFolder() {
        IniLocation location = resolveIniFolder(program, "Vindrella", program);
        ScriptedUi ui;
        IniFolderChooser chooser(ui, location);
        QCOMPARE(chooser.folderText(), program);
        QVERIFY(!chooser.applyEnabled());
        chooser.setFolderText(dir->filePath("prog"));
        QVERIFY(chooser.applyEnabled());
        QVERIFY(!chooser.apply());
        QCOMPARE(ui.texts(),
                 QStringList("Das ursprüngliche Verzeichnisses\r" + dir->filePath("prog") +
                             "\rwurde nicht geändert!\rBitte ein anderes "
                             "Verzeichnis wählen oder abbrechen!"));
        QCOMPARE(ui.messages[0].icon, Icon::Error);
        QCOMPARE(ui.messages[0].buttons, Buttons::Ok);
        QVERIFY(!chooser.applyEnabled());
    }

    // Two ways the new folder is not made: the user answers No, or says Yes but the path lies
    // below a regular file. Both leave the folder text back on the program folder, nothing created
    // and the location unchanged.
    void chooserAsksBeforeCreating_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("creatable");
        QTest::newRow("no") << false << true;
        QTest::newRow("cannot create") << true << false;
    }
    void chooserAsksBeforeCreating() {
        QFETCH(bool, yes);
        QFETCH(bool, creatable);
        IniLocation location = resolveIniFolder(program, "Vindrella", program);
        QVERIFY(writeBytes(dir->filePath("datei"), "x"));
        const QString folder = dir->filePath(creatable ? "neu/ini" : "datei/ini");
        ScriptedUi ui;
        ui.answers << (yes ? Answer::Yes : Answer::No);
        IniFolderChooser chooser(ui, location);
        chooser.setFolderText(folder);
        QVERIFY(!chooser.apply());
        QStringList expected = {"Das Verzeichnis\r" + folder +
                                "\rexistiert nicht!\rSoll das Verzeichnis erzeugt werden?"};
        // Only after a Yes does the failed creation add its own error message.
        if (!creatable)
            expected << "Beim erzeugen des Verzeichnisses\r" + folder +
                            "\rist ein Fehler aufgetreten!\rBitte überprüfen Sie, ob die "
                            "Eingabe evtl. ungültige Zeichen enthält!";
        QCOMPARE(ui.texts(), expected);
        QCOMPARE(ui.messages[0].icon, Icon::Confirmation);
        QCOMPARE(ui.messages[0].buttons, Buttons::YesNo);
        QCOMPARE(chooser.folderText(), program);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(location.iniFolder, program);
    }

    // Moving to a new folder takes the program's own ini files along with their modification
    // times, but not an unrelated .ini, and GridView.ini is not created. The pointer in the
    // program folder then names the new folder and settings file, and the record goes into the new
    // folder.
    void chooserMovesIniFiles() {
        IniLocation location = resolveIniFolder(program, "Vindrella", program);
        QVERIFY(writeBytes(program + "Vindrella.ini", "[Daten]\nWind=3\n"));
        QVERIFY(writeBytes(program + "MeldeDaten.ini", "a"));
        QVERIFY(writeBytes(program + "MeldeDatenRaceOffice.ini", "b"));
        QVERIFY(writeBytes(program + "MeldeDatenRaceOfficeBU.ini", "c"));
        QVERIFY(writeBytes(program + "Fremd.ini", "d"));
        // A fixed UTC time in the past makes a kept modification time distinguishable from the
        // time of the copy.
        const QDateTime old = QDateTime(QDate(2019, 5, 1), QTime(12, 0), Qt::UTC);
        for (const char* name : {"MeldeDatenRaceOffice.ini", "MeldeDatenRaceOfficeBU.ini"}) {
            QFile file(program + name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        const QString target = dir->filePath("neu") + "/";
        ScriptedUi ui; // answers Yes to creating the folder
        IniFolderChooser chooser(ui, location);
        chooser.setFolderText(dir->filePath("neu"));
        QVERIFY(chooser.apply());
        // The only message is the question about creating the folder.
        QCOMPARE(ui.messages.size(), 1);

        QCOMPARE(location.iniFolder, target);
        QCOMPARE(location.mainSettingsFile, target + "Vindrella.ini");
        QCOMPARE(IniFile(target + "Vindrella.ini").readInt("Daten", "Wind"), 3);
        QCOMPARE(readBytes(target + "MeldeDaten.ini"), QByteArray("a"));
        QCOMPARE(QFileInfo(target + "MeldeDatenRaceOffice.ini").lastModified().toUTC(), old);
        QCOMPARE(QFileInfo(target + "MeldeDatenRaceOfficeBU.ini").lastModified().toUTC(), old);
        QVERIFY(!QFile::exists(target + "GridView.ini"));
        QVERIFY(!QFile::exists(target + "Fremd.ini"));

        const QString pointer = program + "IniDateiOrdner.ini";
        QCOMPARE(read(pointer, "Gemeinsamer", "Ordner"), target);
        QCOMPARE(read(pointer, "VindroIni", "IniDatei"), target + "Vindrella.ini");
        QCOMPARE(readBytes(program + "IniDateiOrdnerBU.ini"), readBytes(pointer));
        QCOMPARE(read(target + "IniDateiOrdner_2.ini", "Gemeinsamer", "Ordner"), target);

        // The next start follows the pointer.
        QCOMPARE(resolveIniFolder(program, "Vindrella", program).iniFolder, target);
    }

    // A folder that already exists needs no question, and a record already in it is left byte for
    // byte even though its Ordner names another folder.
    void chooserKeepsRecordOfKnownFolder() {
        IniLocation location = resolveIniFolder(program, "Vindrella", program);
        const QByteArray record = "[Gemeinsamer]\nOrdner=/irgendwo/\nLetztesLW=\n";
        QVERIFY(writeBytes(other + "IniDateiOrdner_2.ini", record));
        ScriptedUi ui;
        IniFolderChooser chooser(ui, location);
        chooser.setFolderText(other);
        QVERIFY(chooser.apply());
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(readBytes(other + "IniDateiOrdner_2.ini"), record);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIniFolder)
#include "tst_inifolder.moc"
