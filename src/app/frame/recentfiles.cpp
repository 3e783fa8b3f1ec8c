#include "app/frame/recentfiles.h"

#include "app/widgets/guarded.h"
#include "store/inifile.h"
#include "store/ui.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

namespace app {

namespace {

const QString section = QStringLiteral("Zuletzt");

QString keyOf(int number) {
    return QStringLiteral("Datei%1").arg(number);
}

} // namespace

QStringList readRecentFiles(const store::IniFile& ini) {
    QStringList files;
    for (int i = 1; i <= recentFileCount; ++i)
        if (const QString file = ini.readString(section, keyOf(i));
            !file.isEmpty() && !files.contains(file))
            files << file;
    return files;
}

// Every key, so that a file taken off the list is gone from the file too;
// a program that never had a list adds no section.
void writeRecentFiles(store::IniFile& ini, const QStringList& files) {
    if (files.isEmpty() && !ini.hasSection(section))
        return;
    for (int i = 1; i <= recentFileCount; ++i)
        ini.writeString(section, keyOf(i), files.value(i - 1));
}

RecentFiles::RecentFiles(QMenu* fileMenu, QAction* before, QStringList& files, store::Ui& ui,
                         std::function<void(const QString&)> open)
    : QObject(fileMenu), menu_(fileMenu), before_(before), files_(files), ui_(ui),
      open_(std::move(open)) {
    rebuild();
}

// Once, at the head, and the list kept to its length.
void RecentFiles::add(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    files_.removeAll(path);
    files_.prepend(path);
    while (files_.size() > recentFileCount)
        files_.removeLast();
    rebuild();
}

// A long path loses its middle, not its file name; an "&" in it is no
// access key.
void RecentFiles::rebuild() {
    // Later: the entry chosen may be what is running now.
    if (separator_)
        entries_ << separator_;
    for (QAction* old : std::as_const(entries_)) {
        menu_->removeAction(old);
        old->deleteLater();
    }
    entries_.clear();
    separator_ = nullptr;
    const QFontMetrics metrics(menu_->font());
    for (int i = 0; i < files_.size() && i < recentFileCount; ++i) {
        const QString file = files_[i];
        const QString shown = QDir::toNativeSeparators(file);
        auto* entry = new QAction(
            QStringLiteral("&%1 ").arg(i + 1) +
                metrics.elidedText(shown, Qt::ElideMiddle, 480).replace(u'&', QStringLiteral("&&")),
            menu_);
        entry->setObjectName(QStringLiteral("MnZuletzt%1").arg(i + 1));
        entry->setStatusTip(shown);
        entry->setToolTip(shown);
        connect(entry, &QAction::triggered, this,
                [this, file] { runGuarded(ui_, [&] { choose(file); }); });
        menu_->insertAction(before_, entry);
        entries_ << entry;
    }
    if (!entries_.isEmpty())
        separator_ = menu_->insertSeparator(before_);
}

void RecentFiles::choose(const QString& file) {
    if (!QFileInfo(file).isFile()) {
        ui_.message(store::Icon::Warning,
                    QStringLiteral("Die Datei-Gruppe\r\"") + QDir::toNativeSeparators(file) +
                        QStringLiteral("\"\rgibt es nicht mehr. Sie wird aus der Liste der "
                                       "zuletzt geöffneten Dateien genommen."),
                    store::Buttons::Ok);
        files_.removeAll(file);
        rebuild();
        return;
    }
    open_(file);
}

} // namespace app
