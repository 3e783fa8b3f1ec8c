#include "store/errorbox.h"
#include "store/regattaviews.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace store;

namespace {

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
    int afterPosts = 0;
    bool beforePost(View& v) override { return v.text("YachtName") != "verboten"; }
    void afterPost(View&) override { ++afterPosts; }
};

} // namespace

class TestView : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<Table> segler;
    std::unique_ptr<Table> ergeb;
    RegattaViews views;

    QStringList yachts(View& v) {
        QStringList names;
        for (bool ok = v.first(); ok; ok = v.next())
            names << v.text("YachtName");
        return names;
    }

private Q_SLOTS:
    void init() {
        static int run = 0;
        ++run;
        const QString s = dir.filePath(QString("S%1.db").arg(run));
        const QString e = dir.filePath(QString("E%1.db").arg(run));
        QVERIFY(Table::create(s, tableLayout(TableId::Segler), nullptr));
        QVERIFY(Table::create(e, tableLayout(TableId::Ergeb), nullptr));
        segler = Table::open(s, TableId::Segler, nullptr);
        ergeb = Table::open(e, TableId::Ergeb, nullptr);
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
        a.setOrder("yachtname"); // order names ignore case
        QCOMPARE(yachts(a), QStringList({"Bravo", "Charlie", "alpha", "delta"})); // exact case
        narrowResultsEntriesOfClass(b, 3);
        QCOMPARE(yachts(b), QStringList({"alpha", "Charlie"})); // primary key order
        a.first();
        b.last();
        QCOMPARE(a.text("YachtName"), QString("Bravo"));
        QCOMPARE(b.text("YachtName"), QString("Charlie"));

        QVERIFY(b.edit());
        b.setValue("YachtName", "Aurora");
        QVERIFY(b.post());
        QCOMPARE(yachts(a), QStringList({"Aurora", "Bravo", "alpha", "delta"}));
        QCOMPARE(b.text("YachtName"), QString("Aurora"));
    }

    void narrowingFilters_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("class 3, primary or secondary")
            << 0 << 3 << 0 << QStringList{"alpha", "Charlie"};
        QTest::newRow("class 12 numeric against \"12\"")
            << 0 << 12 << 0 << QStringList{"alpha", "delta"};
        QTest::newRow("class 0 is all, by PKl")
            << 0 << 0 << 0 << QStringList{"alpha", "Bravo", "Charlie", "delta"};
        QTest::newRow("range 2..4 numeric (\" 4\", not \"12\")")
            << 1 << 2 << 4 << QStringList{"delta", "Bravo", "Charlie"}; // PKl text order
        QTest::newRow("range 16 shows nothing") << 1 << 16 << 16 << QStringList{};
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
        const Filter f = Filter::equal("SSNr", "00         3ger&&&0300");
        views.ergeb.setFilter(f); // Ergeb compares without regard to case
        views.ergDr.setFilter(f);
        QCOMPARE(views.ergeb.count(), 1);
        QCOMPARE(views.ergDr.count(), 0);
    }

    void classHasEntriesCountsSecondaryAndRestoresTheView() {
        View& seg = views.seg;
        narrowResultsEntriesBySequence(seg, 3, 5);
        seg.last();
        const RowId current = seg.currentRowId();
        QVERIFY(classHasEntries(seg, 12)); // delta holds it as secondary class only... and alpha
        QVERIFY(classHasEntries(seg, 2));
        QVERIFY(!classHasEntries(seg, 7));
        QCOMPARE(seg.order(), QString("COUNT"));
        QCOMPARE(seg.count(), 2);
        QCOMPARE(seg.currentRowId(), current);
    }

    void findKeyAndLocate() {
        View& v = views.segler;
        QVERIFY(v.findKey({"00         2ger&&&0200"}));
        QCOMPARE(v.text("YachtName"), QString("Bravo"));
        QVERIFY(!v.findKey({"00         9GER&&&0200"}));
        QVERIFY(v.locate({"YachtName"}, {"ALPHA"}, true));
        QCOMPARE(v.text("PKl"), QString("12"));
        QVERIFY(!v.locate({"YachtName"}, {"ALPHA"}, false));
        v.setOrder("COUNT");
        QVERIFY(v.findKey({3}));
        QCOMPARE(v.text("YachtName"), QString("Bravo"));
    }

    void refusedPostKeepsTheEditAndDeleteMovesOn() {
        RefuseRules rules;
        View& v = views.segler;
        v.setRules(&rules);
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
        QCOMPARE(views.seSta.count(), 5);

        v.first();
        v.next();
        QVERIFY(v.remove());
        QCOMPARE(v.integer("Count"), 3); // the following record is current
        QCOMPARE(views.segDr.count(), 4);
        v.setRules(nullptr);
    }

    void keyViolationOnPostKeepsTheEdit() {
        View& v = views.segler;
        v.first();
        QVERIFY(v.edit());
        v.setValue("SSNr", "00         2GER&&&0200");
        QVERIFY_THROWS_EXCEPTION(StoreError, v.post());
        QCOMPARE(v.state(), ViewState::Edit);
        v.cancel();
        QCOMPARE(v.text("SSNr"), QString("00         1GER&&&1200"));
    }

    void guardRestoresOrderFilterAndPlace() {
        View& v = views.seg;
        narrowResultsEntriesOfClass(v, 3);
        v.last();
        {
            ViewStateGuard guard(v);
            v.setOrder("YACHTNAME");
            v.clearFilter();
            v.first();
        }
        QCOMPARE(v.order(), QString());
        QCOMPARE(v.count(), 2);
        QCOMPARE(v.text("YachtName"), QString("Charlie"));
    }
};

QTEST_GUILESS_MAIN(TestView)
#include "tst_view.moc"
