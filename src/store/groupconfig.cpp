#include "store/groupconfig.h"

#include "store/regattarules.h"
#include "store/table.h"
#include "store/view.h"

namespace store {

GroupConfig readGroupConfig(const Table& regatta) {
    GroupConfig config;
    bool first = true;
    const TableLayout& layout = regatta.layout();
    regatta.forEachRow([&](RowId, const Row& row) {
        if (!first)
            return;
        first = false;
        auto field = [&](const char* name) {
            const int index = layout.fieldIndex(QLatin1String(name));
            return index < 0 || index >= row.size() ? QVariant() : row.at(index);
        };
        config.kind = field("GrupArt").toInt();
        config.groups = field("GrupZahl").toInt();
        config.pairing = field("GrupPaare").toInt();
        config.goldBoats = field("GrupGoldZahl").toInt();
        config.goldClass = field("GrupGoldKlNr").toInt();
        config.silverClass = field("GrupSilberKlNr").toInt();
        config.racesSailed = field("GrupWfn").toBool();
    });
    return config;
}

bool writeGroupConfig(View& regatta, const GroupConfig& config) {
    if (!regatta.isOpen() || regatta.isEmpty())
        return false;
    if (!regatta.isEditing()) {
        regatta.first();
        if (!regatta.edit())
            return false;
    }
    regatta.setValue(QStringLiteral("GrupArt"), config.kind);
    regatta.setValue(QStringLiteral("GrupZahl"), config.groups);
    regatta.setValue(QStringLiteral("GrupPaare"), config.pairing);
    regatta.setValue(QStringLiteral("GrupGoldZahl"), config.goldBoats);
    regatta.setValue(QStringLiteral("GrupGoldKlNr"), config.goldClass);
    regatta.setValue(QStringLiteral("GrupSilberKlNr"), config.silverClass);
    regatta.setValue(QStringLiteral("GrupWfn"), config.racesSailed);
    auto* rules = dynamic_cast<RegattaRules*>(regatta.rules());
    const bool posted = rules ? rules->postByProgram(regatta) : regatta.post();
    if (!posted)
        regatta.cancel();
    return posted;
}

} // namespace store
