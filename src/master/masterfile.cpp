#include "master/masterfile.h"

#include "store/errorbox.h"
#include "store/filecopy.h"
#include "store/groupfiles.h"
#include "store/interruptedwrites.h"
#include "store/safewriter.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace master {

using store::Answer;
using store::Buttons;
using store::Icon;
using store::Step;
using store::StoreError;
using store::Table;

namespace {

const QString cr = QStringLiteral("\r");

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool samePath(const QString& a, const QString& b) {
    const QFileInfo x(a), y(b);
    if (x.exists() && y.exists())
        return x.canonicalFilePath() == y.canonicalFilePath();
    return x.absoluteFilePath() == y.absoluteFilePath();
}

// The first columns of a table in a database file, read without changing it.
QStringList leadingColumns(const QString& path, const QString& tableName, int count) {
    static QAtomicInt counter;
    const QString connection =
        QStringLiteral("vindrella-format-test-%1").arg(counter.fetchAndAddRelaxed(1));
    QStringList columns;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            QString name = tableName;
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            if (q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(name)))
                while (q.next() && columns.size() < count)
                    columns << q.value(1).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return columns;
}

} // namespace

MasterFile::MasterFile(MasterKind kind, store::Ui& ui, QObject* parent)
    : QObject(parent), kind_(kind), ui_(ui),
      view_(masterTexts(kind).viewName, masterTexts(kind).table, true),
      lookup_(masterTexts(kind).lookupName, masterTexts(kind).table, true) {}

MasterFile::~MasterFile() {
    view_.close();
    lookup_.close();
    if (table_) {
        try {
            table_->dropKeys();
        } catch (const StoreError&) {
        }
    }
    view_.bind(nullptr);
    lookup_.bind(nullptr);
}

void MasterFile::setRules(store::RecordRules* viewRules, store::RecordRules* lookupRules) {
    view_.setRules(viewRules);
    lookup_.setRules(lookupRules);
}

QString MasterFile::caption() const {
    if (!isOpen())
        return texts().closedCaption;
    return texts().captionPrefix + fileName_ + QLatin1Char(']');
}

store::FileDialog MasterFile::dialog(const QString& title, Purpose purpose) const {
    store::FileDialog d;
    d.title = title;
    d.filter = texts().filter;
    d.defaultExtension = QStringLiteral("db");
    const QString& folder = purpose == Purpose::SaveAs   ? folders_.saveAs
                            : purpose == Purpose::Remove ? folders_.remove
                                                         : folders_.open;
    if (!folder.isEmpty())
        d.initialFolder = folder;
    else if (!fileName_.isEmpty())
        d.initialFolder = QFileInfo(fileName_).absolutePath();
    return d;
}

void MasterFile::remember(Purpose purpose, const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    switch (purpose) {
    case Purpose::Open:
        folders_.open = folder;
        break;
    case Purpose::SaveAs:
        folders_.saveAs = folder;
        break;
    case Purpose::Remove:
        folders_.remove = folder;
        break;
    }
}

bool MasterFile::askOverwrite(const QString& fileName) {
    const QString text = isSailorFile()
                             ? QStringLiteral("Eine Datei mit diesem Namen existiert bereits!  "
                                              "Überschreiben?")
                             : QStringLiteral("Die Datei  \"") + fileName +
                                   QStringLiteral("\"  existiert bereits!  ") + cr +
                                   QStringLiteral("Überschreiben?");
    return ui_.message(Icon::Warning, text, Buttons::YesNo) == Answer::Yes;
}

bool MasterFile::postPendingEdits() {
    for (store::View* view : {&view_, &lookup_}) {
        if (view->isEditing() && !view->post())
            return false;
    }
    return true;
}

bool MasterFile::passesFormatTest(const QString& fileName) const {
    // A write cut off in the middle is taken back first, as SQLite would on
    // the next change.
    store::rollBackInterruptedWrite(fileName);
    if (!store::hasSqliteHeader(fileName))
        return false;
    const store::TableLayout& layout = store::tableLayout(texts().table);
    const int count = texts().formatColumns;
    const QStringList columns = leadingColumns(fileName, layout.name(), count);
    if (columns.size() != count)
        return false;
    for (int i = 0; i < count; ++i)
        if (columns[i].compare(layout.field(i).name, Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void MasterFile::attach(std::unique_ptr<Table> table, const QString& fileName) {
    table_ = std::move(table);
    fileName_ = fileName;
    for (store::View* view : {&view_, &lookup_}) {
        view->bind(table_.get());
        view->setOrder({});
        view->clearFilter();
        view->open();
    }
    Q_EMIT fileChanged();
}

void MasterFile::release() {
    if (!table_)
        return;
    view_.close();
    lookup_.close();
    try {
        table_->dropKeys();
    } catch (const StoreError&) {
        // The records are safe; an index left behind is rebuilt on the next open.
    }
    view_.bind(nullptr);
    lookup_.bind(nullptr);
    table_.reset();
    Q_EMIT fileChanged();
}

void MasterFile::reportMissing(const QString& fileName, Mode mode) {
    QString text = QStringLiteral("Die ") + texts().fileWord + cr + quoted(fileName) + cr +
                   QStringLiteral("wurde  n i c h t  gefunden!");
    if (mode == Mode::Automatic)
        text += cr + QStringLiteral("Bitte öffnen Sie die gewünschte ") + texts().fileWord +
                QStringLiteral(" mit dem Öffnen-Dialog.");
    ui_.message(Icon::Warning, text, Buttons::Ok);
}

void MasterFile::reportFormat(const QString& fileName) {
    const QString journal = store::sqliteJournalName(fileName);
    ui_.message(Icon::Error,
                QStringLiteral("Das ") + texts().formatWord + QStringLiteral(" von") + cr +
                    quoted(fileName) + cr +
                    QStringLiteral("entspricht  n i c h t  dem Format einer ") + texts().fileWord +
                    QStringLiteral(" !") +
                    (QFileInfo(journal).isFile() && QFileInfo(journal).size() > 0
                         ? cr + QStringLiteral("Ein abgebrochener Schreibvorgang hat die Datei ") +
                               quoted(journal) +
                               QStringLiteral(" hinterlassen, die nicht angewendet werden kann "
                                              "(Datei schreibgeschützt oder Journal beschädigt).")
                         : QString()),
                Buttons::Ok);
}

void MasterFile::reportOpenFailure(const QString& fileName, Mode mode, int step) {
    const bool automatic = mode == Mode::Automatic;
    const QString text =
        QStringLiteral("Fehler-Nr.:  ") + QString::number(step) + cr +
        (automatic ? QStringLiteral("Beim automatischen Öffnen der ")
                   : QStringLiteral("Beim Öffnen der ")) +
        texts().fileWord + cr + quoted(fileName) + cr +
        QStringLiteral("ist ein Fehler aufgetreten!") + cr +
        QStringLiteral("Möglicherweise hat diese Datei  n i c h t  das Format einer ") +
        (automatic ? texts().autoFileWord : texts().fileWord) + QStringLiteral(".") + cr +
        QStringLiteral("Bitte öffnen Sie die gewünschte ") + texts().fileWord +
        QStringLiteral(" mit dem Öffnen-Dialog.");
    ui_.message(Icon::Error, text, Buttons::Ok);
    Step::reset();
}

bool MasterFile::openPath(const QString& fileName, Mode mode) {
    if (!QFileInfo(fileName).isFile()) {
        reportMissing(fileName, mode);
        return false;
    }
    if (mode == Mode::Automatic && isOpen() && samePath(fileName, fileName_))
        return true;
    // A file that is refused leaves the open one as it was: the test comes
    // before anything is closed.
    if (!passesFormatTest(fileName)) {
        reportFormat(fileName);
        return false;
    }
    const int first = mode == Mode::Automatic ? texts().autoStep : texts().openStep;
    Step::set(first);
    std::unique_ptr<Table> table;
    try {
        if (!postPendingEdits()) {
            Step::reset();
            return false;
        }
        Step::set(first + 1);
        table = Table::open(fileName, texts().table, nullptr);
        if (!table) {
            reportOpenFailure(fileName, mode, first + 1);
            return false;
        }
        release();
        Step::set(mode == Mode::Automatic ? first + 1 : first + 2);
        table->ensureKeys();
    } catch (const StoreError&) {
        reportOpenFailure(fileName, mode, Step::current());
        return false;
    }
    attach(std::move(table), fileName);
    Step::reset();
    return true;
}

bool MasterFile::openFile() {
    const QString fileName = ui_.openFileName(dialog(texts().openTitle));
    if (fileName.isEmpty())
        return false;
    remember(Purpose::Open, fileName);
    return openFile(fileName);
}

bool MasterFile::openFile(const QString& fileName) {
    return openPath(fileName, Mode::Dialog);
}

bool MasterFile::openAutomatically() {
    if (fileName_.trimmed().isEmpty()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Das automatische Öffnen der ") + texts().fileWord +
                        QStringLiteral(" ist fehlgeschlagen!") + cr +
                        QStringLiteral("Bitte öffnen Sie die gewünschte ") + texts().fileWord +
                        QStringLiteral(" mit dem Öffnen-Dialog."),
                    Buttons::Ok);
        return false;
    }
    return openPath(fileName_, Mode::Automatic);
}

bool MasterFile::newFile() {
    if (isSailorFile())
        return newUnnamedFile();
    const QString fileName = ui_.saveFileName(dialog(texts().newTitle));
    if (fileName.isEmpty())
        return false;
    if (const QString refused = store::refusedMasterTarget(fileName); !refused.isEmpty()) {
        ui_.message(Icon::Error, refused, Buttons::Ok);
        return false;
    }
    if (QFileInfo::exists(fileName) && !askOverwrite(fileName))
        return false;
    return createFile(fileName);
}

QString MasterFile::newFileWord() const {
    return texts().newFileWord.isEmpty() ? texts().fileWord : texts().newFileWord;
}

bool MasterFile::createFile(const QString& fileName) {
    const int step = texts().newStep;
    auto fail = [&](const QString& reason) {
        store::showGeneralError(ui_, step);
        ui_.message(Icon::Error,
                    QStringLiteral("Beim Erzeugen einer neuen ") + newFileWord() + cr +
                        quoted(fileName) + cr + QStringLiteral("ist ein Fehler aufgetreten!") +
                        (reason.isEmpty() ? QString() : cr + reason),
                    Buttons::Ok);
        return false;
    };
    // The empty table is made beside the target and replaces it in one
    // rename: there is always the old file or the new one.
    store::SafeWriter writer(fileName, store::SafeWriter::Kind::MasterFile);
    try {
        if (!postPendingEdits())
            return false;
        if (!writer.begin()) {
            if (writer.refused()) {
                ui_.message(Icon::Error, writer.error(), Buttons::Ok);
                return false;
            }
            return fail(writer.reason());
        }
        Step::set(step);
        QString reason;
        if (!Table::create(writer.temporaryPath(), store::tableLayout(texts().table), &reason))
            writer.fail(QStringLiteral("Die leere Tabelle kann nicht angelegt werden."));
        if (!writer.commit())
            return fail(writer.reason());
        release();
        std::unique_ptr<Table> table = Table::open(fileName, texts().table, nullptr);
        if (!table)
            return fail({});
        table->ensureKeys();
        attach(std::move(table), fileName);
    } catch (const StoreError&) {
        return fail({});
    }
    Step::reset();
    return true;
}

// The sailor file's New: "Unbenannt1.db" (or the first free number) in the
// folder of the current file, opened at once and then named by Save As. The
// file open before comes back when the new one is not kept.
bool MasterFile::newUnnamedFile() {
    const QString folder =
        fileName_.isEmpty() ? defaultFolder_ : QFileInfo(fileName_).absolutePath();
    const QDir dir(folder.isEmpty() ? QDir::currentPath() : folder);
    QString unnamed;
    for (int n = 1; unnamed.isEmpty() || QFileInfo::exists(unnamed); ++n)
        unnamed = dir.filePath(QStringLiteral("Unbenannt%1.db").arg(n));
    const QString previous = fileName_;
    const bool previousOpen = isOpen();
    auto restore = [&] {
        release();
        store::removeWorkingFile(unnamed);
        unnamed_.clear();
        fileName_ = previous;
        if (previousOpen)
            openPath(previous, Mode::Dialog);
    };
    if (!createFile(unnamed)) {
        restore();
        return false;
    }
    unnamed_ = unnamed;
    if (!saveAs()) {
        if (fileName_ == unnamed)
            restore();
        return false;
    }
    return true;
}

void MasterFile::reportSaveAsFailure(int step) {
    store::showGeneralError(ui_, step);
    ui_.message(Icon::Warning,
                QStringLiteral("Beim Speichern unter.. der ") + newFileWord() + cr +
                    QStringLiteral("ist ein Fehler aufgetreten!"),
                Buttons::Ok);
}

bool MasterFile::saveAs() {
    store::FileDialog d = dialog(texts().saveAsTitle, Purpose::SaveAs);
    if (isSailorFile() && !fileName_.isEmpty())
        d.fileName = QFileInfo(fileName_).fileName();
    const QString fileName = ui_.saveFileName(d);
    if (fileName.isEmpty())
        return false;
    remember(Purpose::SaveAs, fileName);
    const QString current = fileName_;
    // The sailor file asks only about a file other than its own.
    const bool other = !isSailorFile() || !samePath(current, fileName);
    if (const QString refused = store::refusedMasterTarget(fileName); other && !refused.isEmpty()) {
        ui_.message(Icon::Error, refused, Buttons::Ok);
        return false;
    }
    if (other && QFileInfo::exists(fileName) && !askOverwrite(fileName))
        return false;
    const int step = texts().saveAsStep;
    try {
        Step::set(step);
        if (!postPendingEdits()) {
            Step::reset();
            return false;
        }
        release();
        Step::set(step + 1);
        // The copy is written under a temporary name and renamed into
        // place: a failed copy leaves a file of that name as it was.
        if (QFileInfo::exists(current) && !samePath(current, fileName) &&
            !store::copyFile(current, fileName, false)) {
            reportSaveAsFailure(step + 1);
            // Work goes on with the file as it was.
            openPath(current, Mode::Dialog);
            return false;
        }
    } catch (const StoreError&) {
        reportSaveAsFailure(Step::current());
        return false;
    }
    Step::reset();
    // The "Unbenannt" file of a New has served once it is copied.
    if (!unnamed_.isEmpty() && samePath(unnamed_, current) && !samePath(current, fileName))
        store::removeWorkingFile(current);
    unnamed_.clear();
    return openPath(fileName, Mode::Dialog);
}

bool MasterFile::deleteFile() {
    const QString fileName = ui_.openFileName(dialog(texts().deleteTitle, Purpose::Remove));
    if (fileName.isEmpty())
        return false;
    remember(Purpose::Remove, fileName);
    return deleteFile(fileName);
}

bool MasterFile::deleteFile(const QString& fileName) {
    const QString question = QStringLiteral("Soll die ") + newFileWord() + cr + quoted(fileName) +
                             cr + QStringLiteral("gelöscht werden?");
    if (ui_.message(Icon::Warning, question, Buttons::YesNo) != Answer::Yes)
        return false;
    const int step = texts().deleteStep;
    Step::set(step);
    if (!QFileInfo(fileName).isFile()) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Die zu löschende ") + newFileWord() + cr + quoted(fileName) +
                        cr + QStringLiteral("wurde  n i c h t  gefunden!"),
                    Buttons::Ok);
        Step::reset();
        return false;
    }
    if (isOpen() && samePath(fileName, fileName_) && !close()) {
        Step::reset();
        return false;
    }
    Step::set(step + 1);
    if (!QFile::remove(fileName)) {
        ui_.message(Icon::Warning,
                    QStringLiteral("Beim Löschen der Seglerstamm-Datei") + cr + quoted(fileName) +
                        cr + QStringLiteral("ist ein Fehler aufgetreten!"),
                    Buttons::Ok);
        Step::reset();
        return false;
    }
    store::removeWorkingFile(fileName);
    Step::reset();
    return true;
}

bool MasterFile::close() {
    try {
        if (!postPendingEdits())
            return false;
    } catch (const StoreError&) {
        store::showGeneralError(ui_, Step::current());
        return false;
    }
    release();
    return true;
}

} // namespace master
