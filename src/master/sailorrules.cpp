#include "master/sailorrules.h"

#include "store/keys.h"

namespace master {

namespace {

QString withoutLeadingBlanks(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i);
}

// The stored value of a field of the record in edit, before the edit.
QString storedText(const store::View& view, const QString& field) {
    const store::Table* table = view.table();
    const store::RowId id = view.currentRowId();
    if (!table || !table->contains(id))
        return {};
    return table->row(id).value(view.layout().fieldIndex(field)).toString();
}

} // namespace

QString sailorIdentity(const QString& name, const QString& firstName) {
    return withoutLeadingBlanks(name) + withoutLeadingBlanks(firstName);
}

bool SailorRules::beforePost(store::View& view) {
    const bool inserted = view.state() == store::ViewState::Insert;
    auto changed = [&](const QString& field) {
        return inserted || storedText(view, field).toUpper() != view.text(field).toUpper();
    };
    if (changed(QStringLiteral("SNr")))
        view.setValue(QStringLiteral("SSNr"),
                      store::stammSortKey(view.text(QStringLiteral("SNr"))));
    if (changed(QStringLiteral("StmName")) || changed(QStringLiteral("StmVName")))
        view.setValue(QStringLiteral("IndName"),
                      sailorIdentity(view.text(QStringLiteral("StmName")),
                                     view.text(QStringLiteral("StmVName"))));
    return true;
}

} // namespace master
