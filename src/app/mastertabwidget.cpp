#include "app/mastertabwidget.h"

#include "app/clubsandboats.h"
#include "app/gridbinding.h"
#include "app/guarded.h"
#include "app/mainwindow.h"
#include "app/modebutton.h"
#include "app/navigator.h"
#include "app/viewmodel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using master::MasterKind;
using master::TabMode;

MasterTabWidget::MasterTabWidget(MainWindow& window, ClubsAndBoats& owner, MasterKind kind,
                                 QWidget* parent)
    : QWidget(parent), owner_(owner), kind_(kind), record_(owner.file(kind).view(), {}) {
    const bool clubs = kind == MasterKind::Clubs;
    const QString prefix = clubs ? QStringLiteral("ActClub") : QStringLiteral("ActBoot");
    setObjectName(clubs ? QStringLiteral("PanelClubs") : QStringLiteral("PanelBoote"));

    caption_ = new QLabel;
    caption_->setObjectName(clubs ? QStringLiteral("LblClubDatei")
                                  : QStringLiteral("LblBootDatei"));
    // A long file name may not widen the window: the label shows what fits.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bar = new QHBoxLayout;
    for (const char* name : {"Edit", "MultiSel", "MultDelete"}) {
        auto* button = new QToolButton;
        button->setDefaultAction(window.action(prefix + name));
        button->setObjectName(QStringLiteral("Btn") + prefix.mid(3) + name);
        button->setAccessibleName(button->defaultAction()->text());
        const QString mode = QString::fromLatin1(name);
        if (mode != QLatin1String("MultDelete"))
            connectModeButton(button, button->defaultAction(), [this, mode] {
                return owner_.mode(kind_) ==
                       (mode == QLatin1String("Edit") ? TabMode::Edit : TabMode::MultiSelect);
            });
        bar->addWidget(button);
    }
    bar->addSpacing(24);
    navigator_ = new Navigator(clubs ? QStringLiteral("BtnClub") : QStringLiteral("BtnBoot"));
    navigator_->setButtonsShown({Navigator::Insert, Navigator::Post, Navigator::Cancel});
    bar->addWidget(navigator_);
    bar->addStretch(1);

    grid_ = new QTableView;
    grid_->setObjectName(clubs ? QStringLiteral("cxGridClubs") : QStringLiteral("cxGridBoote"));
    grid_->setAccessibleName(clubs ? QStringLiteral("Clubs") : QStringLiteral("Bootstypen"));
    model_ = new ViewModel(file().view(), file().ui(), grid_);
    QList<ViewModel::Column> columns;
    for (const master::GridColumn& column : master::gridColumns(kind))
        columns.append({column.field, column.caption, true});
    model_->setColumns(columns);
    grid_->setModel(model_);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->setAlternatingRowColors(true);
    navigator_->setKeyScope(grid_);
    grid_->resizeColumnsToContents();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(bar);
    layout->addWidget(grid_, 1);

    connect(navigator_, &Navigator::triggered, this,
            [this](Navigator::Button button) { navigate(button); });
    // Leaving a changed row posts it; a refused post keeps the user in it.
    // In multi-select mode the current row moves without touching the marks.
    gridBinding_ = new GridBinding(
        grid_, model_,
        {.chooseRow =
             [this](int row) {
                 return record_.selectRow(row) != entry::RecordPanel::RowChoice::Refused;
             },
         .guard = [this](const std::function<void()>& step) { runGuarded(file().ui(), step); },
         .keepsMarks = [this] { return owner_.mode(kind_) == TabMode::MultiSelect; }});
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MasterTabWidget::selectionChanged);
    // Editing, posting and cancelling change what the navigator allows.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        grid_->resizeColumnsToContents();
        applyState();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, &MasterTabWidget::applyState);
    // A cell being typed in is a change to post or cancel before it reaches
    // the record.
    grid_->viewport()->installEventFilter(this);
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        cellTyped_ = false;
        applyState();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &MasterTabWidget::applyState);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &MasterTabWidget::applyState);
    connect(&owner_, &ClubsAndBoats::stateChanged, this, [this](MasterKind changed) {
        if (changed == kind_)
            applyState();
    });
    applyState();
}

master::MasterFile& MasterTabWidget::file() const {
    return owner_.file(kind_);
}

void MasterTabWidget::applyState() {
    master::MasterFile& f = file();
    caption_->setText(f.caption());
    const master::TabActions a = master::tabActions(
        f, owner_.mode(kind_),
        int(grid_->selectionModel() ? grid_->selectionModel()->selectedRows().size() : 0));
    const bool editing = a.mode == TabMode::Edit;
    grid_->setEnabled(a.gridEnabled);
    grid_->setEditTriggers(editing ? QAbstractItemView::DoubleClicked |
                                         QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(editing ? QAbstractItemView::SingleSelection
                                    : QAbstractItemView::ExtendedSelection);
    grid_->setSelectionBehavior(editing ? QAbstractItemView::SelectItems
                                        : QAbstractItemView::SelectRows);
    navigator_->setButtonsShown(
        a.insertShown ? Navigator::Buttons{Navigator::Insert, Navigator::Post, Navigator::Cancel}
                      : Navigator::Buttons{Navigator::Post, Navigator::Cancel});
    Navigator::State state =
        f.isOpen() ? Navigator::stateOf(f.view()) : Navigator::State{false, true, true, true};
    state.enabled = a.navigatorEnabled;
    state.editing = state.editing || cellTyped_;
    navigator_->setState(state);
}

bool MasterTabWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::ChildPolished)
        if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
            connect(editor, &QLineEdit::textEdited, this, [this] {
                if (cellTyped_)
                    return;
                cellTyped_ = true;
                applyState();
            });
    return QWidget::eventFilter(watched, event);
}

void MasterTabWidget::navigate(int button) {
    if (!file().isOpen())
        return;
    // The cell being typed in belongs to the record that is posted, and to
    // none that is cancelled.
    finishCellEditor(button != Navigator::Cancel);
    runGuarded(file().ui(), [&] {
        switch (button) {
        case Navigator::Insert:
            if (!record_.run(entry::NavigatorCommand::Insert))
                return;
            grid_->setFocus();
            // The type name of a boat, the abbreviation of a club first.
            grid_->edit(model_->index(model_->rowCount() - 1, kind_ == MasterKind::Boote ? 1 : 0));
            break;
        case Navigator::Post:
            record_.run(entry::NavigatorCommand::Post);
            break;
        case Navigator::Cancel:
            record_.run(entry::NavigatorCommand::Cancel);
            break;
        default:
            break;
        }
    });
    applyState();
}

void MasterTabWidget::finishCellEditor(bool keepText) {
    cellTyped_ = false;
    QWidget* editor = QApplication::focusWidget();
    if (!editor || !grid_->viewport()->isAncestorOf(editor))
        return;
    if (keepText)
        QMetaObject::invokeMethod(grid_, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(
        grid_, "closeEditor", Q_ARG(QWidget*, editor),
        Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

void MasterTabWidget::selectionChanged() {
    if (owner_.mode(kind_) != TabMode::MultiSelect || !file().isOpen())
        return;
    const std::vector<store::RowId> ids = file().view().rowIds();
    std::vector<store::RowId> marked;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        if (index.row() < int(ids.size()))
            marked.push_back(ids[size_t(index.row())]);
    owner_.setMarkedRows(kind_, std::move(marked));
    applyState();
}

} // namespace app
