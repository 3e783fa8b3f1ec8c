#pragma once

#include "store/schema.h"

#include <QList>
#include <QVariant>

namespace store {

// A typed filter: comparisons of a field with a value, joined all by "and"
// or all by "or". Comparing a text field with a number compares numerically
// (a text that is no number never matches); text with text compares as the
// view says (with or without regard to case). An empty filter lets all pass.
class Filter {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    enum class Join { All, Any };

    struct Condition {
        QString field;
        Op op = Op::Equal;
        QVariant value;
        bool operator==(const Condition&) const = default;
    };

    Filter() = default;
    Filter(Join join, QList<Condition> conditions)
        : join_(join), conditions_(std::move(conditions)) {}

    static Filter equal(const QString& field, const QVariant& value) {
        return Filter(Join::All, {{field, Op::Equal, value}});
    }

    bool isEmpty() const { return conditions_.isEmpty(); }
    Join join() const { return join_; }
    const QList<Condition>& conditions() const { return conditions_; }
    // A readable form for messages and debugging, e.g. "PKl = 3 or SK1 = 3".
    QString text() const;

    bool operator==(const Filter&) const = default;

private:
    Join join_ = Join::All;
    QList<Condition> conditions_;
};

} // namespace store
