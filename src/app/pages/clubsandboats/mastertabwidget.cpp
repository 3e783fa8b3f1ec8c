/*
 * Builds the page of one master file: a caption with the file's name, the mode buttons beside the
 * grid's navigator, and the grid itself. Neither the mode nor the marked rows live here. The grid
 * and the mode buttons read the mode from the owning MasterFilePage, and the grid hands its marked
 * rows back to it. Each reset of the grid's model and each stateChanged of the owner runs
 * applyState, so the owner must outlive this widget.
 */
#include "app/pages/clubsandboats/mastertabwidget.h"

#include "app/pages/clubsandboats/masterfilepage.h"
#include "app/widgets/mastergrid.h"
#include "app/widgets/modebutton.h"
#include "app/widgets/navigator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

using master::MasterKind;
using master::TabMode;

MasterTabWidget::MasterTabWidget(ActionList& actions, MasterFilePage& owner, QWidget* parent)
    : QWidget(parent), owner_(owner) {
    const MasterKind kind = owner.kind();
    const bool clubs = kind == MasterKind::Clubs;
    // The action-name prefix handed to addModeButtons; the clubs tab and the boats tab differ only
    // in these names.
    const QString prefix = clubs ? QStringLiteral("ActClub") : QStringLiteral("ActBoot");
    setObjectName(clubs ? QStringLiteral("PanelClubs") : QStringLiteral("PanelBoote"));

    caption_ = new QLabel;
    caption_->setObjectName(clubs ? QStringLiteral("LblClubDatei")
                                  : QStringLiteral("LblBootDatei"));
    // A long file name may not widen the window: the label shows what fits.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    QList<ViewModel::Column> columns;
    // Every grid column of this kind becomes an editable column; the third member of
    // ViewModel::Column is its editable flag.
    for (const master::GridColumn& column : master::gridColumns(kind))
        columns.append({column.field, column.caption, true});
    grid_ = new MasterGrid(
        file(),
        {.navigatorName = clubs ? QStringLiteral("BtnClub") : QStringLiteral("BtnBoot"),
         .gridName = clubs ? QStringLiteral("cxGridClubs") : QStringLiteral("cxGridBoote"),
         .accessibleName = clubs ? QStringLiteral("Clubs") : QStringLiteral("Bootstypen"),
         .columns = columns,
         // The type name of a boat, the abbreviation of a club first.
         .insertColumn = clubs ? 0 : 1,
         .mode = [this] { return owner_.mode(); },
         .marked =
             [this](std::vector<store::RowId> rows) { owner_.setMarkedRows(std::move(rows)); }},
        this);

    auto* bar = new QHBoxLayout;
    // The buttons get a function rather than a value, so they always show the owner's current
    // mode.
    addModeButtons(bar, actions, prefix, [this] { return owner_.mode(); });
    bar->addSpacing(24);
    bar->addWidget(grid_->navigator());
    bar->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(bar);
    layout->addWidget(grid_->grid(), 1);

    // A reset model and a changed owner both end in applyState, so the caption never lags behind
    // the file that is open.
    connect(grid_->model(), &QAbstractItemModel::modelReset, this, &MasterTabWidget::applyState);
    connect(&owner_, &MasterFilePage::stateChanged, this, &MasterTabWidget::applyState);
    // Run once here so the caption and the grid are right before either signal has fired.
    applyState();
}

QTableView* MasterTabWidget::grid() const {
    return grid_->grid();
}

Navigator* MasterTabWidget::navigator() const {
    return grid_->navigator();
}

master::MasterFile& MasterTabWidget::file() const {
    return owner_.file();
}

void MasterTabWidget::applyState() {
    caption_->setText(file().caption());
    grid_->applyState();
}

} // namespace app
