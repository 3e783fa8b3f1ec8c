#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {

enum class FieldType { Text, Int16, Bool, Float };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // characters, for text fields
    QString caption;
    // Written by the scoring run (points and totals): kept whole, never cut
    // to the width, which only says how much room the field usually needs.
    bool computed = false;
};

// A named order of a table: the fields it sorts by, in precedence.
struct OrderDef {
    QString name;
    QStringList fields;
};

// The layout of one table: its fields in file order, its primary key and
// its secondary orders.
class TableLayout {
public:
    TableLayout() = default;
    TableLayout(QString name, QString letter, QList<FieldDef> fields, QStringList primaryKey = {},
                QList<OrderDef> orders = {});

    const QString& name() const { return name_; }
    // File letter of a regatta table ("R", "K", ...); empty for master tables.
    const QString& letter() const { return letter_; }
    const QList<FieldDef>& fields() const { return fields_; }
    const QStringList& primaryKey() const { return primaryKey_; }
    const QList<OrderDef>& orders() const { return orders_; }

    // Index of a field, found without regard to letter case; -1 when absent.
    int fieldIndex(const QString& name) const;
    const FieldDef& field(int index) const { return fields_[index]; }
    int fieldCount() const { return int(fields_.size()); }
    // The secondary order of that name (case-insensitive), or nullptr.
    const OrderDef* order(const QString& name) const;

    // A copy with further fields appended (columns a file holds beyond ours).
    TableLayout withExtraFields(const QList<FieldDef>& extra) const;

private:
    void buildIndex();

    QString name_;
    QString letter_;
    QList<FieldDef> fields_;
    QStringList primaryKey_;
    QList<OrderDef> orders_;
    QHash<QString, int> index_;      // lower-case name -> field index
    QHash<QString, int> exactIndex_; // name as in the layout -> field index
};

enum class TableId { Regatta, Klassen, Segler, Ergeb, Wf, Crew, Clubs, Boote, Stamm };

const TableLayout& tableLayout(TableId id);

// The six tables of a regatta file group in file-letter order R, K, S, E, W, C.
const QList<TableId>& groupTables();

} // namespace store
