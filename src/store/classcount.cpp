#include "store/classcount.h"

#include "store/errorbox.h"
#include "store/keys.h"
#include "store/regattaviews.h"
#include "store/rulecontext.h"
#include "store/stepnumbers.h"

namespace store {

std::array<int, 16> countEntriesPerClass(const View& seg) {
    std::array<int, 16> counts{};
    const Table* entries = seg.table();
    if (!entries || !seg.isOpen())
        return counts;
    std::vector<int> fields;
    for (const char* name : {"PKl", "SK1", "SK2", "SK3", "SK4", "SK5"})
        fields.push_back(entries->layout().fieldIndex(QLatin1String(name)));
    // Only the class fields are read: rows on demand stay where they are.
    entries->scan(fields, [&](RowId, const Row& row) {
        std::array<bool, 16> named{};
        for (int field : fields) {
            if (row[field].isNull()) // most entries sail in one class
                continue;
            const int n = classNumber(row[field].toString());
            if (ClassTable::isClassNumber(n))
                named[n] = true;
        }
        for (int n = 1; n < 16; ++n)
            counts[n] += named[n];
    });
    return counts;
}

namespace {

// The class records get their counts straight in the table: a count is no
// edit of the user's. A class record in edit gets it in its buffer, so that
// its later post does not write back an old count.
void writeCounts(RegattaViews& views, const std::array<int, 16>& counts) {
    Table* klassen = views.klassen.table();
    if (!klassen)
        return;
    const int klNr = klassen->layout().fieldIndex("KlNr");
    const int anz = klassen->layout().fieldIndex("Anz_Segler");
    Table::Transaction transaction(*klassen);
    for (RowId id : klassen->rowIds()) {
        Row row = klassen->row(id);
        const int n = row.value(klNr).toInt();
        const int count = ClassTable::isClassNumber(n) ? counts[n] : 0;
        if (!row.value(anz).isNull() && row.value(anz).toInt() == count)
            continue;
        row[anz] = count;
        klassen->updateRow(id, row);
    }
    transaction.commit();
    for (View* view : views.viewsOf(TableId::Klassen))
        if (view->isEditing()) {
            const int n = view->integer("KlNr");
            view->setValue("Anz_Segler", ClassTable::isClassNumber(n) ? counts[n] : 0);
        }
}

} // namespace

bool updateClassCounts(RuleContext& context) {
    if (!context.isChanged())
        return true;
    RegattaViews& views = context.views;
    if (!views.seg.isOpen())
        return true;
    StepGuard step(StepClassCounts);
    try {
        if (views.segler.isEditing() && !views.segler.post())
            return false;
        const std::array<int, 16> counts = countEntriesPerClass(views.seg);
        writeCounts(views, counts);
        for (int n = 1; n < 16; ++n)
            context.classes[n].entryCount = counts[n];
    } catch (const StoreError&) {
        showGeneralError(context.ui, step.current());
        return false;
    }
    return true;
}

} // namespace store
