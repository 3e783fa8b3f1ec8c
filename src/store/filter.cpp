#include "store/filter.h"

namespace store {

QString Filter::text() const {
    static const char* ops[] = {" = ", " <> ", " < ", " <= ", " > ", " >= "};
    QStringList parts;
    for (const Condition& c : conditions_) {
        const bool quote = c.value.typeId() == QMetaType::QString;
        const QString value =
            quote ? QLatin1Char('\'') + c.value.toString() + QLatin1Char('\'') : c.value.toString();
        parts << c.field + QLatin1String(ops[int(c.op)]) + value;
    }
    return parts.join(join_ == Join::All ? QStringLiteral(" and ") : QStringLiteral(" or "));
}

} // namespace store
