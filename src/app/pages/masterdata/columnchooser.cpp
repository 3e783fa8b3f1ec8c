/*
 * Builds the column chooser for a sailor grid. Each column that has chooser text becomes one
 * checkable list item, which carries the column's field in Qt::UserRole. When the user changes a
 * check, show is called with the field and the new state. refresh() sets every check from shown_
 * while filling_ is raised, so those changes are not reported to show.
 */
#include "app/pages/masterdata/columnchooser.h"

#include "app/widgets/dialogplace.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

ColumnChooser::ColumnChooser(master::SailorGrid grid, std::function<bool(const QString&)> shown,
                             std::function<void(const QString&, bool)> show, QWidget* parent)
    : QDialog(parent), shown_(std::move(shown)) {
    // The master grid and the other grid get separate object names, and with them separate saved
    // places.
    const bool master = grid == master::SailorGrid::Master;
    setObjectName(master ? QStringLiteral("DlgStaCol") : QStringLiteral("DlgStaSeCol"));
    setWindowTitle(master::chooserTitle(grid));

    auto* heading = new QLabel(master::chooserHeading);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("LBoxSpalten"));
    heading->setBuddy(list_);
    list_->setAccessibleName(master::chooserHeading);
    for (const master::SailorColumn& column : master::sailorColumns(grid)) {
        // Columns without chooser text are not offered.
        if (column.chooserItem.isEmpty())
            continue;
        auto* item = new QListWidgetItem(column.chooserItem, list_);
        item->setData(Qt::UserRole, column.field);
        // No check state is set here, so the check boxes appear only once refresh() has run.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    auto* close = new QPushButton(QStringLiteral("Schießen"));
    close->setObjectName(QStringLiteral("BtnSchliessen"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(list_, &QListWidget::itemChanged, this, [this, show](QListWidgetItem* item) {
        if (!filling_)
            show(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addWidget(close);
    resize(260, 520);
    keepDialogPlace(this, objectName(), true);
}

void ColumnChooser::refresh() {
    filling_ = true;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        // Items are matched to columns by the field stored in UserRole, not by their text.
        item->setCheckState(shown_(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                        : Qt::Unchecked);
    }
    filling_ = false;
}

} // namespace app
