#include "store/filegroup.h"

#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/filecopy.h"
#include "store/filesetwriter.h"
#include "store/groupfiles.h"
#include "store/inifile.h"
#include "store/interruptedwrites.h"
#include "store/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>

namespace store {

const QString FileGroup::untitledName = QStringLiteral("Unbenannt");
const QString FileGroup::fileFilter = QStringLiteral("Regatta-Daten (*.r04)|*.r04");

namespace {

const QList<TableId> savedTables = {TableId::Regatta, TableId::Klassen, TableId::Segler,
                                    TableId::Ergeb, TableId::Wf};

QString letterOf(TableId id) {
    return tableLayout(id).letter();
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

bool isReadOnly(const QString& path) {
    const QFileInfo info(path);
    return !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner);
}

bool isBlank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// Damage that every record may show on its own but the group may not: a
// second regatta record, a class number no tab can choose.
QString contentFault(TableId id, const Table& table) {
    if (id == TableId::Regatta && table.rowCount() > 1)
        return QStringLiteral("Die Tabelle \"Regatta\" enthält %1 Datensätze statt einem.")
            .arg(table.rowCount());
    if (id != TableId::Klassen)
        return {};
    const int field = table.layout().fieldIndex(QStringLiteral("KlNr"));
    for (RowId row : table.rowIds()) {
        const QVariant number = table.row(row).value(field);
        if (!number.isNull() && !ClassTable::isClassNumber(number.toInt()))
            return QStringLiteral("Die Tabelle \"Klassen\" enthält die Klassen-Nr. %1; gültig "
                                  "sind 1 bis %2.")
                .arg(number.toInt())
                .arg(ClassTable::Slots - 1);
    }
    return {};
}

// Runs copy until the saved files of the group stayed the same throughout
// (no save of another program renamed one meanwhile). *busy when that never
// happened.
bool copyOneSave(const QString& base, const std::function<bool()>& copy, bool* busy) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        const QByteArray before = savedGroupState(base);
        const bool saving = before.endsWith("journal");
        const bool copied = !saving && copy();
        if (!saving && savedGroupState(base) == before)
            return copied; // a failure then is one of the files themselves
        QThread::msleep(25);
    }
    *busy = true;
    return false;
}

} // namespace

QList<RegattaOption> defaultRegattaOptions() {
    return regattaOptionsFromSettings(IniFile(QString()));
}

FileGroup::FileGroup(Ui& ui, QObject* parent) : QObject(parent), ui_(ui) {}

FileGroup::~FileGroup() {
    // No keys are dropped here: that would write the working files and make
    // an unchanged group look like unsaved work.
    for (View* view : views_.all())
        view->bind(nullptr);
    tables_.clear();
}

// --- state -------------------------------------------------------------------

void FileGroup::setChanged(bool changed) {
    if (changed_ == changed)
        return;
    changed_ = changed;
    Q_EMIT changedFlagChanged(changed);
}

void FileGroup::setCaption(const QString& caption) {
    caption_ = caption;
    Q_EMIT captionChanged(caption);
}

void FileGroup::setBase(const QString& base) {
    base_ = base;
}

QString FileGroup::workingBase() const {
    if (base_.isEmpty() || workingFolder_.isEmpty())
        return base_;
    return QDir(workingFolder_).filePath(QFileInfo(base_).fileName());
}

QString FileGroup::workingFile(TableId table) const {
    if (base_.isEmpty())
        return {};
    return workingBase() + letterOf(table) + QStringLiteral(".db");
}

QString FileGroup::savedFile(TableId table) const {
    if (base_.isEmpty())
        return {};
    if (table == TableId::Regatta && !untitled_ && hasGroupExtension(groupFileName_))
        return groupFileName_;
    return findSavedFile(base_, letterOf(table));
}

QString FileGroup::reportedName(TableId table, Report report) const {
    return report == Report::SavedFile ? savedFile(table) : workingFile(table);
}

Table* FileGroup::table(TableId table) const {
    auto it = tables_.find(table);
    return it == tables_.end() ? nullptr : it->second.get();
}

void FileGroup::callHooks(void (GroupHooks::*step)()) {
    for (GroupHooks* hooks : QList<GroupHooks*>(hooks_))
        (hooks->*step)();
}

void FileGroup::warnFailedFile(const QString& failure) {
    QString text = failure + QStringLiteral(" \"") + failedFile_ + QStringLiteral("\"") +
                   QStringLiteral("\r") + QStringLiteral("ist ein Fehler aufgetreten!");
    if (!failedReason_.isEmpty())
        text += QStringLiteral("\r") + failedReason_;
    ui_.message(Icon::Warning, text, Buttons::Ok);
}

FileDialog FileGroup::groupDialog(const QString& title, const QString& folder,
                                  const QString& fileName) const {
    FileDialog dialog;
    dialog.title = title;
    dialog.filter = fileFilter;
    dialog.defaultExtension = QStringLiteral("r04");
    dialog.initialFolder = folder;
    dialog.fileName = fileName;
    return dialog;
}

void FileGroup::reportFailure(const StoreError& error) {
    if (Step::current() > 0)
        showGeneralError(ui_, Step::current());
    else
        ui_.message(Icon::Error, error.text(), Buttons::Ok);
}

// --- views and working files ---------------------------------------------------

bool FileGroup::openViews(Report report, Table::Check check) {
    failedFile_.clear();
    failedReason_.clear();
    WaitCursor wait(ui_);
    QList<TableId> order = {TableId::Regatta, TableId::Klassen, TableId::Segler};
    if (isFile(workingFile(TableId::Crew)))
        order << TableId::Crew;
    order << TableId::Ergeb << TableId::Wf;
    for (TableId id : order) {
        QString error;
        // Entries and results, the tables that grow with the group, hold
        // the rows that are asked for: a class's work reads that class.
        const bool large = id == TableId::Segler || id == TableId::Ergeb;
        std::unique_ptr<Table> table = Table::open(
            workingFile(id), id, &error, check, large ? Table::Rows::OnDemand : Table::Rows::All);
        if (table)
            error = contentFault(id, *table);
        if (!error.isEmpty())
            table.reset();
        try {
            // The rows are looked up in memory; without indexes of their own
            // the working files can be saved as they stand, tables open.
            if (table)
                table->dropKeys();
        } catch (const StoreError& failure) {
            table.reset();
            error = failure.text();
        }
        if (!table) {
            failedFile_ = reportedName(id, report);
            failedReason_ = error;
            return false;
        }
        Table* opened = table.get();
        tables_[id] = std::move(table);
        for (View* view : views_.viewsOf(id)) {
            view->bind(opened);
            view->open();
        }
    }
    return true;
}

void FileGroup::closeViews() {
    for (TableId id : groupTables()) {
        auto it = tables_.find(id);
        if (it == tables_.end())
            continue;
        for (View* view : views_.viewsOf(id))
            view->bind(nullptr);
        tables_.erase(it);
    }
}

bool FileGroup::createTables() {
    failedFile_.clear();
    failedReason_.clear();
    for (TableId id : groupTables()) {
        if (!Table::create(workingFile(id), tableLayout(id), &failedReason_)) {
            failedFile_ = workingFile(id);
            return false;
        }
    }
    return true;
}

void FileGroup::removeWorkingFiles() {
    if (base_.isEmpty())
        return;
    for (TableId id : groupTables())
        removeWorkingFile(workingFile(id));
}

// Working files that a program left behind when it did not close hold work
// that was never saved. They count only as a whole group, and only when one
// of them differs from its saved file: opening and saving give each working
// file the time of its saved file, so any other time means a change on
// either side since.
FileGroup::LeftWork FileGroup::leftWork(const QString& workingBase,
                                        const std::function<QString(TableId)>& savedOf) {
    auto working = [&workingBase](TableId id) {
        return workingBase + letterOf(id) + QStringLiteral(".db");
    };
    for (TableId id : savedTables)
        if (!isFile(working(id)))
            return LeftWork::None;
    for (TableId id : groupTables()) {
        const QFileInfo left(working(id));
        if (!left.isFile())
            continue;
        const QFileInfo saved(savedOf(id));
        if (!saved.isFile() || left.lastModified() != saved.lastModified())
            return LeftWork::Unsaved;
    }
    return LeftWork::Unchanged;
}

bool FileGroup::hasLeftovers() const {
    return leftWork(workingBase(), [this](TableId id) {
               return untitled_ ? QString() : savedFile(id);
           }) == LeftWork::Unsaved;
}

// Before a command or another group's Save As writes a group: the working
// files the program keeps beside it, left by a program that was killed.
// Unsaved work in them is not saved over (the program offers it at its
// next open of the group); unchanged ones go, or they would look changed
// once the saved files are new.
bool FileGroup::keepLeftWork(const QString& base, const QString& shown) {
    const LeftWork left =
        leftWork(base, [&base](TableId id) { return findSavedFile(base, letterOf(id)); });
    if (left == LeftWork::Unchanged)
        for (TableId id : groupTables())
            removeWorkingFile(base + letterOf(id) + QStringLiteral(".db"));
    if (left != LeftWork::Unsaved)
        return false;
    ui_.message(Icon::Error,
                QStringLiteral("Von der Datei-Gruppe \"%1\" liegen ungesicherte Änderungen vor: "
                               "Vindrella wurde\rbeim letzten Mal nicht ordnungsgemäß beendet "
                               "(Arbeitsdateien \"%2\" ...).\r\rÖffnen Sie die Datei-Gruppe "
                               "zuerst in Vindrella: Es bietet die Änderungen an,\rum sie zu "
                               "sichern oder zu verwerfen. Bis dahin wird die Datei-Gruppe nicht "
                               "überschrieben.")
                    .arg(shown, QDir::toNativeSeparators(base + QStringLiteral("R.db"))),
                Buttons::Ok);
    return true;
}

bool FileGroup::askRecoverLeftovers(const QString& name, bool untitled) {
    const QString text =
        QStringLiteral("Von der Datei-Gruppe \"") + name +
        QStringLiteral("\" liegen ungesicherte Änderungen vor: Vindrella wurde\r"
                       "beim letzten Mal nicht ordnungsgemäß beendet.\r\r"
                       "Ja: Die Arbeitsdateien mit diesen Änderungen öffnen.\r") +
        (untitled ? QStringLiteral("Nein: Die Änderungen verwerfen und eine neue Datei-Gruppe "
                                   "anlegen.")
                  : QStringLiteral("Nein: Die Änderungen verwerfen und die zuletzt "
                                   "gespeicherten Dateien öffnen.")) +
        QStringLiteral("\r\rÄnderungen übernehmen?");
    return ui_.message(Icon::Confirmation, text, Buttons::YesNo) == Answer::Yes;
}

// Opening may drop indexes and so write the working files. Giving them back
// the times of their saved files lets the next start tell a group that was
// changed from one that was only looked at.
void FileGroup::keepWorkingTimes() {
    for (TableId id : groupTables()) {
        const QString working = workingFile(id);
        const QString saved = savedFile(id);
        if (isFile(working) && isFile(saved))
            copyModificationTime(saved, working);
    }
}

bool FileGroup::ensureCrewTable() {
    if (!isOpen())
        return false;
    if (table(TableId::Crew))
        return true;
    const QString path = workingFile(TableId::Crew);
    QString error;
    if (!isFile(path) && !Table::create(path, tableLayout(TableId::Crew), &error)) {
        failedFile_ = path;
        return false;
    }
    std::unique_ptr<Table> crew = Table::open(path, TableId::Crew, &error);
    if (!crew) {
        failedFile_ = path;
        return false;
    }
    views_.crew.bind(crew.get());
    views_.crew.open();
    tables_[TableId::Crew] = std::move(crew);
    return true;
}

// --- lock and recovery ----------------------------------------------------------

bool FileGroup::takeLock(GroupLock& lock, const QString& base, const QString& shown) {
    if (lock.isHeld() && lock.base() == base)
        return true;
    if (lock.acquire(base, shown))
        return true;
    ui_.message(Icon::Error, lock.refusal(), Buttons::Ok);
    return false;
}

bool FileGroup::recoverInterruptedSave(const QString& base, const QString& shown, bool locked) {
    const QString journal = journalFileName(base);
    if (!QFileInfo::exists(journal))
        return true;
    // Without the lock the journal may belong to a save under way in another
    // program; such a save ends within moments.
    GroupLock lock;
    bool told = false;
    for (int tries = 0; !locked && !lock.acquire(base, shown); ++tries) {
        if (!QFileInfo::exists(journal))
            return true;
        if (!told && QFileInfo(lockFileName(base)).isFile() &&
            QFileInfo(lockFileName(base)).size() == 0) {
            told = true;
            ui_.message(Icon::Information,
                        QStringLiteral("Die Datei-Gruppe \"%1\" wird gerade gespeichert, oder "
                                       "ihr Speichern wurde unterbrochen; ihre Sperrdatei nennt "
                                       "noch kein Programm. Es wird gewartet, bis das Speichern "
                                       "endet oder die Sperrdatei eine Minute alt ist.")
                            .arg(shown),
                        Buttons::Ok);
        }
        if (tries == 100) {
            ui_.message(Icon::Error, lock.refusal(), Buttons::Ok);
            return false;
        }
        QThread::msleep(50);
    }
    QString error;
    const QString head =
        QStringLiteral("Das Speichern der Datei-Gruppe \"%1\" wurde unterbrochen").arg(shown);
    const FileSetWriter::Recovery outcome = FileSetWriter::recover(journal, &error);
    if (outcome == FileSetWriter::Recovery::Nothing)
        return true;
    if (outcome != FileSetWriter::Recovery::Failed) {
        const QString done =
            outcome == FileSetWriter::Recovery::Completed
                ? QStringLiteral(
                      "abgeschlossen: Die Dateien sind auf dem Stand dieser Speicherung.")
                : QStringLiteral("rückgängig gemacht: Die Dateien sind auf dem Stand der "
                                 "Speicherung davor.");
        ui_.message(Icon::Information,
                    head + QStringLiteral(" (Absturz oder Stromausfall).\rEs wurde jetzt ") + done,
                    Buttons::Ok);
        return true;
    }
    ui_.message(Icon::Error,
                head + QStringLiteral(" und kann nicht abgeschlossen werden:\r") + error +
                    QStringLiteral("\r\rDie Datei-Gruppe wird nicht geöffnet."),
                Buttons::Ok);
    return false;
}

// --- new and open -------------------------------------------------------------

void FileGroup::initialiseRegattaRecord() {
    View& regatta = views_.regatta;
    if (regatta.isEmpty())
        regatta.insert();
    else {
        regatta.first();
        regatta.edit();
    }
    for (const RegattaOption& option : optionsSource_())
        regatta.setValue(option.first, option.second);
    regatta.post();
}

void FileGroup::afterOpenSteps() {
    callHooks(&GroupHooks::afterOpen);
    callHooks(&GroupHooks::reloadClassTable);
    narrowToNoClass(views_);
    Q_EMIT groupOpened();
    Q_EMIT groupActionsEnabled(true);
}

bool FileGroup::newGroup() {
    try {
        if (!close() || changed_)
            return false;
        const QDir folder(lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_);
        // Two programs must not share the working files of one untitled group.
        if (!takeLock(lock_, folder.filePath(untitledName), untitledName + QStringLiteral(".r04")))
            return false;
        untitled_ = true;
        savedName_.clear();
        callHooks(&GroupHooks::resetState);
        groupFileName_ = folder.filePath(untitledName + QStringLiteral("R.db"));
        setBase(folder.filePath(untitledName));

        const bool recovered =
            hasLeftovers() && askRecoverLeftovers(untitledName + QStringLiteral(".r04"), true);
        if (!recovered)
            removeWorkingFiles();
        const bool ok = recovered ? openViews(Report::WorkingFile)
                                  : createTables() && openViews(Report::WorkingFile);
        if (!ok) {
            warnFailedFile(QStringLiteral("Beim Erzeugen der neuen Datei"));
            discard();
            return false;
        }
        callHooks(&GroupHooks::openMasterFiles);
        if (!recovered)
            initialiseRegattaRecord();
        callHooks(&GroupHooks::loadOptions);
        afterOpenSteps();
        setCaption(untitledName + QStringLiteral(".r04"));
        // The regatta record was just written: the new group exists only as
        // working files until it is saved.
        markChanged();
        return true;
    } catch (const StoreError& error) {
        reportFailure(error);
        discard();
        return false;
    }
}

bool FileGroup::openGroup() {
    const QString name =
        ui_.openFileName(groupDialog(QStringLiteral("Datei-Gruppe öffnen..."), folders_.open));
    if (name.isEmpty())
        return false;
    return openFile(name);
}

bool FileGroup::openFile(const QString& rFile, Purpose purpose) {
    try {
        if (!close() || changed_)
            return false;
        const QFileInfo chosen(rFile);
        const QString chosenBase = groupBase(chosen.absoluteFilePath());
        if (purpose == Purpose::Work && !takeLock(lock_, chosenBase, chosen.fileName()))
            return false;
        if (!recoverInterruptedSave(chosenBase, chosen.fileName(), purpose == Purpose::Work) ||
            (purpose == Purpose::Work && !workingFolder_.isEmpty() &&
             keepLeftWork(chosenBase, chosen.fileName()))) {
            lock_.release();
            return false;
        }
        if (purpose == Purpose::Work)
            removeStaleSideFiles(chosenBase);
        else if (!workingFolder_.isEmpty() && leftWork(chosenBase, [&chosenBase](TableId id) {
                                                  return findSavedFile(chosenBase, letterOf(id));
                                              }) == LeftWork::Unsaved)
            // Working files beside the group that differ from its saved
            // files hold work that this reading does not see: waiting in
            // the program, or for its next open after a crash.
            ui_.message(Icon::Warning,
                        QStringLiteral("Von der Datei-Gruppe \"%1\" liegen ungesicherte Änderungen "
                                       "in Vindrella vor (Arbeitsdateien \"%2\" ...).\rGelesen "
                                       "wird der zuletzt gespeicherte Stand; die Änderungen fehlen "
                                       "darin. Sie warten in Vindrella darauf,\rgesichert oder "
                                       "verworfen zu werden.")
                            .arg(chosen.fileName(),
                                 QDir::toNativeSeparators(chosenBase + QStringLiteral("R.db"))),
                        Buttons::Ok);
        groupFileName_ = chosen.absoluteFilePath();
        lastFolder_ = chosen.absolutePath();
        folders_.open = folders_.save = lastFolder_;
        untitled_ = false;
        savedName_.clear();
        callHooks(&GroupHooks::resetState);
        setBase(groupBase(groupFileName_));

        for (TableId id : savedTables) {
            if (isFile(savedFile(id)))
                continue;
            const QString missing =
                id == TableId::Regatta ? groupFileName_ : savedFileName(base_, letterOf(id));
            ui_.message(Icon::Warning,
                        QStringLiteral("Die Datei  \"") + missing + QStringLiteral("\"") +
                            QStringLiteral("\r") + QStringLiteral("wurde nicht gefunden!"),
                        Buttons::Ok);
            setBase({});
            groupFileName_.clear();
            lock_.release();
            return false;
        }

        const bool recovered = hasLeftovers() && askRecoverLeftovers(chosen.fileName(), false);
        auto copyOnce = [&] {
            removeWorkingFiles();
            for (TableId id : groupTables()) {
                const QString saved = savedFile(id);
                if (id == TableId::Crew && !isFile(saved) && !isOtherThanFile(saved))
                    continue;
                failedReason_.clear();
                if (!isFile(saved))
                    failedReason_ = notAFileReason();
                else if (purpose == Purpose::Work && isReadOnly(saved))
                    failedReason_ = QStringLiteral("Die Datei ist schreibgeschützt.");
                if (!failedReason_.isEmpty() ||
                    !copyFile(saved, workingFile(id), false, &failedReason_)) {
                    failedFile_ = saved;
                    return false;
                }
            }
            return true;
        };
        // Work holds the lock: nobody saves meanwhile. A reader takes none;
        // a save of another program that renames its files in the middle of
        // the copy would give half of each save, so the copy counts when
        // nothing changed while it was made.
        bool busy = false;
        bool ok = recovered ||
                  (purpose == Purpose::Work ? copyOnce() : copyOneSave(base_, copyOnce, &busy));
        if (busy) {
            failedFile_ = groupFileName_;
            failedReason_ = QStringLiteral("Die Datei-Gruppe wird gerade fortlaufend von einem "
                                           "anderen Programm gespeichert; es gelang keine Kopie "
                                           "eines einzigen Speicherstands.");
        }
        // Work on a group begins with the full check: damage found later
        // would be saved back over the last good files.
        ok = ok && openViews(recovered ? Report::WorkingFile : Report::SavedFile,
                             purpose == Purpose::Work ? Table::Check::Full : Table::Check::Quick);
        if (!ok) {
            warnFailedFile(QStringLiteral("Beim Öffnen der Datei"));
            discard();
            return false;
        }
        callHooks(&GroupHooks::openMasterFiles);
        setCaption(groupFileName_);
        savedName_ = groupFileName_;
        if (recovered)
            markChanged();
        else
            markSaved();
        callHooks(&GroupHooks::loadOptions);
        afterOpenSteps();
        if (!recovered)
            keepWorkingTimes();
        return true;
    } catch (const StoreError& error) {
        reportFailure(error);
        discard();
        return false;
    }
}

// --- pending edits and close ----------------------------------------------------

bool FileGroup::postPendingEdits() {
    if (!isOpen())
        return true;
    auto post = [](View& view) { return !view.isEditing() || view.post(); };
    for (View* view :
         {&views_.regatta, &views_.segler, &views_.seg, &views_.seGr, &views_.seMei, &views_.seSta})
        if (!post(*view))
            return false;
    callHooks(&GroupHooks::postPendingEntryExtras);
    for (View* view : {&views_.klassen, &views_.ergeb, &views_.wf})
        if (!post(*view))
            return false;
    return !views_.crew.isOpen() || post(views_.crew);
}

bool FileGroup::crewTableEmpty() const {
    const Table* crew = table(TableId::Crew);
    if (!crew)
        return true;
    const int key = crew->layout().fieldIndex(QStringLiteral("SSNr"));
    for (RowId id : crew->rowIds()) {
        const Row& row = crew->row(id);
        for (int i = 0; i < row.size(); ++i)
            if (i != key && !isBlank(row[i]))
                return false;
    }
    return true;
}

int FileGroup::largestCrewSize() const {
    const Table* klassen = table(TableId::Klassen);
    if (!klassen)
        return 0;
    const int field = klassen->layout().fieldIndex(QStringLiteral("Msch_St"));
    int largest = 0;
    for (RowId id : klassen->rowIds())
        largest = qMax(largest, klassen->row(id).value(field).toString().trimmed().toInt());
    return largest;
}

bool FileGroup::close() {
    if (!isOpen()) {
        markSaved();
        afterClose();
        return true;
    }
    try {
        if (!postPendingEdits())
            return false;
        // The saved crew file goes only when it holds nothing and no class
        // needs it, judged on the data that stays saved.
        const bool crewUnused = largestCrewSize() < 4 && crewTableEmpty();
        bool savedIsCurrent = true;
        if (changed_) {
            const QString name = untitled_ ? untitledName + QStringLiteral(".R04")
                                           : QFileInfo(savedName_).fileName();
            const Answer answer =
                ui_.message(Icon::Confirmation,
                            QStringLiteral("Daten in  '") + name +
                                QStringLiteral("'  geändert und  n i c h t  gesichert!   Sichern?"),
                            Buttons::YesNoCancel);
            if (answer == Answer::Cancel)
                return false;
            if (answer == Answer::Yes && untitled_) {
                if (!saveAs())
                    return false;
            } else if (answer == Answer::Yes) {
                QString error;
                if (!writeSavedFiles(savedName_, base_, &error)) {
                    // Nothing was saved: the group stays open with its work.
                    ui_.message(Icon::Error, notSavedText(error), Buttons::Ok);
                    return false;
                }
                markSaved();
            } else {
                markSaved();
                savedIsCurrent = false;
            }
        }
        closeViews();
        removeWorkingFiles();
        if (savedIsCurrent && crewUnused && !untitled_) {
            const QString crew = findSavedFile(base_, letterOf(TableId::Crew));
            if (isFile(crew))
                QFile::remove(crew);
        }
        discard();
        return true;
    } catch (const StoreError& error) {
        reportFailure(error);
        return false;
    }
}

void FileGroup::discard() {
    release(false);
}

void FileGroup::release(bool keepWorkingFiles) {
    closeViews();
    if (!keepWorkingFiles)
        removeWorkingFiles();
    Q_EMIT groupClosed();
    try {
        callHooks(&GroupHooks::resetState);
    } catch (const StoreError&) {
        // What is left in memory is reset again by the next New or Open.
    }
    setBase({});
    groupFileName_.clear();
    savedName_.clear();
    untitled_ = false;
    lock_.release();
    setCaption({});
    markSaved();
    afterClose();
}

void FileGroup::afterClose() {
    if (isOpen())
        return;
    Q_EMIT groupActionsEnabled(false);
    Q_EMIT finalSeriesControlsReset();
}

} // namespace store
