#include "master/defaultfiles.h"

#include "master/boatdatabase.h"
#include "master/clubdatabase.h"
#include "store/inifolder.h"
#include "store/safewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace master {

namespace {

// The lines of a shipped list: fields separated by ";", "#" starts a comment line.
QList<QStringList> readList(const QString& resource) {
    QFile file(resource);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QStringList all = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : all) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = trimmed.split(QLatin1Char(';'));
        for (QString& field : fields)
            field = field.trimmed();
        lines.append(fields);
    }
    return lines;
}

// Fills a new master file of the kind beside target and puts it in place
// of target. fill() adds the records through the database's rules.
template <typename Database, typename Fill>
bool writeFile(const QString& target, store::Ui& ui, MasterKind kind, Fill fill) {
    if (QFileInfo::exists(target) &&
        ui.message(store::Icon::Warning,
                   QStringLiteral("Die Datei  \"") + target +
                       QStringLiteral("\"  existiert bereits!  \rÜberschreiben?"),
                   store::Buttons::YesNo) != store::Answer::Yes)
        return false;
    store::SafeWriter writer(target, store::SafeWriter::Kind::MasterFile);
    if (writer.begin()) {
        if (!store::Table::create(writer.temporaryPath(),
                                  store::tableLayout(masterTexts(kind).table), nullptr))
            writer.fail(QStringLiteral("Die leere Tabelle kann nicht angelegt werden."));
        Database database(ui);
        if (!writer.error().isEmpty() || !database.file().openFile(writer.temporaryPath()) ||
            !fill(database) || !database.file().close()) {
            database.file().close();
            writer.fail(QStringLiteral("Die Einträge können nicht geschrieben werden."));
        }
    }
    if (writer.commit())
        return true;
    ui.message(store::Icon::Error, writer.error(), store::Buttons::Ok);
    return false;
}

} // namespace

bool writeDefaultMasterFiles(const QString& folder, store::Ui& ui) {
    if (!QDir().mkpath(folder)) {
        ui.message(store::Icon::Error,
                   QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(folder),
                   store::Buttons::Ok);
        return false;
    }
    const QDir dir(folder);
    const bool boats = writeFile<BoatDatabase>(
        dir.absoluteFilePath(store::defaultBoatFileName), ui, MasterKind::Boote,
        [](BoatDatabase& database) {
            for (const QStringList& f : readList(QStringLiteral(":/master/data/boote.csv"))) {
                if (!database.add(f.value(0), f.value(1), {}, {}, f.value(2), {}))
                    return false;
            }
            return true;
        });
    const bool clubs = writeFile<ClubDatabase>(
        dir.absoluteFilePath(store::defaultClubFileName), ui, MasterKind::Clubs,
        [](ClubDatabase& database) {
            for (const QStringList& f : readList(QStringLiteral(":/master/data/clubs.csv"))) {
                if (!database.add(f.value(0), f.value(1), f.value(2), f.value(3)))
                    return false;
            }
            return true;
        });
    return boats && clubs;
}

} // namespace master
