/*
 * Builds the "Stammdaten" tab and keeps the columns of its two grids in step with stored layouts
 * and the column choosers. The constructor puts the entries grid and the master grid side by side,
 * binds the menu actions to the presenter, and listens for presenter state, group open and close,
 * and tab changes to refresh the caption, the menu and the marks. Layouts come in through
 * applyLayout (built-in standard, grid-view file or saved standard) and go out through layout().
 * hiddenWidths_ and fitted_ carry column state between these calls; the two-element arrays are
 * indexed by gridIndex.
 */
#include "app/pages/masterdata/masterdatatab.h"

#include "app/frame/actionlist.h"
#include "app/frame/context.h"
#include "app/frame/workform.h"
#include "app/pages/masterdata/columnchooser.h"
#include "app/widgets/mastergrid.h"
#include "app/widgets/modebutton.h"
#include "app/widgets/navigator.h"
#include "app/widgets/viewmodel.h"
#include "entry/masterdatapresenter.h"
#include "entry/session.h"
#include "master/sailorexport.h"
#include "store/filegroup.h"
#include "store/inifile.h"
#include "store/inifolder.h"
#include "store/ui.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using master::SailorGrid;
using master::TabMode;

namespace {

// Keys of the dialog folders in the session settings; readFolders and writeFolders share them, so
// renaming one key loses the folder stored under the old name.
const QString openKey = QStringLiteral("StammLesen");
const QString saveAsKey = QStringLiteral("StammSpeichern");
const QString removeKey = QStringLiteral("StammLoeschen");
const QString exportKey = QStringLiteral("StammExport");

// One view column per known sailor column, in the order sailorColumns gives them; the editable
// flag is set the same way on every column.
QList<ViewModel::Column> columnsOf(SailorGrid grid, bool editable) {
    QList<ViewModel::Column> columns;
    for (const master::SailorColumn& column : master::sailorColumns(grid))
        columns.append({column.field, column.caption, editable});
    return columns;
}

// A grid under its label, the label naming it to a screen reader, with a
// button beside the label.
QWidget* labelled(const QString& text, const QString& name, QTableView* grid, QWidget* button) {
    auto* box = new QWidget;
    auto* label = new QLabel(text);
    label->setObjectName(name);
    // The buddy lets the label's mnemonic move keyboard focus into the grid.
    label->setBuddy(grid);
    grid->setAccessibleName(text);
    grid->setMinimumWidth(200);
    auto* head = new QHBoxLayout;
    head->addWidget(label);
    head->addStretch(1);
    head->addWidget(button);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    return box;
}

QToolButton* copyButtonOf(ActionList& actions, const char* name) {
    auto* button = new QToolButton;
    button->setDefaultAction(actions.action(QString::fromLatin1(name)));
    // The object name replaces the first three characters of the action name with "Btn":
    // "ActSegNachStamm" becomes "BtnSegNachStamm".
    button->setObjectName(QStringLiteral("Btn") + QString::fromLatin1(name).mid(3));
    button->setAccessibleName(button->defaultAction()->iconText());
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Index into the two-element arrays choosers_, hiddenWidths_ and fitted_: 0 for the master grid, 1
// for the entries grid.
int gridIndex(SailorGrid grid) {
    return grid == SailorGrid::Master ? 0 : 1;
}

} // namespace

MasterDataTab::MasterDataTab(Context& context, entry::MasterDataPresenter& presenter,
                             QWidget* parent)
    : QWidget(parent), context_(context), presenter_(presenter) {
    setObjectName(QStringLiteral("PanelStamm"));
    caption_ = new QLabel;
    caption_->setObjectName(QStringLiteral("LblStammDatei"));
    // A long file name may not widen the window: the label shows what fits.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    // The master grid is editable, with new rows inserted at column 0. It asks the presenter for
    // the mode each time it needs it and passes its marked rows straight on.
    masterGrid_ = new MasterGrid(presenter_.file(),
                                 {.navigatorName = QStringLiteral("BtnStamm"),
                                  .gridName = QStringLiteral("cxGridStamm"),
                                  .accessibleName = QStringLiteral("Segler-Stammdatenbank"),
                                  .columns = columnsOf(SailorGrid::Master, true),
                                  .insertColumn = 0,
                                  .fitColumns = false,
                                  .mode = [this] { return presenter_.mode(); },
                                  .marked =
                                      [this](std::vector<store::RowId> rows) {
                                          presenter_.setMarkedSailors(std::move(rows));
                                      }},
                                 this);

    entriesGrid_ = new QTableView;
    entriesGrid_->setObjectName(QStringLiteral("cxGridStaSe"));
    // The entries grid is read-only twice over: its columns are built non-editable and the view
    // has no edit triggers.
    entriesModel_ = new ViewModel(presenter_.entries(), presenter_.file().ui(), entriesGrid_);
    entriesModel_->setColumns(columnsOf(SailorGrid::Entries, false));
    entriesGrid_->setModel(entriesModel_);
    entriesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entriesGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    entriesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are only marked here: Tab leaves the grid for the next control.
    entriesGrid_->setTabKeyNavigation(false);
    entriesGrid_->setAlternatingRowColors(true);
    entriesGrid_->horizontalHeader()->setStretchLastSection(true);
    // Rows are the font height plus 6 pixels, e.g. a 16-pixel font gives 22-pixel rows.
    entriesGrid_->verticalHeader()->setDefaultSectionSize(entriesGrid_->fontMetrics().height() + 6);
    // Every change of selection sends the full list of marked entries to the presenter again.
    connect(entriesGrid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MasterDataTab::entriesMarked);
    // New rows (another group, a copy back) leave no marks behind.
    connect(entriesModel_, &QAbstractItemModel::modelReset, this, [this] {
        entriesMarked();
        fitColumns(SailorGrid::Entries);
    });
    // After a reset of the master model, only the columns that fit their contents are refitted;
    // stored widths stay as they are.
    connect(masterGrid_->model(), &QAbstractItemModel::modelReset, this,
            [this] { fitColumns(SailorGrid::Master); });

    auto* bar = new QHBoxLayout;
    addModeButtons(bar, context_.actions, QStringLiteral("ActStamm"),
                   [this] { return presenter_.mode(); });
    bar->addSpacing(24);
    bar->addWidget(masterGrid_->navigator());
    bar->addStretch(1);

    // Each grid with the copy out of it above it.
    auto* grids = new QSplitter(Qt::Horizontal);
    grids->setObjectName(QStringLiteral("SplitterStamm"));
    grids->setChildrenCollapsible(false);
    grids->addWidget(labelled(QStringLiteral("Aktuelle Segler-Datei"), QStringLiteral("LblStaSe"),
                              entriesGrid_, copyButtonOf(context_.actions, "ActSegNachStamm")));
    grids->addWidget(labelled(QStringLiteral("Segler-Stammdatenbank"), QStringLiteral("LblStamm"),
                              masterGrid_->grid(),
                              copyButtonOf(context_.actions, "ActStammNachSeg")));
    // Equal sizes give both grids the same share of the width.
    grids->setSizes({1, 1});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(bar);
    layout->addWidget(grids, 1);

    // Built-in standard layouts first, so each grid has an order and widths even before
    // loadLayouts applies the stored ones.
    applyLayout(SailorGrid::Master, entry::GridLayout::standard(SailorGrid::Master));
    applyLayout(SailorGrid::Entries, entry::GridLayout::standard(SailorGrid::Entries));
    connectMenu();
    connect(&presenter_, &entry::MasterDataPresenter::stateChanged, this,
            &MasterDataTab::applyState);
    store::FileGroup& group = context_.session.group();
    // Opening or closing the group changes the entries view, so the marks are read again; with the
    // view closed, entriesMarked sends an empty list.
    connect(&group, &store::FileGroup::groupOpened, this, &MasterDataTab::entriesMarked);
    connect(&group, &store::FileGroup::groupClosed, this, &MasterDataTab::entriesMarked);
    // The presenter hears only of entering this tab, but the menu is brought up to date on every
    // tab change.
    connect(&context_.workForm, &WorkForm::tabEntered, this, [this](WorkForm::Tab tab) {
        if (tab == WorkForm::Stammdaten)
            presenter_.tabEntered();
        updateMenu();
    });
    // Caption, master grid and menu start out matching the presenter's current state.
    applyState();
}

QTableView* MasterDataTab::grid(SailorGrid grid) const {
    return grid == SailorGrid::Master ? masterGrid_->grid() : entriesGrid_;
}

void MasterDataTab::connectMenu() {
    entry::MasterDataPresenter& p = presenter_;
    context_.actions.setHandler(QStringLiteral("ActStammNeu"), [&p] { p.newFile(); });
    context_.actions.setHandler(QStringLiteral("ActStammOeffnen"), [&p] { p.openFile(); });
    context_.actions.setHandler(QStringLiteral("ActStammSpeichernUnter"), [&p] { p.saveAs(); });
    context_.actions.setHandler(QStringLiteral("ActStammLoeschen"), [&p] { p.deleteFile(); });
    context_.actions.setHandler(QStringLiteral("ActStammMultDelete"), [&p] { p.deleteMarked(); });
    context_.actions.setHandler(QStringLiteral("ActStammExport"), [this] {
        // The export writes the master grid's shown columns in screen order, for the marked
        // sailors, into the export folder of the dialog folders.
        master::exportSailors(presenter_.file(), shownColumns(), presenter_.markedSailors(),
                              presenter_.file().dialogFolders().exportTo);
    });
    // Copied rows arrive one by one: the columns are fitted once afterwards.
    context_.actions.setHandler(QStringLiteral("ActSegNachStamm"), [this, &p] {
        p.copyToMaster();
        fitColumns(SailorGrid::Master);
    });
    context_.actions.setHandler(QStringLiteral("ActStammNachSeg"), [this, &p] {
        p.copyToEntries();
        fitColumns(SailorGrid::Entries);
    });
    // The two modes are exclusive, like the tab's tool buttons.
    auto* modes = new QActionGroup(this);
    // Checkable actions in an exclusive group: when updateMenu ticks the current mode, the group
    // unticks the other one.
    for (const char* name : {"ActStammEdit", "ActStammMultiSel"}) {
        QAction* action = context_.actions.action(QString::fromLatin1(name));
        action->setCheckable(true);
        modes->addAction(action);
    }
    context_.actions.setHandler(QStringLiteral("ActStammEdit"), [&p] { p.setMode(TabMode::Edit); });
    context_.actions.setHandler(QStringLiteral("ActStammMultiSel"),
                                [&p] { p.setMode(TabMode::MultiSelect); });
    for (SailorGrid grid : {SailorGrid::Master, SailorGrid::Entries}) {
        // Names for the master grid start with "ActStamm", for the entries grid with "ActStaSe";
        // e.g. "ActStaSeSpalten" opens the entries grid's chooser.
        const QString prefix =
            grid == SailorGrid::Master ? QStringLiteral("ActStamm") : QStringLiteral("ActStaSe");
        context_.actions.setHandler(prefix + "Spalten", [this, grid] {
            ColumnChooser* dialog = chooser(grid);
            // The chooser is ticked anew before every showing, because the grid's columns may have
            // changed since it was last open.
            dialog->refresh();
            dialog->exec();
        });
        context_.actions.setHandler(prefix + "GridSpeichern", [this, grid] { saveStandard(grid); });
        context_.actions.setHandler(prefix + "GridLaden", [this, grid] { restoreStandard(grid); });
    }
}

// Called on each stateChanged of the presenter and once at the end of the constructor.
void MasterDataTab::applyState() {
    caption_->setText(presenter_.caption());
    masterGrid_->applyState();
    updateMenu();
}

void MasterDataTab::updateMenu() {
    // One snapshot of the presenter's action states drives every enabled flag below, so the menu
    // matches a single state.
    const entry::MasterDataActions a = presenter_.actions();
    auto enable = [this](const char* name, bool enabled) {
        context_.actions.action(QString::fromLatin1(name))->setEnabled(enabled);
    };
    enable("ActStammSpeichernUnter", a.master.saveAsEnabled);
    enable("ActStammExport", a.master.exportEnabled);
    enable("ActStammEdit", a.master.editModeEnabled);
    enable("ActStammMultiSel", a.master.multiSelectEnabled);
    enable("ActStammMultDelete", a.master.deleteMarkedEnabled);
    enable("ActSegNachStamm", a.copyToMaster);
    enable("ActStammNachSeg", a.copyToEntries);
    context_.actions
        .action(a.master.mode == TabMode::Edit ? QStringLiteral("ActStammEdit")
                                               : QStringLiteral("ActStammMultiSel"))
        ->setChecked(true);
}

// Collects the row ids of the selected rows, skipping negative ids. When the entries view is not
// open, the empty list clears all marks.
void MasterDataTab::entriesMarked() {
    std::vector<store::RowId> rows;
    store::View& entries = presenter_.entries();
    if (entries.isOpen())
        for (const QModelIndex& index : entriesGrid_->selectionModel()->selectedRows())
            if (const store::RowId id = entries.rowIdAt(index.row()); id >= 0)
                rows.push_back(id);
    presenter_.setMarkedEntries(std::move(rows));
}

ColumnChooser* MasterDataTab::chooser(SailorGrid grid) {
    // Each grid gets one chooser, made on first use and kept for reuse; it is parented to the main
    // window and bound to its grid through the two callbacks.
    ColumnChooser*& dialog = choosers_[gridIndex(grid)];
    if (!dialog)
        dialog = new ColumnChooser(
            grid, [this, grid](const QString& field) { return isColumnShown(grid, field); },
            [this, grid](const QString& field, bool shown) { showColumn(grid, field, shown); },
            &context_.window);
    return dialog;
}

// Maps a field to the model's column; callers treat a negative result as a field the grid does not
// have.
int MasterDataTab::logicalIndex(SailorGrid grid, const QString& field) const {
    return grid == SailorGrid::Master ? masterGrid_->model()->columnOf(field)
                                      : entriesModel_->columnOf(field);
}

bool MasterDataTab::isColumnShown(SailorGrid grid, const QString& field) const {
    const int logical = logicalIndex(grid, field);
    // Unknown fields count as not shown.
    return logical >= 0 && !this->grid(grid)->horizontalHeader()->isSectionHidden(logical);
}

void MasterDataTab::showColumn(SailorGrid grid, const QString& field, bool shown) {
    const int logical = logicalIndex(grid, field);
    // Unknown fields and requests that change nothing return early, so a stored width is never
    // overwritten by the width of an already hidden column.
    if (logical < 0 || shown == isColumnShown(grid, field))
        return;
    QTableView* view = this->grid(grid);
    QHeaderView* header = view->horizontalHeader();
    QMap<QString, int>& widths = hiddenWidths_[gridIndex(grid)];
    if (!shown) {
        // Hiding remembers the current width: hide at 80 pixels, and showing later takes 80 out of
        // the map and sets it again.
        widths[field] = header->sectionSize(logical);
        header->setSectionHidden(logical, true);
        return;
    }
    header->setSectionHidden(logical, false);
    // take removes the remembered width; with none remembered, or 0, the column fits its contents
    // instead.
    if (const int width = widths.take(field); width > 0)
        header->resizeSection(logical, width);
    else
        view->resizeColumnToContents(logical);
}

entry::GridLayout MasterDataTab::layout(SailorGrid grid) const {
    const QTableView* view = this->grid(grid);
    const QHeaderView* header = view->horizontalHeader();
    const auto* model = static_cast<const ViewModel*>(view->model());
    const QMap<QString, int>& widths = hiddenWidths_[gridIndex(grid)];
    entry::GridLayout layout;
    // Walks the header in visual order, so the layout lists columns as they stand on screen: if
    // visual 0 is logical 2, the first entry is column 2's field.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const QString field = model->columns().at(logical).field;
        const bool hidden = header->isSectionHidden(logical);
        layout.columns.append(
            {field, hidden ? widths.value(field) : header->sectionSize(logical), !hidden});
    }
    return layout;
}

void MasterDataTab::applyLayout(SailorGrid grid, const entry::GridLayout& layout) {
    QTableView* view = this->grid(grid);
    QHeaderView* header = view->horizontalHeader();
    QMap<QString, int>& widths = hiddenWidths_[gridIndex(grid)];
    // Widths remembered from the previous layout are dropped; only this layout's hidden columns
    // are remembered again.
    widths.clear();
    for (int i = 0; i < layout.columns.size(); ++i) {
        const entry::GridLayout::Column& column = layout.columns[i];
        const int logical = logicalIndex(grid, column.field);
        if (logical < 0)
            continue;
        // The i-th layout entry is moved to visual position i; fields the grid does not know are
        // skipped, but i still counts them.
        header->moveSection(header->visualIndex(logical), i);
        // The section is shown while it is sized and hidden again below if the layout says so.
        header->setSectionHidden(logical, false);
        if (column.width > 0) {
            header->resizeSection(logical, column.width);
            fitted_[gridIndex(grid)].remove(column.field);
        } else {
            // A width of 0 or less means "fit to contents"; the field joins fitted_ so later
            // resets and copies refit it.
            view->resizeColumnToContents(logical);
            fitted_[gridIndex(grid)].insert(column.field);
        }
        if (!column.shown) {
            // The stored width goes to the remembered widths even when it is 0; showColumn then
            // fits the column instead of using it.
            widths[column.field] = column.width;
            header->setSectionHidden(logical, true);
        }
    }
    // A chooser that already exists is ticked to match the new layout.
    if (ColumnChooser* dialog = choosers_[gridIndex(grid)])
        dialog->refresh();
}

void MasterDataTab::fitColumns(SailorGrid grid) {
    QTableView* view = this->grid(grid);
    // Hidden fitted columns are left alone; they are fitted only when shown again.
    for (const QString& field : fitted_[gridIndex(grid)])
        if (const int logical = logicalIndex(grid, field);
            logical >= 0 && !view->horizontalHeader()->isSectionHidden(logical))
            view->resizeColumnToContents(logical);
}

void MasterDataTab::loadLayouts(const QString& gridViewFile) {
    // The file is remembered for saveStandard and restoreStandard, which keep their standard
    // sections in the same file.
    gridViewFile_ = gridViewFile;
    const store::IniFile ini(gridViewFile);
    for (SailorGrid grid : {SailorGrid::Master, SailorGrid::Entries})
        applyLayout(grid, entry::readGridLayout(ini, entry::layoutSection(grid), grid));
}

bool MasterDataTab::saveLayouts(const QString& gridViewFile) {
    store::IniFile ini(gridViewFile);
    for (SailorGrid grid : {SailorGrid::Master, SailorGrid::Entries})
        entry::writeGridLayout(ini, entry::layoutSection(grid), layout(grid));
    // Both grids' sections are written first; the result is only whether the file could be saved.
    return ini.save();
}

void MasterDataTab::saveStandard(SailorGrid grid) {
    store::IniFile ini(gridViewFile_);
    // Writes to the grid's standard section of the file remembered by loadLayouts, leaving the
    // sections saveLayouts writes untouched.
    entry::writeGridLayout(ini, entry::standardSection(grid), layout(grid));
    if (!ini.save())
        presenter_.file().ui().message(
            store::Icon::Warning,
            QStringLiteral("Die Spaltenanzeige konnte nicht in\r\"") + gridViewFile_ +
                QStringLiteral("\"\rgespeichert werden.\r") + ini.errorString(),
            store::Buttons::Ok);
}

void MasterDataTab::restoreStandard(SailorGrid grid) {
    const store::IniFile ini(gridViewFile_);
    // Applies the standard section through applyLayout, so remembered widths, fitted columns and
    // an open chooser follow it.
    applyLayout(grid, entry::readGridLayout(ini, entry::standardSection(grid), grid));
}

QList<master::GridColumn> MasterDataTab::shownColumns() const {
    QList<master::GridColumn> columns;
    const QList<master::SailorColumn> all = master::sailorColumns(SailorGrid::Master);
    // Uses the master grid's layout in screen order; each shown field is matched to its known
    // column for the caption, and fields with no match are dropped.
    for (const entry::GridLayout::Column& column : layout(SailorGrid::Master).columns) {
        if (!column.shown)
            continue;
        for (const master::SailorColumn& known : all)
            if (known.field == column.field)
                columns.append({known.field, known.caption});
    }
    return columns;
}

void MasterDataTab::readFolders(const QMap<QString, QString>& folders) {
    master::MasterFile::DialogFolders& f = presenter_.file().dialogFolders();
    // QMap::value gives an empty folder for a key the settings do not have.
    f.open = folders.value(openKey);
    f.saveAs = folders.value(saveAsKey);
    f.remove = folders.value(removeKey);
    f.exportTo = folders.value(exportKey);
}

void MasterDataTab::writeFolders(QMap<QString, QString>& folders) const {
    const master::MasterFile::DialogFolders& f = presenter_.file().dialogFolders();
    auto keep = [&folders](const QString& key, const QString& folder) {
        // An empty folder leaves whatever the settings already hold under that key; the others are
        // stored through store::folderPath.
        if (!folder.isEmpty())
            folders[key] = store::folderPath(folder);
    };
    keep(openKey, f.open);
    keep(saveAsKey, f.saveAs);
    keep(removeKey, f.remove);
    keep(exportKey, f.exportTo);
}

} // namespace app
