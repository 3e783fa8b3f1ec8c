/*
 * Shows a master::SearchList as a flat, single-selection tree widget and maps the current line
 * back to its record. show keeps a copy of the list, so currentRecord and currentLine look up rows
 * and lines by the current item's top-level index. picked is emitted on activation, such as Enter,
 * and on a double click.
 */
#include "app/widgets/searchlist.h"

#include <QHeaderView>

namespace app {

SearchListWidget::SearchListWidget(const QStringList& headers, const QString& name, QWidget* parent)
    : QTreeWidget(parent) {
    setObjectName(name);
    setAccessibleName(name);
    setHeaderLabels(headers);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, &SearchListWidget::picked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &SearchListWidget::picked);
}

void SearchListWidget::show(const master::SearchList& list) {
    list_ = list;
    clear();
    QList<QTreeWidgetItem*> items;
    for (const QStringList& line : list.lines)
        items << new QTreeWidgetItem(line);
    addTopLevelItems(items);
    // Every column but the last fits its contents; the last one stretches.
    for (int column = 0; column < columnCount() - 1; ++column)
        resizeColumnToContents(column);
    if (!items.isEmpty()) {
        // value() gives a null item for a start index outside the list, which leaves no item
        // current.
        setCurrentItem(items.value(list.start));
        scrollToItem(currentItem(), QAbstractItemView::PositionAtTop);
    }
}

store::RowId SearchListWidget::currentRecord() const {
    const int line = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    // -1 when there is no current item or its index lies outside list_.rows.
    return line >= 0 && line < list_.rows.size() ? list_.rows[line] : -1;
}

QStringList SearchListWidget::currentLine() const {
    const int line = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    return line >= 0 && line < list_.lines.size() ? list_.lines[line] : QStringList();
}

} // namespace app
