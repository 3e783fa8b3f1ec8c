#pragma once

#include "entry/gridlayout.h"
#include "master/sailorcolumns.h"

#include <QMap>
#include <QSet>
#include <QWidget>

class QLabel;
class QTableView;

namespace entry {
class MasterDataPresenter;
}

namespace app {

class ColumnChooser;
struct Context;
class MasterGrid;
class ViewModel;

// The "Stammdaten" tab: the entries of the open regatta ("Aktuelle
// Segler-Datei") beside the sailor master file, with the title line of the
// file, the master grid's mode buttons and navigator and the two copies.
// The tab takes over the entries of the "Stammdaten" menu.
class MasterDataTab : public QWidget {
    Q_OBJECT
public:
    MasterDataTab(Context& context, entry::MasterDataPresenter& presenter,
                  QWidget* parent = nullptr);

    QTableView* grid(master::SailorGrid grid) const;
    QLabel* caption() const { return caption_; }
    ColumnChooser* chooser(master::SailorGrid grid);

    // The column layouts: as the grid shows it, and shown as given.
    entry::GridLayout layout(master::SailorGrid grid) const;
    void applyLayout(master::SailorGrid grid, const entry::GridLayout& layout);
    // Both layouts from "GridView.ini" at start, into it at exit.
    void loadLayouts(const QString& gridViewFile);
    bool saveLayouts(const QString& gridViewFile);
    // "Als Standard speichern", "Standard wiederherstellen".
    void saveStandard(master::SailorGrid grid);
    void restoreStandard(master::SailorGrid grid);

    // The columns the export writes: those the master grid shows, in order.
    QList<master::GridColumn> shownColumns() const;

    // The file dialogs' start folders ("StammLesen", ...) from and into the
    // settings.
    void readFolders(const QMap<QString, QString>& folders);
    void writeFolders(QMap<QString, QString>& folders) const;

    void applyState();

private:
    void connectMenu();
    void updateMenu();
    void entriesMarked();
    void showColumn(master::SailorGrid grid, const QString& field, bool shown);
    bool isColumnShown(master::SailorGrid grid, const QString& field) const;
    int logicalIndex(master::SailorGrid grid, const QString& field) const;
    void fitColumns(master::SailorGrid grid);

    Context& context_;
    entry::MasterDataPresenter& presenter_;
    QString gridViewFile_;
    QLabel* caption_;
    QTableView* entriesGrid_;
    ViewModel* entriesModel_;
    MasterGrid* masterGrid_;
    ColumnChooser* choosers_[2] = {};
    // The widths of hidden columns, for when they are shown again.
    QMap<QString, int> hiddenWidths_[2];
    // The columns no layout gave a width: they fit their contents.
    QSet<QString> fitted_[2];
};

} // namespace app
