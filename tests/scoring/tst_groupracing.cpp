/*
 * Checks how class scoring handles group racing. Each test builds two classes through the Groups
 * helper, sets group flags or regatta fields, scores race 1 of one class, and then reads back the
 * written race points or overall rank. The helper keeps the fixture tables, a scripted UI and the
 * scorer together. Each score call reloads settings and loads the class before running, so table
 * edits made earlier in a test take effect.
 */
#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;
using store::TableId;

namespace {

struct Groups {
    RegattaFixture tables;
    ScriptedUi ui;
    // Declared after tables and ui, so both exist when the scorer is built from them.
    ClassScoring scoring{tables.views, ui};

    // Group class n (primary, "Gr-W") with boats finishing in their order
    // in race 1.
    QStringList group(int n, int boats) {
        tables.addClass(n, {{"GR_Wert", true}});
        QStringList keys;
        for (int b = 1; b <= boats; ++b) {
            // Boat b of class n gets sail number n*100+b, so class 2, boat 3 is "203". Its race-1
            // record gets sailed rank b.
            keys << tables.addBoat(QString::number(n * 100 + b), n, {}, {"9"});
            tables.addRace(keys.last(), 1, {{"GesegRang", QString::number(b)}});
        }
        return keys;
    }
    void setRegatta(const QVariantMap& fields) {
        store::Table& t = tables.table(TableId::Regatta);
        // Only the first row of the regatta table is changed. Fields not named keep the values
        // just read from that row.
        const store::RowId id = t.rowIds().front();
        store::Row values = t.row(id);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values[t.layout().fieldIndex(it.key())] = it.value();
        t.updateRow(id, values);
    }
    ScoreOutcome score(int classNumber) {
        scoring.reloadSettings();
        scoring.load(classNumber);
        RunRequest request;
        // Mark "1" scores race 1, the only race the helper fills.
        request.marks = RaceMarks::fromText("1");
        return scoring.run(request, false);
    }
    QString points(const QString& key) { return tables.text(TableId::Ergeb, {key, 1}, "WfPkt"); }
};

} // namespace

class TestGroupRacing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Every run of a group class counts by the largest group, without a
    // hook of its own: the scoring tab, the lists and the command line.
    void nonFinishersScoreByTheLargestGroup_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("points");
        // A points text ends in a marker: a blank for a plain score, z for ZFP. The ZFP row works
        // out as 2 + Round(20% of 13 = 2.6) = 5.
        QTest::newRow("DNF: 13 + 1, not 8 + 1") << "DNF" << 0 << "14,0 ";
        QTest::newRow("ZFP 2nd: 2 + Round(2,6), not 2 + Round(1,6)") << "ZFP" << 2 << "5,0z";
    }
    void nonFinishersScoreByTheLargestGroup() {
        QFETCH(QString, code);
        QFETCH(int, place);
        QFETCH(QString, points);
        Groups g;
        const QStringList small = g.group(1, 8);
        g.group(2, 13);
        // The boat of place 2 gets the code; a ZFP keeps its place.
        g.tables.set(TableId::Ergeb, {small[1], 1},
                     {{"DNF", code}, {"GesegRang", place ? QVariant(place) : QVariant()}});
        // After a DNF, the boats behind move up one place, so typed ranks 2 to 7 stay without a
        // gap. A ZFP keeps place 2 and needs no renumbering.
        if (place == 0)
            for (int b = 2; b < 8; ++b)
                g.tables.set(TableId::Ergeb, {small[b], 1}, {{"GesegRang", b}});
        QCOMPARE(g.score(1), ScoreOutcome::Written);
        QCOMPARE(g.points(small[1]), points);
        // The winner scores 1 either way, so only the coded boat's score depends on the larger
        // group.
        QCOMPARE(g.points(small[0]), QStringLiteral("1,0 "));
    }

    void classWithoutGroupScoringCountsItself() {
        Groups g;
        const QStringList small = g.group(1, 8);
        g.group(2, 13);
        // With the flag cleared, the class counts its own 8 boats, so the DNF scores 8 + 1 = 9.
        g.tables.set(TableId::Klassen, {1}, {{"GR_Wert", false}});
        g.tables.set(TableId::Ergeb, {small[7], 1}, {{"DNF", "DNF"}, {"GesegRang", QVariant()}});
        QCOMPARE(g.score(1), ScoreOutcome::Written);
        QCOMPARE(g.points(small[7]), QStringLiteral("9,0 "));
    }

    void silverGroupRanksBehindTheGold_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("scored");
        QTest::addColumn<QString>("firstRank");
        // Kind 3 ranks the silver class behind the 12 gold boats, so its winner gets overall rank
        // 13. The gold class, and kind 1, rank from 1.
        QTest::newRow("silver class after 12 gold boats") << 3 << 2 << "13";
        QTest::newRow("gold class ranks from 1") << 3 << 1 << "1";
        QTest::newRow("meander groups rank from 1") << 1 << 2 << "1";
    }
    void silverGroupRanksBehindTheGold() {
        QFETCH(int, kind);
        QFETCH(int, scored);
        QFETCH(QString, firstRank);
        Groups g;
        const QStringList gold = g.group(1, 12);
        const QStringList silver = g.group(2, 10);
        g.setRegatta(
            {{"GrupArt", kind}, {"GrupGoldZahl", 12}, {"GrupGoldKlNr", 1}, {"GrupSilberKlNr", 2}});
        QCOMPARE(g.score(scored), ScoreOutcome::Written);
        const QStringList& boats = scored == 1 ? gold : silver;
        QCOMPARE(g.tables.text(TableId::Segler, {boats[0]}, "GesamtRg"), firstRank);
    }
};

QTEST_GUILESS_MAIN(TestGroupRacing)
#include "tst_groupracing.moc"
