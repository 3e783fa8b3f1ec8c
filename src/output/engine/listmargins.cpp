#include "output/engine/listmargins.h"

#include "store/view.h"

#include <algorithm>
#include <cmath>

namespace output {

QMarginsF listMargins(store::View& regatta, double left, double right, double bottom) {
    QMarginsF margins(left, 8, right, bottom);
    if (!regatta.isOpen() || regatta.isEmpty())
        return margins;
    regatta.first();
    if (!regatta.boolean(QStringLiteral("MarginsErweit")))
        return margins;
    auto extra = [&](const char* field) {
        return std::clamp(std::floor(regatta.number(QLatin1String(field))), 0.0, 60.0);
    };
    margins.setTop(margins.top() + extra("TopMargin"));
    margins.setBottom(margins.bottom() + extra("BottomMargin"));
    return margins;
}

} // namespace output
