/*
 * Tests store views against two fresh tables per test case, Segler with four seeded sailor rows
 * and an empty Ergeb, built in a temporary directory by init and released by cleanup. init also
 * clears order and filter on every view of the shared RegattaViews, which outlives the test cases,
 * and binds and opens each view on its table. The test cases drive views through ordering,
 * filtering, the narrowing helpers, key lookup, editing, posting and removal. Mirror rebuilds a
 * view's row list from listener callbacks alone and clears its consistent flag whenever the view's
 * rows differ from what the callbacks implied. RefuseRules vetoes posts by content and counts
 * accepted ones.
 */
#include "store/errorbox.h"
#include "store/regattaviews.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

// One seed row for Segler; init copies the members into the SSNr, PKl, SK1, YachtName and Count
// fields in that order.
struct Entry {
    const char* ssnr;
    const char* pkl;
    const char* sk1;
    const char* yacht;
    int count;
};

// Rules that refuse a post while the yacht name is "verboten".
class RefuseRules : public RecordRules {
public:
    // Stays at 1 in refusedPostKeepsTheEditAndDeleteMovesOn after one refused and one accepted
    // post, so a post refused by beforePost does not reach afterPost.
    int afterPosts = 0;
    // Returning false refuses the post; the comparison is exact, so only this spelling is refused.
    bool beforePost(View& v) override { return v.text("YachtName") != "verboten"; }
    void afterPost(View&) override { ++afterPosts; }
};

// Mirrors a view's rows from what its listener hears, and checks that every
// "about to" comes while the view still shows the old rows.
class Mirror : public ViewListener {
public:
    // Seeded from the view at construction, so a Mirror must be built after order and filter are
    // set and just before addListener.
    std::vector<RowId> rows;
    QStringList events;
    // Once any check fails this stays false for the rest of the test.
    bool consistent = true;

    explicit Mirror(View& v) : rows(v.rowIds()) {}
    // The view must still show the old rows here, so check runs before the range is remembered for
    // rowsInserted.
    void rowsAboutToBeInserted(const View& v, int first, int last) override {
        check(v);
        events << QString("insert %1").arg(first);
        pending_ = {first, last};
    }
    void rowsInserted(const View& v, int first, int last) override {
        // The completed insert must report the same range it announced.
        consistent &= pending_ == std::pair(first, last);
        // Inserting in rising position order rebuilds the view: for first=1, last=2, rowIdAt(1)
        // goes to index 1, then rowIdAt(2) to index 2.
        for (int pos = first; pos <= last; ++pos)
            rows.insert(rows.begin() + pos, v.rowIdAt(pos));
        check(v);
    }
    void rowsAboutToBeRemoved(const View& v, int first, int last) override {
        check(v);
        events << QString("remove %1").arg(first);
    }
    void rowsRemoved(const View& v, int first, int last) override {
        // The range is inclusive, hence last + 1; first=2, last=2 erases one id.
        rows.erase(rows.begin() + first, rows.begin() + last + 1);
        check(v);
    }
    // A changed row keeps its position, so rows is left as it is and only checked.
    void rowChanged(const View& v, int position) override {
        check(v);
        events << QString("change %1").arg(position);
    }
    void aboutToReset(const View& v) override {
        check(v);
        events << "reset";
    }
    // A reset can reorder everything, so the list is copied whole rather than checked.
    void reset(const View& v) override { rows = v.rowIds(); }
    void currentMoved(const View&, int position) override { current = position; }
    // -2 means currentMoved was never called; readingByPositionLeavesTheCurrentRecord relies on
    // it.
    int current = -2;

private:
    // Compares the whole id list, so any callback heard out of step with the view's rows clears
    // consistent.
    void check(const View& v) { consistent &= v.rowIds() == rows; }
    std::pair<int, int> pending_;
};

} // namespace

class TestView : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<Table> segler;
    std::unique_ptr<Table> ergeb;
    // Shared by all test cases, which is why init resets and rebinds every view.
    RegattaViews views;

    // Walks with first/next, so it leaves the view on its last row.
    QStringList yachts(View& v) {
        QStringList names;
        for (bool ok = v.first(); ok; ok = v.next())
            names << v.text("YachtName");
        return names;
    }

private Q_SLOTS:
    void init() {
        // The counter gives each test case its own pair of file names (S1.db/E1.db, then
        // S2.db/E2.db), since dir lives as long as the test object.
        static int run = 0;
        ++run;
        const QString s = dir.filePath(QString("S%1.db").arg(run));
        const QString e = dir.filePath(QString("E%1.db").arg(run));
        QVERIFY(Table::create(s, tableLayout(TableId::Segler), nullptr));
        QVERIFY(Table::create(e, tableLayout(TableId::Ergeb), nullptr));
        segler = Table::open(s, TableId::Segler, nullptr);
        ergeb = Table::open(e, TableId::Ergeb, nullptr);
        // PKl " 4" has a leading space and alpha's is "12", so text and numeric class order
        // differ; SK1 gives alpha a second class 3 and delta 12. Counts run alpha 1, Charlie 2,
        // Bravo 3, delta 4.
        const Entry entries[] = {{"00         3GER&&&0300", "3", "", "Charlie", 2},
                                 {"00         1GER&&&1200", "12", "3", "alpha", 1},
                                 {"00         2GER&&&0200", "2", "", "Bravo", 3},
                                 {"00         4GER&&&0400", " 4", "12", "delta", 4}};
        const TableLayout& l = segler->layout();
        for (const Entry& en : entries) {
            Row r(l.fieldCount());
            r[l.fieldIndex("SSNr")] = en.ssnr;
            r[l.fieldIndex("PKl")] = en.pkl;
            r[l.fieldIndex("SK1")] = en.sk1;
            r[l.fieldIndex("YachtName")] = en.yacht;
            r[l.fieldIndex("Count")] = en.count;
            segler->insertRow(r);
        }
        // Order and filter left by the previous test case are cleared before the views open on the
        // new tables.
        for (View* v : views.all()) {
            v->setOrder({});
            v->clearFilter();
        }
        for (View* v : views.viewsOf(TableId::Segler)) {
            v->bind(segler.get());
            v->open();
        }
        for (View* v : views.viewsOf(TableId::Ergeb)) {
            v->bind(ergeb.get());
            v->open();
        }
    }
    void cleanup() {
        segler.reset();
        ergeb.reset();
    }

    void viewsShareRowsButNotOrderFilterOrPlace() {
        View& a = views.segler;
        View& b = views.seg;
        // Lower case order names are accepted, but the sort is case-sensitive: capitals come
        // before "alpha".
        a.setOrder("yachtname"); // order names ignore case
        QCOMPARE(yachts(a), QStringList({"Bravo", "Charlie", "alpha", "delta"})); // exact case
        narrowResultsEntriesOfClass(b, 3);
        // Class 3 matches Charlie by PKl and alpha by SK1; without an order they follow SSNr,
        // where 1GER comes before 3GER.
        QCOMPARE(yachts(b), QStringList({"alpha", "Charlie"})); // primary key order
        a.first();
        b.last();
        QCOMPARE(a.text("YachtName"), QString("Bravo"));
        QCOMPARE(b.text("YachtName"), QString("Charlie"));

        // Renaming Charlie through b re-sorts a: "Aurora" now sorts before "Bravo", while b stays
        // on the renamed record.
        QVERIFY(b.edit());
        b.setValue("YachtName", "Aurora");
        QVERIFY(b.post());
        QCOMPARE(yachts(a), QStringList({"Aurora", "Bravo", "alpha", "delta"}));
        QCOMPARE(b.text("YachtName"), QString("Aurora"));
    }

    // operation 0 narrows by class a (b unused), 1 by class range a..b, 2 by Count sequence from a
    // up to but not including b.
    void narrowingFilters_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("class 3, primary or secondary")
            << 0 << 3 << 0 << QStringList{"alpha", "Charlie"};
        // Class 12 matches alpha by PKl "12" and delta by SK1 "12".
        QTest::newRow("class 12 numeric against \"12\"")
            << 0 << 12 << 0 << QStringList{"alpha", "delta"};
        QTest::newRow("class 0 is all, by PKl")
            << 0 << 0 << 0 << QStringList{"alpha", "Bravo", "Charlie", "delta"};
        // Numerically Bravo 2, Charlie 3 and delta " 4" fall in 2..4 and alpha's 12 does not; the
        // expected list starts with " 4" because the view is in PKl text order.
        QTest::newRow("range 2..4 numeric (\" 4\", not \"12\")")
            << 1 << 2 << 4 << QStringList{"delta", "Bravo", "Charlie"}; // PKl text order
        QTest::newRow("range 16 shows nothing") << 1 << 16 << 16 << QStringList{};
        // Count 2 is Charlie and 3 is Bravo; delta's 4 is the excluded upper bound.
        QTest::newRow("sequence [2,4) by Count") << 2 << 2 << 4 << QStringList{"Charlie", "Bravo"};
        QTest::newRow("sequence 0,0 is all")
            << 2 << 0 << 0 << QStringList{"alpha", "Bravo", "Charlie", "delta"};
    }
    void narrowingFilters() {
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QStringList, expected);
        View& seg = views.seg;
        if (operation == 0)
            narrowResultsEntriesOfClass(seg, a);
        else if (operation == 1)
            narrowResultsEntriesOfClassRange(seg, a, b);
        else
            narrowResultsEntriesBySequence(seg, a, b);
        QStringList got = yachts(seg);
        if (operation == 0 && a == 0)
            QCOMPARE(seg.order(), QString("PKl")); // text order: "12" < "2" < "3" < " 4"
        if (operation == 0 && a == 0)
            got.sort(Qt::CaseInsensitive);
        QCOMPARE(got, expected);
    }

    void textFiltersIgnoreCaseOnlyWhereTheViewSaysSo() {
        Row r(ergeb->layout().fieldCount());
        r[0] = "00         3GER&&&0300";
        r[1] = 1;
        r[2] = 1;
        ergeb->insertRow(r);
        // The filter differs from the inserted key only in the case of "ger"; both views read the
        // same Ergeb table.
        const Filter f = Filter::equal("SSNr", "00         3ger&&&0300");
        views.ergeb.setFilter(f); // Ergeb compares without regard to case
        views.ergDr.setFilter(f);
        QCOMPARE(views.ergeb.count(), 1);
        QCOMPARE(views.ergDr.count(), 0);
    }

    void classHasEntriesCountsSecondaryAndRestoresTheView() {
        View& seg = views.seg;
        // Sequence 3..5 leaves Bravo (Count 3) and delta (4), ordered by COUNT; seg then sits on
        // delta.
        narrowResultsEntriesBySequence(seg, 3, 5);
        seg.last();
        const RowId current = seg.currentRowId();
        // Class 12 is found through delta's SK1, class 2 through Bravo's PKl; each call must leave
        // order, row count and current record as they were.
        QVERIFY(classHasEntries(seg, 12)); // delta holds it as secondary class only... and alpha
        QVERIFY(classHasEntries(seg, 2));
        QVERIFY(!classHasEntries(seg, 7));
        QCOMPARE(seg.order(), QString("COUNT"));
        QCOMPARE(seg.count(), 2);
        QCOMPARE(seg.currentRowId(), current);
    }

    void findKeyAndLocate() {
        View& v = views.segler;
        // With no order set, findKey searches SSNr and matches despite the lower case "ger".
        QVERIFY(v.findKey({"00         2ger&&&0200"}));
        QCOMPARE(v.text("YachtName"), QString("Bravo"));
        QVERIFY(!v.findKey({"00         9GER&&&0200"}));
        QVERIFY(v.locate({"YachtName"}, {"ALPHA"}, true));
        QCOMPARE(v.text("PKl"), QString("12"));
        QVERIFY(!v.locate({"YachtName"}, {"ALPHA"}, false));
        v.setOrder("COUNT");
        // Under COUNT the key is Count, so 3 finds Bravo.
        QVERIFY(v.findKey({3}));
        QCOMPARE(v.text("YachtName"), QString("Bravo"));
    }

    void refusedPostKeepsTheEditAndDeleteMovesOn() {
        RefuseRules rules;
        View& v = views.segler;
        v.setRules(&rules);
        // Under COUNT, first is alpha.
        v.setOrder("COUNT");
        v.first();
        QVERIFY(v.edit());
        v.setValue("YachtName", "verboten");
        QVERIFY(!v.post());
        QCOMPARE(v.state(), ViewState::Edit);
        QCOMPARE(v.text("YachtName"), QString("verboten"));
        v.setValue("YachtName", "erlaubt");
        QVERIFY(v.post());
        QCOMPARE(rules.afterPosts, 1);
        QCOMPARE(v.state(), ViewState::Browse);

        QVERIFY(v.insert());
        v.setValue("SSNr", "00         9GER&&&0900");
        v.setValue("Count", 9);
        QVERIFY(v.post());
        QCOMPARE(v.text("SSNr"), QString("00         9GER&&&0900"));
        // seSta is another view of the same table and already counts the posted row.
        QCOMPARE(views.seSta.count(), 5);

        v.first();
        // first then next lands on Charlie (Count 2); removing it makes Bravo (Count 3) current.
        v.next();
        QVERIFY(v.remove());
        QCOMPARE(v.integer("Count"), 3); // the following record is current
        QCOMPARE(views.segDr.count(), 4);
        // rules is a local, while the view outlives this test case.
        v.setRules(nullptr);
    }

    void keyViolationOnPostKeepsTheEdit() {
        View& v = views.segler;
        // Without an order, first is alpha (1GER); giving it Bravo's SSNr breaks key uniqueness.
        v.first();
        QVERIFY(v.edit());
        v.setValue("SSNr", "00         2GER&&&0200");
        QVERIFY_THROWS_EXCEPTION(StoreError, v.post());
        QCOMPARE(v.state(), ViewState::Edit);
        v.cancel();
        QCOMPARE(v.text("SSNr"), QString("00         1GER&&&1200"));
    }

    void listenersHearEveryChangeWithItsPosition() {
        View& seg = views.seg;
        seg.setOrder("COUNT");
        // Rows start as alpha 1, Charlie 2, Bravo 3, delta 4, so last is position 3.
        seg.setFilter(Filter(Filter::Join::All, {{"Count", Filter::Op::Less, 10}}));
        Mirror m(seg);
        seg.addListener(&m);
        auto yachtAt = [&](int pos) { return seg.valueAt(pos, "YachtName").toString(); };
        QCOMPARE(yachtAt(0), QString("alpha"));
        seg.last();
        QCOMPARE(m.current, 3);

        // Through another view: a field outside order and filter, the order
        // field, the filter field (leaves, comes back), a key change.
        View& other = views.segler;
        // locate matches case exactly here, and edits go through a second view so seg only learns
        // of them as a listener.
        auto change = [&](const char* yacht, const char* field, const QVariant& value) {
            QVERIFY(other.locate({"YachtName"}, {yacht}, false));
            QVERIFY(other.edit());
            other.setValue(field, value);
            QVERIFY(other.post());
        };
        change("Bravo", "StmName", "Berta");
        QCOMPARE(m.events, QStringList{"change 2"});
        m.events.clear();
        // Count 0 takes Bravo from position 2 to the top, heard as a remove then an insert.
        change("Bravo", "Count", 0); // moves to the top
        QCOMPARE(m.events, (QStringList{"remove 2", "insert 0"}));
        QCOMPARE(yachtAt(0), QString("Bravo"));
        // After Bravo's move alpha is already at position 1, so Count 1 leaves it in place.
        change("alpha", "Count", 1);    // same place
        change("Charlie", "Count", 20); // leaves the filter
        change("Charlie", "Count", 3);  // and comes back
        change("delta", "SSNr", "00        40GER&&&0400");
        QCOMPARE(seg.currentRowId(), seg.rowIdAt(3)); // delta, still current
        QCOMPARE(m.current, 3);

        // Straight into the table, and deleted through the view.
        const TableLayout& l = segler->layout();
        Row r(l.fieldCount());
        r[l.fieldIndex("SSNr")] = "00         5GER&&&0500";
        r[l.fieldIndex("YachtName")] = "echo";
        r[l.fieldIndex("Count")] = 2;
        const RowId echo = segler->insertRow(r);
        // Count 2 places echo after Bravo 0 and alpha 1.
        QCOMPARE(seg.positionOf(echo), 2);
        r[l.fieldIndex("SSNr")] = "00         6GER&&&0600";
        r[l.fieldIndex("Count")] = 50; // not shown
        segler->insertRow(r);
        seg.moveToRow(echo);
        QVERIFY(seg.remove());
        // Removing echo at 2 makes the next row, Charlie, current at the same position.
        QCOMPARE(m.current, 2);
        QCOMPARE(seg.currentRowId(), seg.rowIdAt(2));

        // A rolled-back transaction and a new filter reset.
        m.events.clear();
        {
            // t is destroyed without a commit call; the test expects the removal to be heard and
            // then a reset that brings the row back.
            Table::Transaction t(*segler);
            segler->removeRow(seg.rowIdAt(0));
        }
        QCOMPARE(m.events, (QStringList{"remove 0", "reset"}));
        QCOMPARE(seg.count(), 4);
        narrowResultsEntriesOfClass(seg, 3);
        // Narrowing replaces the filter and ends in a reset.
        QCOMPARE(m.events.last(), QString("reset"));
        QVERIFY(m.consistent);
        QCOMPARE(m.rows, seg.rowIds());
        seg.removeListener(&m);
    }

    // One field of many rows written at once: a grid hears of each row that
    // changed where it stays, or one reset where the order or filter moves;
    // the current record stays current.
    void columnChangesAreToldOnce_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariantMap>("values"); // by yacht
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("shown");
        // Count order with Count below 10; Bravo is current at position 2.
        const QStringList before{"alpha", "Charlie", "Bravo", "delta"};
        QTest::newRow("outside order and filter")
            << "StmName" << QVariantMap{{"alpha", "A"}, {"Bravo", "B"}}
            << QStringList{"change 0", "change 2"} << before;
        // New counts give delta 1, Bravo 2, Charlie 3, alpha 4, so the order moves and a single
        // reset is heard.
        QTest::newRow("order")
            << "Count" << QVariantMap{{"alpha", 4}, {"Bravo", 2}, {"Charlie", 3}, {"delta", 1}}
            << QStringList{"reset"} << QStringList{"delta", "Bravo", "Charlie", "alpha"};
        QTest::newRow("filter") << "Count" << QVariantMap{{"Charlie", 20}} << QStringList{"reset"}
                                << QStringList{"alpha", "Bravo", "delta"};
        // Writing values each row already holds produces no events.
        QTest::newRow("values as they are")
            << "Count" << QVariantMap{{"alpha", 1}, {"Bravo", 3}} << QStringList{} << before;
    }
    void columnChangesAreToldOnce() {
        QFETCH(QString, field);
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, events);
        QFETCH(QStringList, shown);
        View& seg = views.seg;
        seg.setOrder("COUNT");
        seg.setFilter(Filter(Filter::Join::All, {{"Count", Filter::Op::Less, 10}}));
        QVERIFY(seg.locate({"YachtName"}, {"Bravo"}, false));
        Mirror m(seg);
        // Set by hand because a write that keeps Bravo in place need not call currentMoved.
        m.current = seg.position();
        seg.addListener(&m);
        const TableLayout& l = segler->layout();
        std::vector<std::pair<RowId, QVariant>> changes;
        // Builds the (row id, new value) list by reading each row's yacht name from the table.
        for (RowId id : segler->rowIds()) {
            const QString yacht = segler->row(id)[l.fieldIndex("YachtName")].toString();
            if (values.contains(yacht))
                changes.emplace_back(id, values[yacht]);
        }
        segler->updateColumn(l.fieldIndex(field), changes);
        QCOMPARE(m.events, events);
        QCOMPARE(seg.text("YachtName"), QString("Bravo"));
        QCOMPARE(m.current, seg.position());
        QCOMPARE(yachts(seg), shown);
        QVERIFY(m.consistent);
        QCOMPARE(m.rows, seg.rowIds());
        seg.removeListener(&m);
    }

    void emptyFieldsSortFirst_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("expected");
        // Bravo and Charlie have empty SK1 and come first; then "12" (delta) sorts before "3"
        // (alpha) as text.
        QTest::newRow("text") << "SK1" << QStringList{"Bravo", "Charlie", "delta", "alpha"};
        QTest::newRow("number") << "Count" << QStringList{"echo", "alpha", "Charlie"};
    }
    void emptyFieldsSortFirst() {
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        View& v = views.segler;
        if (field == "Count") {
            // A record without a running count, and fewer records to read.
            const TableLayout& l = segler->layout();
            Row r(l.fieldCount());
            r[l.fieldIndex("SSNr")] = "00         5GER&&&0500";
            r[l.fieldIndex("YachtName")] = "echo";
            segler->insertRow(r);
            // echo has no Count, so its name is matched separately; Count below 3 keeps alpha and
            // Charlie.
            v.setFilter(Filter(Filter::Join::Any, {{"Count", Filter::Op::Less, 3},
                                                   {"YachtName", Filter::Op::Equal, "echo"}}));
        }
        v.setOrderFields({field});
        QCOMPARE(yachts(v), expected);
    }

    void readingByPositionLeavesTheCurrentRecord() {
        View& v = views.segler;
        v.setOrder("COUNT");
        // Under COUNT, position 2 is Bravo.
        v.moveTo(2);
        Mirror m(v);
        v.addListener(&m);
        QCOMPARE(v.rowCount(), 4);
        QCOMPARE(v.valueAt(0, "YachtName").toString(), QString("alpha"));
        // Reading past the end gives an invalid QVariant, and a negative position gives no row.
        QCOMPARE(v.valueAt(4, "YachtName"), QVariant());
        QCOMPARE(v.rowAt(-1), nullptr);
        // Ignoring case, "DELTA" matches delta at position 3; with exact case nothing matches and
        // -1 comes back.
        QCOMPARE(v.indexOf({"YachtName"}, {"DELTA"}, true), 3);
        QCOMPARE(v.indexOf({"YachtName"}, {"DELTA"}, false), -1);
        QCOMPARE(v.position(), 2);
        QCOMPARE(m.current, -2); // never moved
        v.removeListener(&m);
    }

    void guardRestoresOrderFilterAndPlace() {
        View& v = views.seg;
        narrowResultsEntriesOfClass(v, 3);
        // Class 3 with no order shows alpha then Charlie, so last is Charlie.
        v.last();
        {
            ViewStateGuard guard(v);
            v.setOrder("YACHTNAME");
            v.clearFilter();
            v.first();
        }
        // When guard leaves scope, the empty order, the class 3 filter and the place on Charlie
        // come back.
        QCOMPARE(v.order(), QString());
        QCOMPARE(v.count(), 2);
        QCOMPARE(v.text("YachtName"), QString("Charlie"));
    }
};

// QTEST_GUILESS_MAIN runs the test cases without a GUI application; the moc include is needed
// because TestView declares Q_OBJECT in this file.
QTEST_GUILESS_MAIN(TestView)
#include "tst_view.moc"
