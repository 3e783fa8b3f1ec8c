#include "output/admin/classnamelines.h"

namespace output {

QStringList classNameLines(const QStringList& names) {
    const QString separator = QStringLiteral(",  ");
    QString first, second;
    for (const QString& name : names) {
        if (second.isEmpty() && first.size() + name.size() + 4 <= 75)
            first += separator + name;
        else
            second += separator + name;
    }
    return {first.mid(separator.size()), second.mid(separator.size())};
}

} // namespace output
