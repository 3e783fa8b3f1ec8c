#include "entry/finalassignment.h"

#include "entry/classnumber.h"
#include "store/classtable.h"
#include "store/errorbox.h"
#include "store/regattaviews.h"
#include "store/stepnumbers.h"
#include "store/table.h"
#include "store/ui.h"

#include <algorithm>
#include <climits>

namespace entry {

using store::FinalRole;

namespace {

QString classText(int classNumber) {
    return classNumber == 0 ? QString() : QString::number(classNumber);
}

// The class of the boat at position i (from 1) beyond the final: groups 1,
// 2, 3, 3, 2, 1, 1, 2, ... with three groups.
int meanderGroup(int beyond, int groups) {
    const int at = (beyond - 1) % (2 * groups);
    return at < groups ? at : 2 * groups - 1 - at;
}

} // namespace

// The classes of the final before the races: the qualification's scored
// races fixed. Fifteen marks keep every other mark; a shorter text is
// not to be trusted race by race, so every race before the final is fixed.
QString derivedFinalMarks(const QString& qualification, int finalRace) {
    constexpr int races = 15;
    if (qualification.size() == races)
        return QString(qualification).replace(u'1', u'2');
    QString marks(races, u'0');
    for (int i = 0; i < races && i < finalRace - 1; ++i)
        marks[i] = u'2';
    return marks;
}

// The boats of the qualification (and, when the final is planned anew,
// those already dealt out) by their rank: the best into the final, the
// others into the fleet groups in meander order.
bool assignFinalBoats(store::RegattaViews& views, store::Ui& ui, int qualification,
                      const store::FinalParams& previous, const store::FinalParams& params) {
    store::Table* segler = views.segler.table();
    if (!segler)
        return false;
    const store::TableLayout& layout = segler->layout();
    const int pkl = layout.fieldIndex(QStringLiteral("PKl"));
    const int sk1 = layout.fieldIndex(QStringLiteral("SK1"));
    const int sk2 = layout.fieldIndex(QStringLiteral("SK2"));
    const int rankField = layout.fieldIndex(QStringLiteral("GesamtRg"));
    std::vector<int> taking = {qualification};
    if (previous.planned) {
        taking.push_back(previous.finalClass);
        for (int k : previous.fleetGroupClasses)
            taking.push_back(k);
    }
    struct Boat {
        store::RowId id;
        int rank;
    };
    std::vector<Boat> boats;
    for (const store::RowId id : segler->rowIds()) {
        const store::Row& row = segler->row(id);
        const int classNumber = parseClassNumber(row.at(pkl).toString());
        if (classNumber != 0 &&
            std::find(taking.begin(), taking.end(), classNumber) != taking.end())
            boats.push_back({id, row.at(rankField).toInt()});
    }
    // Unranked boats last.
    std::stable_sort(boats.begin(), boats.end(), [](const Boat& a, const Boat& b) {
        const int ra = a.rank >= 1 ? a.rank : INT_MAX;
        const int rb = b.rank >= 1 ? b.rank : INT_MAX;
        return ra < rb;
    });
    const int groups = std::clamp(params.fleetGroups, 1, 3);
    store::StepGuard step(store::StepFinalAssignment);
    try {
        store::Table::Transaction transaction(*segler);
        for (int i = 1; i <= int(boats.size()); ++i) {
            std::vector<std::pair<int, QVariant>> values;
            if (i <= params.boats) {
                values.push_back({pkl, classText(params.finalClass)});
                if (groups > 1)
                    values.push_back({sk2, QVariant()});
            } else if (params.noFleetFinal) {
                values.push_back({pkl, classText(qualification)});
                if (previous.fleetSecondaryClass != 0)
                    values.push_back({sk2, QVariant()});
            } else if (groups == 1) {
                values.push_back({pkl, classText(params.fleetGroupClasses[0])});
            } else {
                const int group = meanderGroup(i - params.boats, groups);
                values.push_back({pkl, classText(params.fleetGroupClasses[group])});
                values.push_back({sk2, classText(params.fleetSecondaryClass)});
            }
            const int overall = params.overallSecondaryClass;
            values.push_back({sk1, overall ? QVariant(classText(overall)) : QVariant()});
            segler->updateFields(boats[i - 1].id, values);
        }
        transaction.commit();
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, step.current());
        return false;
    }
    return true;
}

// The boats of the final's classes go back into the qualification class;
// the secondary classes the assignment gave them are taken away again.
bool undoFinalAssignment(store::RegattaViews& views, store::Ui& ui, int qualification,
                         const store::FinalParams& previous) {
    store::Table* segler = views.segler.table();
    if (!segler)
        return false;
    const store::TableLayout& layout = segler->layout();
    const int pkl = layout.fieldIndex(QStringLiteral("PKl"));
    const int sk1 = layout.fieldIndex(QStringLiteral("SK1"));
    const int sk2 = layout.fieldIndex(QStringLiteral("SK2"));
    std::vector<int> finalClasses = {previous.finalClass};
    for (int k : previous.fleetGroupClasses)
        finalClasses.push_back(k);
    // Without a fleet final the others stayed in the qualification class.
    if (previous.noFleetFinal && qualification != 0)
        finalClasses.push_back(qualification);
    store::StepGuard step(store::StepFinalUndo);
    try {
        store::Table::Transaction transaction(*segler);
        for (const store::RowId id : segler->rowIds()) {
            const store::Row& row = segler->row(id);
            const int classNumber = parseClassNumber(row.at(pkl).toString());
            if (classNumber == 0 || std::find(finalClasses.begin(), finalClasses.end(),
                                              classNumber) == finalClasses.end())
                continue;
            std::vector<std::pair<int, QVariant>> values;
            if (qualification != 0)
                values.push_back({pkl, QString::number(qualification)});
            if (previous.overallSecondaryClass != 0 &&
                parseClassNumber(row.at(sk1).toString()) == previous.overallSecondaryClass)
                values.push_back({sk1, QVariant()});
            if (previous.fleetSecondaryClass != 0 &&
                parseClassNumber(row.at(sk2).toString()) == previous.fleetSecondaryClass)
                values.push_back({sk2, QVariant()});
            if (!values.empty())
                segler->updateFields(id, values);
        }
        transaction.commit();
        // ... and its races were fixed: they are its own again.
        store::Table* klassen = views.klassen.table();
        const store::RowId record = klassen && previous.noFleetFinal
                                        ? klassen->findByKey({qualification})
                                        : store::RowId(-1);
        if (record >= 0) {
            const int marks = klassen->layout().fieldIndex(QStringLiteral("Gewert_Wf"));
            klassen->updateFields(
                record, {{marks, klassen->row(record).at(marks).toString().replace(u'2', u'1')}});
        }
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, step.current());
        return false;
    }
    return true;
}

// The classes of the final take the qualification races over as fixed
// races, with the qualification's discards.
bool takeOverFinalMarks(store::RegattaViews& views, store::Ui& ui, int qualification,
                        const store::FinalParams& params, const QString& derived) {
    store::Table* klassen = views.klassen.table();
    const store::RowId record = klassen ? klassen->findByKey({qualification}) : -1;
    if (record < 0)
        return false;
    const store::TableLayout& layout = klassen->layout();
    const int marks = layout.fieldIndex(QStringLiteral("Gewert_Wf"));
    const int discards = layout.fieldIndex(QStringLiteral("Anz_Strei"));
    const QVariant count = klassen->row(record).at(discards);
    store::ClassTable classes;
    classes.reload(*klassen);
    store::assignFinalRoles(classes, params);
    store::StepGuard step(store::StepFinalMarks);
    try {
        store::Table::Transaction transaction(*klassen);
        for (int n = 1; n < store::ClassTable::Slots; ++n) {
            const FinalRole role = classes[n].finalRole;
            if (role != FinalRole::Final && role != FinalRole::FleetFinalGroup &&
                role != FinalRole::FleetOverall)
                continue;
            const store::RowId id = klassen->findByKey({n});
            if (id >= 0)
                klassen->updateFields(id, {{marks, derived}, {discards, count}});
        }
        // Without a fleet final the boats outside stay in the qualification
        // class: a later run there must not score its races again among them.
        if (params.noFleetFinal)
            klassen->updateFields(record, {{marks, derived}});
        transaction.commit();
    } catch (const store::StoreError&) {
        store::showGeneralError(ui, step.current());
        return false;
    }
    return true;
}

} // namespace entry
