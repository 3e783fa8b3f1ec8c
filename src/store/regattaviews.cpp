/*
 * Lists the views of one regatta per table and finds one by name. It implements the narrowing
 * operations on a View by setting its order and then its filter. Two lookups work on an OwnView of
 * the passed view, so that view's filter and current record stay as they are.
 */
#include "store/regattaviews.h"

#include "store/keys.h"
#include "store/resultcount.h"

namespace store {

QList<View*> RegattaViews::viewsOf(TableId table) {
    switch (table) {
    case TableId::Regatta:
        return {&regatta};
    case TableId::Klassen:
        return {&klassen, &klass, &klassDr};
    case TableId::Segler:
        return {&segler, &seg, &seGr, &seMei, &seSta, &segZE, &segDr};
    case TableId::Ergeb:
        return {&ergeb, &ergDr};
    case TableId::Wf:
        return {&wf, &wfDr};
    case TableId::Crew:
        return {&crew};
    default:
        return {};
    }
}

QList<View*> RegattaViews::all() {
    QList<View*> views;
    // Views come in the order of groupTables and, within a table, in the order of viewsOf. A table
    // that viewsOf does not list adds none.
    for (TableId id : groupTables())
        views += viewsOf(id);
    return views;
}

View* RegattaViews::byName(const QString& name) {
    for (View* view : all())
        if (view->name().compare(name, Qt::CaseInsensitive) == 0)
            return view;
    return nullptr;
}

namespace {

using Op = Filter::Op;

// Six conditions, any of which may match, e.g. n = 3 matches an entry with PKl 1 and SK2 3.
Filter classFilter(int n) {
    QList<Filter::Condition> conditions = {{"PKl", Op::Equal, n}};
    for (int i = 1; i <= 5; ++i)
        conditions.append({QStringLiteral("SK%1").arg(i), Op::Equal, n});
    return Filter(Filter::Join::Any, conditions);
}

} // namespace

void narrowEntriesOfClass(View& view, int n) {
    view.setOrder({});
    view.setFilter(n == 0 ? Filter() : classFilter(n));
}

void narrowResultsEntriesOfClass(View& seg, int n) {
    seg.setOrder(n == 0 ? QStringLiteral("PKl") : QString());
    seg.setFilter(n == 0 ? Filter() : classFilter(n));
}

void narrowResultsEntriesOfClassRange(View& seg, int a, int b) {
    // From 16 up only PKl equal to a is kept and b is ignored; narrowToNoClass passes 16 and takes
    // this branch.
    if (a < 16) {
        seg.setOrder(QStringLiteral("PKl"));
        seg.setFilter(Filter(Filter::Join::All,
                             {{"PKl", Op::GreaterOrEqual, a}, {"PKl", Op::LessOrEqual, b}}));
    } else {
        seg.setOrder({});
        seg.setFilter(Filter::equal("PKl", a));
    }
}

void narrowResultsEntriesBySequence(View& seg, int a, int b) {
    if (a == 0 && b == 0) {
        seg.setOrder({});
        seg.clearFilter();
        return;
    }
    seg.setOrder(QStringLiteral("COUNT"));
    // The range is half-open: a = 10, b = 20 keeps the counts from 10 to 19.
    seg.setFilter(
        Filter(Filter::Join::All, {{"Count", Op::GreaterOrEqual, a}, {"Count", Op::Less, b}}));
}

void narrowFinishEntryList(View& segZE, int a, int b) {
    segZE.setOrder({});
    // The two marker values select exactly that count, and b is then ignored.
    if (a == CountFinishList || a == CountFinishListAlt)
        segZE.setFilter(Filter::equal("Count", a));
    else
        segZE.setFilter(
            Filter(Filter::Join::All, {{"Count", Op::GreaterOrEqual, a}, {"Count", Op::Less, b}}));
}

void narrowResultsOfRace(View& ergeb, int n) {
    ergeb.setOrder({});
    ergeb.setFilter(n < 1 ? Filter() : Filter::equal("Wf", n));
    // The filter is set either way, but the view is refreshed only while open.
    if (ergeb.isOpen())
        ergeb.refresh();
}

void narrowProtocolsOfClass(View& wf, int n) {
    // A closed view is left entirely unchanged, its order included.
    if (!wf.isOpen())
        return;
    wf.setOrder({});
    wf.setFilter(n == 0 ? Filter() : Filter::equal("KlNr", n));
}

void narrowClubsOfAbbreviation(View& cl, const QString& club) {
    cl.setOrder({});
    cl.setFilter(club.isEmpty() ? Filter() : Filter::equal("Club", club));
}

void narrowBoatTypesOfName(View& bo, const QString& boot) {
    bo.setOrder({});
    bo.setFilter(boot.isEmpty() ? Filter() : Filter::equal("Boot", boot));
}

void narrowToNoClass(RegattaViews& views) {
    narrowEntriesOfClass(views.segler, 16);
    narrowResultsEntriesOfClassRange(views.seg, 16, 16);
    narrowProtocolsOfClass(views.wf, 16);
}

QString uniqueMasterEntryKey(const View& seSta, const QString& sailNumber, const QString& country) {
    const OwnView entries(seSta);
    // Serials 0 to 99 each yield a candidate key, and the first one not found in seSta is
    // returned.
    for (int serial = 0; serial < 100; ++serial) {
        const QString key = masterEntryKey(sailNumber, country, serial);
        if (entries.indexOf({"SSNr"}, {key}, true) < 0)
            return key;
    }
    return {};
}

bool classHasEntries(const View& seg, int n) {
    // A closed view counts as having no entries, and n = 0 counts the entries of every class.
    if (!seg.isOpen())
        return false;
    const OwnView entries(seg, n == 0 ? Filter() : classFilter(n));
    return !entries.isEmpty();
}

} // namespace store
