#include "output/entryorder.h"

#include "output/entrydata.h"

#include "store/regattaviews.h"

#include <algorithm>

namespace output {

namespace {

// A hull number that starts with a digit sorts by value.
QString hullNumberKey(const QString& hullNumber) {
    if (!hullNumber.isEmpty() && hullNumber.front().isDigit())
        return hullNumber.rightJustified(12, QLatin1Char(' '));
    return hullNumber;
}

} // namespace

std::vector<store::RowId> orderedEntries(store::RegattaViews& views,
                                         const RegattaListOptions& regatta, int n) {
    store::View& segDr = views.segDr;
    store::ViewStateGuard guard(segDr);
    store::narrowEntriesOfClass(segDr, n);
    std::vector<store::RowId> rows = segDr.rowIds();
    const bool byYacht = regatta.yachtName && regatta.yachtNameOnly;
    const bool byHull = !byYacht && regatta.hullNumber && regatta.hullNumberOnly;
    if (!byYacht && !byHull)
        return rows;
    EntryData data(views);
    std::vector<std::pair<QString, store::RowId>> keyed;
    for (store::RowId row : rows) {
        data.setRow(row);
        keyed.emplace_back(byYacht ? data.text(QStringLiteral("YachtName"))
                                   : hullNumberKey(data.text(QStringLiteral("Sonstiges"))),
                           row);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].second;
    return rows;
}

std::vector<store::RowId> entriesOfPrimaryClasses(store::RegattaViews& views,
                                                  const RegattaListOptions& regatta,
                                                  const QList<int>& classes) {
    std::vector<store::RowId> rows;
    EntryData data(views);
    for (store::RowId row : orderedEntries(views, regatta, 0)) {
        data.setRow(row);
        if (classes.contains(data.text(QStringLiteral("PKl")).trimmed().toInt()))
            rows.push_back(row);
    }
    return rows;
}

bool passesSailorFilter(const PrintOptions& options, const RegattaListOptions& regatta,
                        const EntryData& entry) {
    if (!regatta.checkInMarks || options.sailors == 0)
        return true;
    const bool checkedIn = entry.flag(QStringLiteral("CheckIn"));
    return options.sailors == 1 ? checkedIn : !checkedIn;
}

} // namespace output
