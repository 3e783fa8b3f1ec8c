#pragma once

#include "master/lookup.h"

#include <QTreeWidget>

namespace app {

// The list of a club or boat-type search: one line per record with its
// columns, the line the search starts on current. Enter or a double click
// picks a line.
class SearchListWidget : public QTreeWidget {
    Q_OBJECT
public:
    SearchListWidget(const QStringList& headers, const QString& name, QWidget* parent = nullptr);

    void show(const master::SearchList& list);
    // The record of the current line, or -1.
    store::RowId currentRecord() const;
    // The texts of the current line.
    QStringList currentLine() const;

Q_SIGNALS:
    void picked();

private:
    master::SearchList list_;
};

} // namespace app
