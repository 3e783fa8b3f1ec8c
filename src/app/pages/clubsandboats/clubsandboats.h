#pragma once

#include "app/frame/workform.h"
#include "master/masterdatabases.h"
#include "master/mastertab.h"

#include <QObject>

namespace app {

class MainWindow;

// The club and boat-type databases in the program: opened with every
// regatta group that is created or opened, their "Clubs" and "Boote" menus
// (enabled only while their tab is in front), and the file names kept in
// the settings.
class ClubsAndBoats : public QObject {
    Q_OBJECT
public:
    // The files last used, as the settings hold them.
    ClubsAndBoats(MainWindow& window, store::Ui& ui, const QString& clubFile,
                  const QString& boatFile);

    master::MasterDatabases& databases() { return databases_; }
    master::MasterFile& file(master::MasterKind kind);
    QString clubFile() const { return databases_.clubs.file().fileName(); }
    QString boatFile() const { return databases_.boats.file().fileName(); }

    master::TabMode mode(master::MasterKind kind) const { return modes_[int(kind)]; }
    void setMode(master::MasterKind kind, master::TabMode mode);
    // The rows marked in the tab's grid, for "Markierte ... löschen".
    void setMarkedRows(master::MasterKind kind, std::vector<store::RowId> rows);

    // Posts pending edits and closes both files, at exit; false when a rule
    // refused a post.
    bool close() { return databases_.close(); }

    // The state of both menus, worked out anew.
    void updateMenus();

Q_SIGNALS:
    // A tab's mode, file or records changed: the tab shows the new state.
    void stateChanged(master::MasterKind kind);

private:
    void connectMenu(master::MasterKind kind, const QString& prefix);
    void tabEntered(WorkForm::Tab tab);
    void deleteMarked(master::MasterKind kind);

    MainWindow& window_;
    master::MasterDatabases databases_;
    master::TabMode modes_[2] = {master::TabMode::Edit, master::TabMode::Edit};
    std::vector<store::RowId> marked_[2];
};

} // namespace app
