#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;

namespace store {
class IniFile;
class Ui;
} // namespace store

namespace app {

// The regattas opened last, the latest first, as the main settings file
// keeps them ("Zuletzt", "Datei1" to "Datei8").
constexpr int recentFileCount = 8;
QStringList readRecentFiles(const store::IniFile& ini);
void writeRecentFiles(store::IniFile& ini, const QStringList& files);

// The regattas opened last at the foot of the "Datei" menu, "&1" to "&8"
// before "&Beenden", the latest first. A file that is no longer there is
// taken off the list with a word instead of being opened.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    // `files` is the list the settings keep; `open` opens a group file.
    RecentFiles(QMenu* fileMenu, QAction* before, QStringList& files, store::Ui& ui,
                std::function<void(const QString&)> open);

    // A group was opened or saved under this name.
    void add(const QString& file);
    // The menu entries, in the order shown.
    QList<QAction*> entries() const { return entries_; }

private:
    void rebuild();
    void choose(const QString& file);

    QMenu* menu_;
    QAction* before_;
    QStringList& files_;
    store::Ui& ui_;
    std::function<void(const QString&)> open_;
    QList<QAction*> entries_;
    QAction* separator_ = nullptr;
};

} // namespace app
