#include "app/pages/clubsandboats/mastertabwidget.h"

#include "app/frame/mainwindow.h"
#include "app/pages/clubsandboats/clubsandboats.h"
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

void addModeButtons(QLayout* bar, MainWindow& window, const QString& prefix,
                    const std::function<master::TabMode()>& mode) {
    for (const char* name : {"Edit", "MultiSel", "MultDelete"}) {
        auto* button = new QToolButton;
        button->setDefaultAction(window.action(prefix + name));
        button->setObjectName(QStringLiteral("Btn") + prefix.mid(3) + name);
        button->setAccessibleName(button->defaultAction()->text());
        const QString kind = QString::fromLatin1(name);
        if (kind != QLatin1String("MultDelete"))
            connectModeButton(button, button->defaultAction(), [mode, kind] {
                return mode() ==
                       (kind == QLatin1String("Edit") ? TabMode::Edit : TabMode::MultiSelect);
            });
        bar->addWidget(button);
    }
}

MasterTabWidget::MasterTabWidget(MainWindow& window, ClubsAndBoats& owner, MasterKind kind,
                                 QWidget* parent)
    : QWidget(parent), owner_(owner), kind_(kind) {
    const bool clubs = kind == MasterKind::Clubs;
    const QString prefix = clubs ? QStringLiteral("ActClub") : QStringLiteral("ActBoot");
    setObjectName(clubs ? QStringLiteral("PanelClubs") : QStringLiteral("PanelBoote"));

    caption_ = new QLabel;
    caption_->setObjectName(clubs ? QStringLiteral("LblClubDatei")
                                  : QStringLiteral("LblBootDatei"));
    // A long file name may not widen the window: the label shows what fits.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    QList<ViewModel::Column> columns;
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
         .mode = [this] { return owner_.mode(kind_); },
         .marked =
             [this](std::vector<store::RowId> rows) {
                 owner_.setMarkedRows(kind_, std::move(rows));
             }},
        this);

    auto* bar = new QHBoxLayout;
    addModeButtons(bar, window, prefix, [this] { return owner_.mode(kind_); });
    bar->addSpacing(24);
    bar->addWidget(grid_->navigator());
    bar->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addLayout(bar);
    layout->addWidget(grid_->grid(), 1);

    connect(grid_->model(), &QAbstractItemModel::modelReset, this, &MasterTabWidget::applyState);
    connect(&owner_, &ClubsAndBoats::stateChanged, this, [this](MasterKind changed) {
        if (changed == kind_)
            applyState();
    });
    applyState();
}

QTableView* MasterTabWidget::grid() const {
    return grid_->grid();
}

Navigator* MasterTabWidget::navigator() const {
    return grid_->navigator();
}

master::MasterFile& MasterTabWidget::file() const {
    return owner_.file(kind_);
}

void MasterTabWidget::applyState() {
    caption_->setText(file().caption());
    grid_->applyState();
}

} // namespace app
