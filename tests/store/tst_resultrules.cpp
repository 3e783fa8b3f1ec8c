/*
 * Tests how results typed into the entries view Seg reach the Ergeb table, with one row for each
 * entry key and race. ResultsFixture sets up class 3 with one entry and race 2 as the current
 * race. It turns results entry on, narrows Seg to the entries of class 3, and moves to its first
 * row. typeResult edits that row and posts it through postResultsRow, and result() reads the
 * written Ergeb field back. Other tests set the import and bulkUpdate flags and fill the
 * SyncBuffer directly to check updateErgeb on its own.
 */
#include "rulesfixture.h"

#include "store/keys.h"
#include "store/resultrules.h"

#include <QScopedValueRollback>
#include <QtTest>

using namespace store;

namespace {

// The key of the fixture's one entry; result() matches Ergeb rows on it.
const QString key3 = composeSSNr("12", "GER", 3);

// Results entry in race 2 of class 3 with one entry, as the results tab sets it up.
struct ResultsFixture : RulesFixture {
    // ergArt and groupScored are passed to addClass. The values "S" and true make posts fill
    // ZielZeit and PKlGr, which the default "R" without group scoring leaves null.
    explicit ResultsFixture(const QString& ergArt = "R", bool groupScored = false) {
        addClass(3, "P", ergArt, groupScored);
        addEntry(key3, "3");
        rules.results().setCurrentRace(2);
        rules.results().setResultsEntryActive(true);
        narrowResultsEntriesOfClass(views.seg, 3);
        views.seg.first();
    }
    // Scans every Ergeb row for the one with key3 and the given race. It returns a null QVariant
    // when there is none, and the tests use isNull on that result to check that a row is absent.
    QVariant result(const QString& field, int race = 2) {
        Table& t = table(TableId::Ergeb);
        for (RowId id : t.rowIds()) {
            const Row& r = t.row(id);
            if (r[t.layout().fieldIndex("SSNr")].toString() == key3 &&
                r[t.layout().fieldIndex("Wf")].toInt() == race)
                return r[t.layout().fieldIndex(field)];
        }
        return {};
    }
    // Types a result into the row of Seg and posts it as results entry does.
    bool typeResult(const QList<std::pair<QString, QVariant>>& values) {
        if (!views.seg.edit())
            return false;
        for (const auto& [field, value] : values)
            views.seg.setValue(field, value);
        return rules.results().postResultsRow();
    }
};

} // namespace

class TestResultRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The results grid refuses to insert entries: the view stays in Browse and Segler keeps its
    // one row.
    void resultsGridCreatesNoEntries() {
        ResultsFixture f;
        QVERIFY(!f.views.seg.insert());
        QCOMPARE(f.views.seg.state(), ViewState::Browse);
        QCOMPARE(f.rowCount(TableId::Segler), 1);
    }

    // Posting adds a row for race 2 next to the race-1 row set up by addResult, so there are 2
    // rows. Wfx is set to the current race, and SNr is taken from the entry. The resultChanged
    // flag is reset, and the Ergeb view is left without a filter.
    void postedResultGoesIntoItsRaceRecord() {
        ResultsFixture f;
        f.addResult(key3, 1, "5");
        QVERIFY(f.typeResult({{"GesegRg", "3"},
                              {"GestopZt", "01:02:03"},
                              {"DNF", "ZFP"},
                              {"ReserveS", 2},
                              {"StartZt", "10:00:00"}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 2);
        QCOMPARE(f.result("GesegRang").toString(), "3");
        QCOMPARE(f.result("GestopZeit").toString(), "01:02:03");
        QCOMPARE(f.result("DNF").toString(), "ZFP");
        QCOMPARE(f.result("ReserveS").toInt(), 2);
        QCOMPARE(f.result("Wfx").toInt(), 2);
        QCOMPARE(f.result("SNr").toString(), "12");
        QVERIFY(f.result("ZielZeit").isNull()); // no individual start times in class 3
        QVERIFY(f.result("PKlGr").isNull());
        QCOMPARE(f.result("GesegRang", 1).toString(), "5");
        QVERIFY(f.changed);
        QVERIFY(!f.rules.results().resultChanged(f.views.seg));
        QVERIFY(f.views.ergeb.filter().isEmpty());

        // A second post overwrites the record.
        QVERIFY(f.typeResult({{"GesegRg", "4"}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 2);
        QCOMPARE(f.result("GesegRang").toString(), "4");
    }

    void individualStartAndGroupClassesFillTheirFields() {
        ResultsFixture f("S", true);
        // StartZt goes into ZielZeit, and the class number goes into PKlGr.
        QVERIFY(f.typeResult({{"StartZt", "10:05:00"}, {"GestopZt", "11:00:00"}}));
        QCOMPARE(f.result("ZielZeit").toString(), "10:05:00");
        QCOMPARE(f.result("PKlGr").toString(), "3");
    }

    // When every result field is empty, the row is removed, even though ReserveS is 1, so ReserveS
    // alone does not keep a row. A later post with only empty fields, and no row stored, writes
    // nothing.
    void clearingEveryResultFieldRemovesTheRecord() {
        ResultsFixture f;
        QVERIFY(f.typeResult({{"GesegRg", "3"}, {"WiedGutPk", "5,0"}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 1);
        QVERIFY(f.typeResult({{"GesegRg", QVariant()}, {"WiedGutPk", ""}, {"ReserveS", 1}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        // Nothing to keep and nothing there: nothing is written.
        QVERIFY(f.typeResult({{"DNF", ""}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
    }

    // A plain post on Seg, without postResultsRow, writes no result but still marks the data
    // changed. When results entry is off, postResultsRow succeeds but writes nothing and leaves
    // changed false.
    void unchangedResultOrInactiveEntryWritesNothing() {
        ResultsFixture f;
        QVERIFY(f.views.seg.edit());
        f.views.seg.setValue("GesegRg", "3");
        QVERIFY(f.views.seg.post());
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        QVERIFY(f.changed);

        f.changed = false;
        f.rules.results().setResultsEntryActive(false);
        QVERIFY(f.typeResult({{"GesegRg", "4"}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        QVERIFY(!f.changed);
    }

    // refuseResultFields is set, but the post still succeeds, so the result checks are skipped
    // while bulkUpdate is set. Nothing is written either.
    void bulkUpdatesWriteNoResults() {
        ResultsFixture f;
        f.form.refuseResultFields = true;
        QScopedValueRollback<bool> bulk(f.rules.flags().bulkUpdate, true);
        QVERIFY(f.typeResult({{"GesegRg", "4"}}));
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        QVERIFY(!f.changed);
    }

    // When the checks refuse, the row stays in Edit and nothing is written or marked changed.
    void resultChecksCanRefuse() {
        ResultsFixture f;
        f.form.refuseResultFields = true;
        QVERIFY(!f.typeResult({{"GesegRg", "1a"}}));
        QCOMPARE(f.views.seg.state(), ViewState::Edit);
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        QVERIFY(!f.changed);
    }

    // edit() remembers the rank of the stored result as oldRank.
    void editRemembersTheRankAndScrollShowsTheRow() {
        ResultsFixture f;
        QVERIFY(f.typeResult({{"GesegRg", "7"}}));
        QVERIFY(f.views.seg.edit());
        QCOMPARE(f.rules.resultsGrid().oldRank(), "7");
        f.views.seg.cancel();
        const int shown = f.form.resultRowsShown;
        f.views.seg.first();
        QCOMPARE(f.form.resultRowsShown, shown + 1);
    }

    void finishEntryViewWritesItsStartTimeAsFinishClock_data() {
        QTest::addColumn<QString>("view");
        QTest::newRow("SegZE") << "SegZE";
        QTest::newRow("SegDr") << "SegDr";
    }
    // For the SegZE and SegDr views, an ordinary post with resultChanged set writes the typed
    // StartZt value into ZielZeit. It also writes GestopZt and ReserveS, then clears
    // resultChanged.
    void finishEntryViewWritesItsStartTimeAsFinishClock() {
        QFETCH(QString, view);
        ResultsFixture f;
        View& v = *f.views.byName(view);
        QVERIFY(v.first());
        QVERIFY(v.edit());
        v.setValue("GestopZt", "11:00:00");
        v.setValue("StartZt", "10:00:00");
        v.setValue("ReserveS", 3);
        f.rules.results().setResultChanged(v, true);
        QVERIFY(v.post());
        QCOMPARE(f.result("ZielZeit").toString(), "10:00:00");
        QCOMPARE(f.result("GestopZeit").toString(), "11:00:00");
        QCOMPARE(f.result("ReserveS").toInt(), 3);
        QVERIFY(!f.rules.results().resultChanged(v));
    }

    // The buffer holds race 3 but the update asks for race 2. updateErgeb refuses with an error,
    // leaves the stored rank "5" unchanged, and sets the buffer's race to 0.
    void mismatchWritesNothing() {
        ResultsFixture f;
        f.addResult(key3, 2, "5");
        SyncBuffer& b = f.rules.results().buffer();
        b.ssnr = key3;
        b.race = 3;
        b.gesegRang = "1";
        QVERIFY(!f.rules.results().updateErgeb(key3, 2));
        QCOMPARE(f.ui.texts(), QStringList{"Fehler bei UpdateErgeb!\rSSNr oder EWfNr stimmen mit "
                                           "Er-Record nicht überein."});
        QCOMPARE(f.ui.messages[0].icon, Icon::Error);
        QCOMPARE(f.result("GesegRang").toString(), "5");
        QCOMPARE(f.rules.results().buffer().race, 0);
    }

    // The row stored under the lower-case key is updated rather than a second row added, so the
    // row count stays 1.
    void keyIsFoundWithoutRegardToCase() {
        ResultsFixture f;
        f.addResult(key3.toLower(), 2, "5");
        SyncBuffer& b = f.rules.results().buffer();
        b.ssnr = key3;
        b.race = 2;
        b.gesegRang = "6";
        QVERIFY(f.rules.results().updateErgeb(key3, 2));
        QCOMPARE(f.rowCount(TableId::Ergeb), 1);
        QCOMPARE(f.valueOf(TableId::Ergeb, "SSNr", key3, "GesegRang").toString(), "6");
    }

    // Removing the entry from Seg also deletes its Ergeb rows and marks the data changed.
    void deletedEntryTakesItsResultsAlong() {
        ResultsFixture f;
        f.addResult(key3, 1, "1");
        QVERIFY(f.views.seg.remove());
        QCOMPARE(f.rowCount(TableId::Ergeb), 0);
        QVERIFY(f.changed);
    }

    // The inner block sets bulkUpdate only until its closing brace. An Ergeb post inside it leaves
    // changed false, and the same post after it sets changed.
    void resultPostsMarkChangedOutsideBulkUpdates() {
        ResultsFixture f;
        f.addResult(key3, 1, "1");
        QVERIFY(f.views.ergeb.first());
        {
            QScopedValueRollback<bool> bulk(f.rules.flags().bulkUpdate, true);
            QVERIFY(f.views.ergeb.edit());
            f.views.ergeb.setValue("WfPkt", "1,0");
            QVERIFY(f.views.ergeb.post());
        }
        QVERIFY(!f.changed);
        QVERIFY(f.views.ergeb.edit());
        f.views.ergeb.setValue("WfPkt", "2,0");
        QVERIFY(f.views.ergeb.post());
        QVERIFY(f.changed);
    }
};

QTEST_GUILESS_MAIN(TestResultRules)
#include "tst_resultrules.moc"
