#include "master/sailorrules.h"

#include "store/keys.h"

namespace master {

bool SailorRules::beforePost(store::View& view) {
    const QString sailNumber = view.text(QStringLiteral("SNr"));
    bool changed = view.state() == store::ViewState::Insert;
    if (!changed) {
        const store::Table* table = view.table();
        const store::RowId id = view.currentRowId();
        const int field = view.layout().fieldIndex(QStringLiteral("SNr"));
        const QString before =
            table && table->contains(id) ? table->row(id).value(field).toString() : QString();
        changed = before.toUpper() != sailNumber.toUpper();
    }
    if (changed)
        view.setValue(QStringLiteral("SSNr"), store::stammSortKey(sailNumber));
    return true;
}

} // namespace master
