#include "directsql.h"
#include "scriptedui.h"
#include "store/errorbox.h"
#include "store/filegroup.h"
#include "store/groupfiles.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

const QStringList savedLetters = {"R", "K", "S", "E", "W", "C"};

QString notFound(const QString& file) {
    return QStringLiteral("Die Datei  \"") + file + QStringLiteral("\"\rwurde nicht gefunden!");
}

QString openFailed(const QString& file, const QString& reason) {
    return QStringLiteral("Beim Öffnen der Datei \"") + file +
           QStringLiteral("\"\rist ein Fehler aufgetreten!\r") + reason;
}

QString savePrompt(const QString& name) {
    return QStringLiteral("Daten in  '") + name +
           QStringLiteral("'  geändert und  n i c h t  gesichert!   Sichern?");
}

} // namespace

// Records where later layers are called in.
class RecordingHooks : public GroupHooks {
public:
    explicit RecordingHooks(FileGroup& group) : group_(group) {}
    QStringList calls;
    void resetState() override { calls << "resetState"; }
    void openMasterFiles() override { calls << "openMasterFiles"; }
    void loadOptions() override { calls << "loadOptions"; }
    void afterOpen() override { calls << "afterOpen"; }
    void reloadClassTable() override { calls << "reloadClassTable"; }
    void postPendingEntryExtras() override {
        // The entries are posted by now, the classes not yet.
        calls << QStringLiteral("entryExtras segler=%1 klassen=%2")
                     .arg(group_.views().segler.isEditing())
                     .arg(group_.views().klassen.isEditing());
    }

private:
    FileGroup& group_;
};

// A file dialog that fails unexpectedly.
class FailingDialogUi : public ScriptedUi {
public:
    QString openFileName(const FileDialog&) override { throw StoreError("kaputt"); }
};

// A folder with one saved group "Regatta.r04" made through the file group
// itself: a regatta name, one class, one entry with one result, crew data.
class Fixture {
public:
    QTemporaryDir dir;
    ScriptedUi ui;
    std::unique_ptr<FileGroup> group;

    Fixture() { restart(); }

    void restart() {
        group = std::make_unique<FileGroup>(ui);
        group->setLastFolder(dir.path());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QString file(const QString& letter) const {
        return path(QStringLiteral("Regatta.") + letter + QStringLiteral("04"));
    }
    QString rFile() const { return path(QStringLiteral("Regatta.r04")); }

    bool makeGroup(const QString& name = QStringLiteral("Regatta.r04"), int crewSize = 5,
                   bool crewData = true) {
        if (!group->newGroup())
            return false;
        RegattaViews& v = group->views();
        setRegName(QStringLiteral("Kieler Woche"));
        v.klassen.insert();
        v.klassen.setValue("KlNr", 1);
        v.klassen.setValue("KlName", "Opti");
        v.klassen.setValue("Msch_St", QString::number(crewSize));
        v.klassen.post();
        v.segler.insert();
        v.segler.setValue("SSNr", "K1");
        v.segler.setValue("PKl", 1);
        v.segler.post();
        v.ergeb.insert();
        v.ergeb.setValue("SSNr", "K1");
        v.ergeb.setValue("Wfx", 1);
        v.ergeb.post();
        v.crew.insert();
        v.crew.setValue("SSNr", "K1");
        if (crewData)
            v.crew.setValue("Crew4Name", "Meier");
        v.crew.post();
        ui.fileNames.enqueue(path(name));
        const bool ok = group->save() && group->close();
        ui.clear();
        return ok;
    }

    void setRegName(const QString& name) {
        View& regatta = group->views().regatta;
        regatta.first();
        regatta.edit();
        regatta.setValue("RegName", name);
        regatta.post();
        group->markChanged();
    }
    QString regName() { return group->views().regatta.text("RegName"); }

    bool open(const QString& rFile) {
        ui.fileNames.enqueue(rFile);
        return group->openGroup();
    }

    // The saved files of the folder, byte for byte (not the lock of an open
    // group).
    QMap<QString, QByteArray> savedBytes() const {
        QMap<QString, QByteArray> bytes;
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            if (!name.endsWith(QLatin1String(".db")) && !name.endsWith(QLatin1String(".lock")))
                bytes[name] = readBytes(path(name));
        return bytes;
    }
    QStringList workingFiles() const {
        return QDir(dir.path()).entryList({"*.db", "*.db-journal"}, QDir::Files);
    }
    QStringList allEntries() const {
        return QDir(dir.path())
            .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // A saved value read from a scratch copy of the saved file.
    QString savedText(const QString& file, TableId id, const QString& field) const {
        QTemporaryDir scratch;
        const QString copy = scratch.filePath(QStringLiteral("copy.db"));
        QFile::copy(file, copy);
        QString error;
        std::unique_ptr<Table> table = Table::open(copy, id, &error);
        if (!table || table->rowCount() == 0)
            return QStringLiteral("<%1>").arg(error);
        const Row& row = table->row(table->rowIds().front());
        return row.value(table->layout().fieldIndex(field)).toString();
    }
    QString savedRegName(const QString& rFile) const {
        return savedText(rFile, TableId::Regatta, QStringLiteral("RegName"));
    }
};

class TestFileGroup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newGroupIsUntitledAndChanged() {
        Fixture f;
        QSignalSpy actions(f.group.get(), &FileGroup::groupActionsEnabled);
        QVERIFY(f.group->newGroup());
        QCOMPARE(f.group->caption(), QStringLiteral("Unbenannt.r04"));
        QVERIFY(f.group->isUntitled());
        QVERIFY(f.group->isChanged());
        QCOMPARE(f.group->views().regatta.text("Sprache"), QStringLiteral("Deutsch"));
        QCOMPARE(f.group->workingFile(TableId::Wf), f.path("UnbenanntW.db"));
        QCOMPARE(f.workingFiles().size(), 6);
        QCOMPARE(actions.last().at(0).toBool(), true);
        QVERIFY(f.group->table(TableId::Crew));

        f.ui.answers.enqueue(Answer::No);
        QVERIFY(f.group->close());
        QCOMPARE(f.ui.texts(), QStringList{savePrompt("Unbenannt.R04")});
        QCOMPARE(f.ui.messages[0].buttons, Buttons::YesNoCancel);
        QCOMPARE(f.ui.messages[0].icon, Icon::Confirmation);
        QVERIFY(!f.group->isOpen());
        QVERIFY(f.workingFiles().isEmpty());
        QCOMPARE(actions.last().at(0).toBool(), false);
    }

    void hooksAndNotifications() {
        Fixture f;
        QVERIFY(f.makeGroup());
        RecordingHooks hooks(*f.group);
        f.group->addHooks(&hooks);
        QSignalSpy changed(f.group.get(), &FileGroup::changedFlagChanged);
        QSignalSpy caption(f.group.get(), &FileGroup::captionChanged);
        QSignalSpy finals(f.group.get(), &FileGroup::finalSeriesControlsReset);

        QVERIFY(f.open(f.rFile()));
        QCOMPARE(hooks.calls, QStringList({"resetState", "openMasterFiles", "loadOptions",
                                           "afterOpen", "reloadClassTable"}));
        QCOMPARE(caption.last().at(0).toString(), f.rFile());
        // The entry and protocol views show nothing until a class is chosen.
        QCOMPARE(f.group->table(TableId::Segler)->rowCount(), 1);
        QCOMPARE(f.group->views().segler.count(), 0);
        QCOMPARE(f.group->views().seg.count(), 0);

        hooks.calls.clear();
        f.group->views().klassen.first();
        QVERIFY(f.group->views().klassen.edit());
        QVERIFY(f.group->views().segler.insert());
        f.group->views().segler.setValue("SSNr", "K2");
        f.group->markChanged();
        QCOMPARE(changed.last().at(0).toBool(), true);
        const store::Table* entries = f.group->table(TableId::Segler);
        QVERIFY(f.group->save());
        QCOMPARE(changed.last().at(0).toBool(), false);
        // A save writes the files as they stand: nothing is closed or read again.
        QCOMPARE(hooks.calls,
                 QStringList({"entryExtras segler=0 klassen=1", "entryExtras segler=0 klassen=0"}));
        QCOMPARE(f.group->table(TableId::Segler), entries);
        QCOMPARE(f.group->table(TableId::Segler)->rowCount(), 2);

        hooks.calls.clear();
        finals.clear();
        QVERIFY(f.group->close());
        QCOMPARE(hooks.calls, QStringList({"entryExtras segler=0 klassen=0", "resetState"}));
        QCOMPARE(caption.last().at(0).toString(), QString());
        QCOMPARE(finals.size(), 1);
    }

    void unexpectedFailureWhileChoosingCopyFiles() {
        FailingDialogUi ui;
        FileGroup group(ui);
        QVERIFY(!group.copyGroup());
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY(ui.lastText().startsWith(QStringLiteral("Fehler-Nr.:  621\r")));
    }

    void newGroupReportsTableThatCannotBeCreated() {
        Fixture f;
        QDir(f.dir.path()).mkdir("UnbenanntK.db");
        QVERIFY(!f.group->newGroup());
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("Beim Erzeugen der neuen Datei \"") +
                                           f.path("UnbenanntK.db") +
                                           QStringLiteral("\"\rist ein Fehler aufgetreten!\r"
                                                          "Die Datei ist bereits vorhanden.")});
        QVERIFY(!f.group->isOpen());
        QCOMPARE(f.allEntries(), QStringList{"UnbenanntK.db"});
    }

    void unchangedCloseAsksNothingAndRemovesWorkingFiles() {
        Fixture f;
        QVERIFY(f.makeGroup());
        const auto before = f.savedBytes();
        QVERIFY(f.open(f.rFile()));
        QCOMPARE(f.group->caption(), f.rFile());
        QVERIFY(!f.group->isChanged());
        QCOMPARE(f.workingFiles().size(), 6);
        QVERIFY(f.group->close());
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(f.workingFiles().isEmpty());
        QCOMPARE(f.savedBytes(), before);
    }

    void closePromptAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("savedName");
        QTest::newRow("yes saves") << Answer::Yes << true << "Geändert";
        QTest::newRow("no discards") << Answer::No << true << "Kieler Woche";
        QTest::newRow("cancel keeps open") << Answer::Cancel << false << "Kieler Woche";
    }
    void closePromptAnswers() {
        QFETCH(Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, savedName);
        Fixture f;
        QVERIFY(f.makeGroup());
        const auto before = f.savedBytes();
        QVERIFY(f.open(f.rFile()));
        f.setRegName("Geändert");
        f.ui.answers.enqueue(answer);
        QCOMPARE(f.group->close(), closed);
        QCOMPARE(f.ui.texts(), QStringList{savePrompt("Regatta.r04")});
        QCOMPARE(f.group->isOpen(), !closed);
        QCOMPARE(f.savedRegName(f.rFile()), savedName);
        if (answer == Answer::No)
            QCOMPARE(f.savedBytes(), before);
        if (answer == Answer::Cancel) {
            QVERIFY(f.group->isChanged());
            QCOMPARE(f.regName(), QStringLiteral("Geändert"));
        } else {
            QVERIFY(f.workingFiles().isEmpty());
        }
    }

    void saveOfUntitledRunsSaveAs() {
        Fixture f;
        QVERIFY(f.group->newGroup());
        QVERIFY(!f.group->save()); // dialog cancelled
        QCOMPARE(f.ui.dialogs.size(), 1);
        QCOMPARE(f.ui.dialogs[0].title, QStringLiteral("Datei-Gruppe Speichern unter..."));
        QCOMPARE(f.ui.dialogs[0].fileName, QString());
        QCOMPARE(f.ui.dialogs[0].defaultExtension, QStringLiteral("r04"));
        QVERIFY(f.group->isUntitled());
        QCOMPARE(f.savedBytes().size(), 0);

        f.ui.fileNames.enqueue(f.path("Neu"));
        QVERIFY(f.group->save());
        QCOMPARE(f.group->groupFileName(), f.path("Neu.r04"));
        QCOMPARE(f.group->caption(), f.path("Neu.r04"));
        QVERIFY(!f.group->isUntitled());
        QVERIFY(!f.group->isChanged());
        QCOMPARE(f.savedBytes().keys(),
                 QStringList({"Neu.C04", "Neu.E04", "Neu.K04", "Neu.S04", "Neu.W04", "Neu.r04"}));
        QCOMPARE(f.workingFiles(),
                 QStringList({"NeuC.db", "NeuE.db", "NeuK.db", "NeuR.db", "NeuS.db", "NeuW.db"}));
    }

    void namedUnbenanntIsAskedForANameOnEverySave() {
        Fixture f;
        QVERIFY(f.makeGroup("Unbenannt.r04"));
        QVERIFY(f.open(f.path("Unbenannt.r04")));
        f.ui.clear();
        QVERIFY(!f.group->save());
        QCOMPARE(f.ui.dialogs.size(), 1);
        QCOMPARE(f.ui.dialogs[0].fileName, f.path("Unbenannt.r04"));
    }

    void saveWritesPendingEdit() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.open(f.rFile()));
        View& regatta = f.group->views().regatta;
        regatta.edit();
        regatta.setValue("RegName", "Noch im Feld");
        f.group->markChanged();
        QVERIFY(f.group->save());
        QVERIFY(!f.group->isChanged());
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Noch im Feld"));
        QCOMPARE(f.regName(), QStringLiteral("Noch im Feld"));
        QVERIFY(f.group->views().segDr.isOpen());
    }

    void saveAsLeavesOldFilesUntouched() {
        Fixture f;
        QVERIFY(f.makeGroup());
        const auto before = f.savedBytes();
        QVERIFY(f.open(f.rFile()));
        f.setRegName("Kopie");
        f.ui.fileNames.enqueue(f.path("Andere.r04"));
        QVERIFY(f.group->saveAs());
        for (const QString& name : before.keys())
            QCOMPARE(readBytes(f.path(name)), before[name]);
        QCOMPARE(f.savedRegName(f.path("Andere.r04")), QStringLiteral("Kopie"));
        QCOMPARE(f.group->groupFileName(), f.path("Andere.r04"));
        QCOMPARE(f.workingFiles(), QStringList({"AndereC.db", "AndereE.db", "AndereK.db",
                                                "AndereR.db", "AndereS.db", "AndereW.db"}));
        f.setRegName("Weiter");
        QVERIFY(f.group->save());
        QCOMPARE(f.savedRegName(f.path("Andere.r04")), QStringLiteral("Weiter"));
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Kieler Woche"));
        // The tables moved over to the new working files; saved files carry no indexes.
        QCOMPARE(f.group->table(TableId::Regatta)->path(), f.path("AndereR.db"));
        for (const char* name : {"Andere.r04", "Andere.S04", "Andere.E04"})
            QCOMPARE(runSql(f.path(name), "SELECT count(*) FROM sqlite_master WHERE type = 'index'")
                         .value(0)
                         .value(0)
                         .toInt(),
                     0);
    }

    void saveAsOverwriteAndFloppy() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.group->newGroup());
        f.ui.fileNames.enqueue(f.rFile());
        f.ui.answers.enqueue(Answer::No);
        QVERIFY(!f.group->saveAs());
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?"));
        QCOMPARE(f.ui.messages.last().icon, Icon::Warning);
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Kieler Woche"));

        f.ui.fileNames.enqueue(QStringLiteral("a:\\Regatta.r04"));
        QVERIFY(!f.group->saveAs());
        QVERIFY(f.ui.lastText().startsWith(
            QStringLiteral("Das Speichern der Dateigruppe mit \"Speichern unter..\" auf ein\r")));
        QVERIFY(f.group->isUntitled());
    }

    // "Regatta.R04" names the group saved as "Regatta.r04": its table files
    // would be the same, so it is overwritten only when the user agrees.
    void targetInOtherLetterCaseIsTheExistingGroup() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.makeGroup("Andere.r04"));
        const auto before = f.savedBytes();
        const QString overwrite =
            QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  Überschreiben?");
        f.ui.fileNames << f.path("Andere.r04") << f.path("Regatta.R04");
        f.ui.answers.enqueue(Answer::No);
        QVERIFY(!f.group->copyGroup());
        QCOMPARE(f.ui.texts(), QStringList{overwrite});
        QCOMPARE(f.savedBytes(), before);

        QVERIFY(f.group->newGroup());
        f.setRegName("Neu");
        f.ui.clear();
        f.ui.fileNames.enqueue(f.path("Regatta.R04"));
        f.ui.answers.enqueue(Answer::No);
        QVERIFY(!f.group->saveAs());
        QCOMPARE(f.ui.texts(), QStringList{overwrite});
        QCOMPARE(f.savedBytes(), before);

        f.ui.fileNames.enqueue(f.path("Regatta.R04"));
        QVERIFY(f.group->saveAs());
        QCOMPARE(f.group->groupFileName(), f.rFile());
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Neu"));
        QCOMPARE(f.savedBytes().size(), before.size());
    }

    void interruptedSaveLeavesOldGroupIntact_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save") << false;
        QTest::newRow("save as over another group") << true;
    }
    void interruptedSaveLeavesOldGroupIntact() {
        QFETCH(bool, saveAs);
        Fixture f;
        QVERIFY(f.makeGroup());
        if (saveAs) {
            QVERIFY(f.makeGroup("Andere.r04"));
            QVERIFY(f.open(f.path("Andere.r04")));
        } else {
            QVERIFY(f.open(f.rFile()));
        }
        // A folder where the W file belongs: its rename is the one that fails.
        QFile::remove(f.file("W"));
        QVERIFY(QDir(f.dir.path()).mkdir("Regatta.W04"));
        const auto before = f.savedBytes();
        const QStringList entries = f.allEntries();
        f.setRegName("Verloren?");
        if (saveAs) {
            // Refused before the question whether to replace it.
            f.ui.fileNames.enqueue(f.rFile());
            QVERIFY(!f.group->saveAs());
        } else {
            QVERIFY(!f.group->save());
        }
        // Save As looks at its target first: a folder is no file to replace.
        QVERIFY(f.ui.lastText().startsWith(
            saveAs ? "Die Datei \"" + f.file("W") + "\" ist keine gewöhnliche Datei"
                   : QStringLiteral("Die Datei-Gruppe wurde  n i c h t  gespeichert!\r")));
        QVERIFY(f.ui.lastText().contains(f.file("W")));
        QCOMPARE(f.savedBytes(), before);
        QCOMPARE(f.allEntries(), entries);
        // Still open, with its work and its name.
        QVERIFY(f.group->isOpen());
        QVERIFY(f.group->isChanged());
        QCOMPARE(f.regName(), QStringLiteral("Verloren?"));
        QCOMPARE(f.group->groupFileName(), saveAs ? f.path("Andere.r04") : f.rFile());
    }

    void saveAsIntoFolderThatCannotBeWritten() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.open(f.rFile()));
        f.setRegName("Woanders");
        const QStringList entries = f.allEntries();
        f.ui.fileNames.enqueue(f.path("fehlt/Regatta.r04"));
        QVERIFY(!f.group->saveAs());
        QVERIFY(f.ui.lastText().startsWith(
            QStringLiteral("Die Datei-Gruppe wurde  n i c h t  gespeichert!\r")));
        QCOMPARE(f.allEntries(), entries);
        QCOMPARE(f.group->groupFileName(), f.rFile());
        QVERIFY(f.group->isChanged());
        QCOMPARE(f.regName(), QStringLiteral("Woanders"));
    }

    void failedSaveInClosePromptKeepsGroupOpen() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.open(f.rFile()));
        QFile::remove(f.file("E"));
        QVERIFY(QDir(f.dir.path()).mkdir("Regatta.E04"));
        f.setRegName("Ungesichert");
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(!f.group->close());
        QVERIFY(f.group->isOpen());
        QVERIFY(f.group->isChanged());
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Kieler Woche"));
        QCOMPARE(f.regName(), QStringLiteral("Ungesichert"));
    }

    void crewFile_data() {
        QTest::addColumn<int>("crewSize");
        QTest::addColumn<bool>("crewData");
        QTest::addColumn<bool>("kept");
        QTest::newRow("crew data keeps it") << 2 << true << true;
        QTest::newRow("class of five keeps it") << 5 << false << true;
        QTest::newRow("unused goes, the group opens without") << 2 << false << false;
    }
    void crewFile() {
        QFETCH(int, crewSize);
        QFETCH(bool, crewData);
        QFETCH(bool, kept);
        Fixture f;
        QVERIFY(f.makeGroup("Regatta.r04", crewSize, crewData));
        QCOMPARE(QFileInfo::exists(f.file("C")), kept);
        QVERIFY(f.open(f.rFile()));
        QCOMPARE(f.group->table(TableId::Crew) != nullptr, kept);
        QCOMPARE(f.group->views().crew.isOpen(), kept);
        QVERIFY(f.group->close());
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(QFileInfo::exists(f.file("C")), kept);
    }

    void missingFileOpensNothing_data() {
        QTest::addColumn<QString>("letter");
        QTest::newRow("W") << "W";
        QTest::newRow("K") << "K";
    }
    void missingFileOpensNothing() {
        QFETCH(QString, letter);
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(QFile::remove(f.file(letter)));
        const auto before = f.savedBytes();
        QVERIFY(!f.open(f.rFile()));
        QCOMPARE(f.ui.texts(), QStringList{notFound(f.path("Regatta.") + letter + "04")});
        QCOMPARE(f.ui.messages[0].icon, Icon::Warning);
        QVERIFY(!f.group->isOpen());
        QVERIFY(f.workingFiles().isEmpty());
        QCOMPARE(f.savedBytes(), before);
    }

    void badFileOpensNothing_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated E")
            << "E"
            << "truncate"
            << "Die Datei ist beschädigt: Es fehlen die letzten 7492 Bytes (700 statt 8192 "
               "Bytes).";
        QTest::newRow("K not SQLite") << "K"
                                      << "text"
                                      << "Die Datei ist keine Vindrella-Tabelle.";
        QTest::newRow("read-only S") << "S"
                                     << "readonly"
                                     << "Die Datei ist schreibgeschützt.";
        QTest::newRow("W lacks its table") << "W"
                                           << "othertable"
                                           << "Die Datei enthält keine Tabelle \"Wf\".";
        QTest::newRow("S repeats a key")
            << "S"
            << "INSERT INTO Segler (SSNr) VALUES ('k1')"
            << "Die Tabelle \"Segler\" enthält einen Schlüssel doppelt.";
        QTest::newRow("K lacks a field") << "K"
                                         << "ALTER TABLE Klassen DROP COLUMN KlHinweis"
                                         << "In der Tabelle \"Klassen\" fehlt das Feld "
                                            "\"KlHinweis\".";
    }
    void badFileOpensNothing() {
        QFETCH(QString, letter);
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        Fixture f;
        QVERIFY(f.makeGroup());
        const QString file = f.file(letter);
        if (damage == "truncate")
            QVERIFY(writeBytes(file, readBytes(file).left(700)));
        else if (damage == "text")
            QVERIFY(writeBytes(file, "KlNr;KlName\n1;Opti\n"));
        else if (damage == "readonly")
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        else if (damage.contains(' '))
            runSql(file, damage);
        else
            QVERIFY(QFile::copy(f.file("C"), file) ||
                    (QFile::remove(file) && QFile::copy(f.file("C"), file)));
        const auto before = f.savedBytes();
        QVERIFY(!f.open(f.rFile()));
        QCOMPARE(f.ui.texts(), QStringList{openFailed(file, reason)});
        QVERIFY(!f.group->isOpen());
        QVERIFY(f.workingFiles().isEmpty());
        QCOMPARE(f.savedBytes(), before);
    }

    void siblingsFoundWhateverTheirCase() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(QFile::rename(f.file("K"), f.path("Regatta.k04")));
        QVERIFY(QFile::rename(f.rFile(), f.path("Regatta.R04")));
        QVERIFY(f.open(f.path("Regatta.R04")));
        QCOMPARE(f.group->views().klassen.count(), 1);
        f.setRegName("Neu");
        QVERIFY(f.group->save());
        QVERIFY(f.group->close());
        QCOMPARE(f.savedBytes().keys(), QStringList({"Regatta.C04", "Regatta.E04", "Regatta.R04",
                                                     "Regatta.S04", "Regatta.W04", "Regatta.k04"}));
        QCOMPARE(f.savedRegName(f.path("Regatta.R04")), QStringLiteral("Neu"));
    }

    void deleteGroup() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.makeGroup("Andere.r04"));
        QVERIFY(f.open(f.rFile()));
        f.ui.fileNames.enqueue(f.rFile());
        QVERIFY(!f.group->deleteGroup());
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Die zu löschende Regatta-Datei ist geöffnet!\rBitte schliessen "
                                "Sie die Datei und wiederholen Sie dann den Löschvorgang."));
        QCOMPARE(f.ui.dialogs.last().title, QStringLiteral("Datei-Gruppe löschen..."));

        f.ui.fileNames.enqueue(f.path("Andere.r04"));
        f.ui.answers.enqueue(Answer::No);
        QVERIFY(!f.group->deleteGroup());
        QCOMPARE(f.ui.lastText(), QStringLiteral("Wollen Sie die Datei \"") + f.path("Andere.r04") +
                                      QStringLiteral("\" wirklich löschen?"));
        QCOMPARE(f.savedBytes().size(), 12);

        f.ui.fileNames.enqueue(f.path("Andere.r04"));
        QVERIFY(f.group->deleteGroup());
        QCOMPARE(f.savedBytes().keys(), QStringList({"Regatta.C04", "Regatta.E04", "Regatta.K04",
                                                     "Regatta.S04", "Regatta.W04", "Regatta.r04"}));
    }

    void deleteThatCannotRemoveTheRFileKeepsTheGroupWhole() {
        Fixture f;
        QVERIFY(f.makeGroup());
        // An immutable folder refuses every removal, even to root.
        if (QProcess::execute("chattr", {"+i", f.dir.path()}) != 0)
            QSKIP("chattr +i is not available on this file system");
        f.ui.fileNames.enqueue(f.rFile());
        const bool deleted = f.group->deleteGroup();
        QProcess::execute("chattr", {"-i", f.dir.path()});
        QVERIFY(!deleted);
        QCOMPARE(f.ui.messages.last().icon, Icon::Error);
        QCOMPARE(f.ui.lastText(), QStringLiteral("Die Datei \"") + f.rFile() +
                                      QStringLiteral("\" konnte nicht gelöscht werden!\rDie "
                                                     "Datei-Gruppe bleibt unverändert."));
        QCOMPARE(f.savedBytes().size(), 6);
    }

    void copyGroup() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QDir(f.dir.path()).mkdir("Sicherung");
        const QString target = f.path("Sicherung/Regatta.r04");
        f.ui.fileNames << f.rFile() << target;
        QVERIFY(f.group->copyGroup());
        QCOMPARE(f.ui.dialogs[0].title,
                 QStringLiteral("Welche Datei-Gruppe soll kopiert/gesichert werden?"));
        QCOMPARE(f.ui.dialogs[1].title,
                 QStringLiteral("Pfad/Dateiname der kopierten/gesicherten Datei-Gruppe?"));
        QCOMPARE(f.ui.dialogs[1].fileName, QStringLiteral("Regatta.r04"));
        for (const QString& letter : savedLetters) {
            const QString name = letter == "R" ? "Regatta.r04" : "Regatta." + letter + "04";
            QCOMPARE(readBytes(f.path("Sicherung/" + name)), readBytes(f.path(name)));
            QCOMPARE(QFileInfo(f.path("Sicherung/" + name)).lastModified(),
                     QFileInfo(f.path(name)).lastModified());
        }
        QCOMPARE(f.group->dialogFolders().copyTarget, f.path("Sicherung"));

        f.ui.fileNames << f.rFile() << f.rFile();
        QVERIFY(!f.group->copyGroup());
        QCOMPARE(f.ui.lastText(), QStringLiteral("Die Datei  ") + f.rFile() +
                                      QStringLiteral("\rkann nicht unter gleichem Namen in das "
                                                     "gleiche Verzeichnis kopiert werden!\rQuell-"
                                                     "Datei und Ziel-Datei sind gleich!"));
    }

    void copyRefusals() {
        Fixture f;
        QVERIFY(f.makeGroup());
        QVERIFY(f.open(f.rFile()));
        f.ui.fileNames << f.rFile();
        QVERIFY(!f.group->copyGroup());
        QCOMPARE(f.ui.lastText(),
                 QStringLiteral("Die zu kopierende Datei-Gruppe ist geöffnet!\rBitte schliessen "
                                "Sie die Datei-Grupe in Vindrella und wiederholen Sie dann den "
                                "Kopiervorgang."));
        QVERIFY(f.group->close());

        // Without the E file nothing is written, not even over an old copy.
        QVERIFY(f.makeGroup("Ziel.r04"));
        const auto before = f.savedBytes();
        QVERIFY(QFile::remove(f.file("E")));
        f.ui.fileNames << f.rFile() << f.path("Ziel.r04") << f.rFile() << f.path("Neu.r04");
        QVERIFY(!f.group->copyGroup());
        QCOMPARE(
            f.ui.texts(),
            QStringList({"Eine Datei mit diesem Namen existiert bereits!  Überschreiben?",
                         "Die zu kopierende Datei \r" + f.file("E") + "\rwurde nicht gefunden!"}));
        QVERIFY(!f.group->copyGroup());
        auto expected = before;
        expected.remove("Regatta.E04");
        QCOMPARE(f.savedBytes(), expected);
    }

    void crashLeftovers_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("name");
        QTest::newRow("yes recovers") << true << Answer::Yes << "Nach dem Absturz";
        QTest::newRow("no opens the saved files") << true << Answer::No << "Kieler Woche";
        QTest::newRow("only looked at: nothing asked") << false << Answer::Ok << "Kieler Woche";
    }
    void crashLeftovers() {
        QFETCH(bool, changed);
        QFETCH(Answer, answer);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(f.makeGroup());
        const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
        for (const QString& name : f.savedBytes().keys()) {
            QFile file(f.path(name));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(earlier, QFileDevice::FileModificationTime));
        }
        QVERIFY(f.open(f.rFile()));
        if (changed)
            f.setRegName("Nach dem Absturz");
        f.restart(); // the program ends without closing
        QCOMPARE(f.workingFiles().size(), 6);

        if (changed)
            f.ui.answers.enqueue(answer);
        QVERIFY(f.open(f.rFile()));
        if (changed) {
            QCOMPARE(f.ui.messages.size(), 1);
            QCOMPARE(f.ui.messages[0].icon, Icon::Confirmation);
            QCOMPARE(f.ui.messages[0].buttons, Buttons::YesNo);
            QVERIFY(f.ui.lastText().contains("ungesicherte Änderungen"));
        } else {
            QVERIFY(f.ui.messages.isEmpty());
        }
        QCOMPARE(f.regName(), name);
        QCOMPARE(f.group->isChanged(), answer == Answer::Yes);
        QCOMPARE(f.savedRegName(f.rFile()), QStringLiteral("Kieler Woche"));
    }
};

QTEST_GUILESS_MAIN(TestFileGroup)
#include "tst_filegroup.moc"
