/*
 * Tests finish-order entry and the start-time dialog on the example regatta of ResultsFixture.
 * Each test chooses a class and race, often switches the presenter to FinishingOrder mode, and
 * then records boats by clicking a row of the finish list or by typing a sail number into
 * SailNumberSearch. The results then appear in the seg view and in the stored race rows, and any
 * messages land in the fixture's ui. The StartTimes tests build the dialog over the same group and
 * rules, accept typed times and read back the stored StartZeit text.
 */
#include "entry/sailnumbersearch.h"
#include "entry/starttimes.h"
#include "resultsfixture.h"

#include <QtTest>

using entry::SailNumberSearch;
using entry::StartTimes;
using store::Icon;
using Mode = entry::ResultsPresenter::Mode;
using Outcome = SailNumberSearch::Outcome;

namespace {

// The expected message texts are compared exactly, spaced-out letters included; the first comes
// with a Warning icon, the second with an Error icon.
const QString alreadyRecorded =
    QStringLiteral("Diese Segel-Nr. wurde im Hauptfenster gefunden und hat bereits Ergebnisse!");
const QString nowhere =
    QStringLiteral("Diese Segel-Nr. wurde  w e d e r  im Zieleinlauf-Fenster  n o c h  im "
                   "Hauptfenster gefunden!");

// Stored rank fields can carry padding, so columns are trimmed before they are compared with plain
// numbers.
QStringList trimmed(const QStringList& values) {
    QStringList result;
    for (const QString& v : values)
        result << v.trimmed();
    return result;
}

// The example with its search; class 1 race 7 has no results yet.
struct FinishFixture : ResultsFixture {
    // Base subobjects are built before this member, so the search works on the fixture's own
    // results, class table and ui, and reports through the ui that the tests inspect.
    SailNumberSearch search{results, rules.classTable(), ui};

    QString sailNumber(const store::View& view, int position) {
        return view.valueAt(position, "SNr").toString().trimmed();
    }
    // Gives an entry another sail number and country, as a second boat
    // under the same number.
    void renumber(const QString& from, const QString& sail, const QString& country) {
        store::Table& segler = *group.table(store::TableId::Segler);
        const int snr = segler.layout().fieldIndex("SNr");
        // If several rows carry the trimmed number `from`, the last one found in rowIds order is
        // the one renumbered.
        store::RowId id = -1;
        for (const store::RowId each : segler.rowIds())
            if (segler.row(each).at(snr).toString().trimmed() == from)
                id = each;
        // A failing QVERIFY here returns only from this helper; the calling test records the
        // failure but runs on.
        QVERIFY(id >= 0);
        store::Row values = segler.row(id);
        values[segler.layout().fieldIndex("SNr")] = sail;
        values[segler.layout().fieldIndex("Nat")] = country;
        segler.updateRow(id, values);
    }
    QString startZeit(int classNumber) {
        store::Table& klassen = *group.table(store::TableId::Klassen);
        // The row is looked up by class key and its StartZeit is returned as raw text, untrimmed.
        return klassen.row(klassen.findByKey({classNumber}))
            .at(klassen.layout().fieldIndex("StartZeit"))
            .toString();
    }
};

} // namespace

class TestFinishEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Four boats are ranked first, so the finish counter starts at 4 and the clicks at positions
    // 7, 0 and 3 get ranks 5, 6 and 7 in that order.
    void clicksAfterStoredRanksGiveTheNextRanks() {
        FinishFixture f;
        QVERIFY(f.choose("1", "7"));
        f.rankFirst(4);
        f.results.setMode(Mode::FinishingOrder);
        QCOMPARE(f.results.finishCounter(1), 4);
        QStringList clicked;
        for (const int position : {7, 0, 3}) {
            // The key is read before the click, because recording a boat removes it from the
            // finish list and shifts the later positions.
            clicked << f.results.finishList().valueAt(position, "SSNr").toString();
            QVERIFY(f.results.recordFinisher(position));
        }
        // mid(4) skips the four rows that were ranked before the clicks.
        QCOMPARE(trimmed(f.column("GesegRg")).mid(4), (QStringList{"5", "6", "7"}));
        QCOMPARE(f.column("SSNr").mid(4), clicked);
        for (int i = 4; i < 7; ++i)
            QCOMPARE(f.stored(i, "GesegRang"), QString::number(i + 1));
        // "Ende": back to the entry list, the race as stored.
        f.results.setMode(Mode::EntryList);
        // In EntryList mode all 25 entries are shown again, so the clicked boats are found by key
        // rather than by position.
        QCOMPARE(f.seg().rowCount(), 25);
        for (int i = 0; i < 3; ++i) {
            const int position = f.column("SSNr").indexOf(clicked[i]);
            QCOMPARE(f.seg().valueAt(position, "GesegRg").toString().trimmed(),
                     QString::number(5 + i));
        }
        QVERIFY(f.ui.messages.isEmpty());
    }

    // Two clicks on the SNr header give ascending and then descending key order, and a click on
    // StmName leaves the shown order as it was.
    void segelNrHeaderTurnsTheOrder() {
        FinishFixture f;
        QVERIFY(f.choose("1", "7"));
        f.results.setMode(Mode::FinishingOrder);
        store::View& list = f.results.finishList();
        QStringList keys;
        for (int i = 0; i < list.rowCount(); ++i)
            keys << list.valueAt(i, "SSNr").toString();
        std::sort(keys.begin(), keys.end());
        QStringList descending = keys;
        std::reverse(descending.begin(), descending.end());
        auto shown = [&list] {
            QStringList shownKeys;
            for (int i = 0; i < list.rowCount(); ++i)
                shownKeys << list.valueAt(i, "SSNr").toString();
            return shownKeys;
        };
        f.results.finishHeaderClicked("SNr");
        QCOMPARE(shown(), keys);
        f.results.finishHeaderClicked("SNr");
        QCOMPARE(shown(), descending);
        f.results.finishHeaderClicked("StmName");
        QCOMPARE(shown(), descending);
        // A click records the boat shown there.
        QVERIFY(f.results.recordFinisher(0));
        QCOMPARE(f.seg().text("SSNr"), descending.first());
        f.results.finishHeaderClicked("SNr");
        // The recorded boat had the largest key, since it stood first in descending order; after
        // it leaves, ascending order is keys without its last entry.
        QCOMPARE(shown(), keys.mid(0, keys.size() - 1));
    }

    // Class 3, race 4, is a timed class. The recorded boat leaves the finish list (6 to 5 rows)
    // but gets no rank, either in the view or in storage.
    void timedClassMovesWithoutRank() {
        FinishFixture f;
        QVERIFY(f.choose("3", "4"));
        f.results.setMode(Mode::FinishingOrder);
        QCOMPARE(f.results.finishList().rowCount(), 6);
        QCOMPARE(f.search.search(f.sailNumber(f.results.finishList(), 2)), Outcome::Recorded);
        QCOMPARE(f.seg().rowCount(), 1);
        QCOMPARE(f.results.finishList().rowCount(), 5);
        QCOMPARE(f.seg().text("GesegRg"), QString());
        QCOMPARE(f.stored(0, "GesegRang"), QString());
        // The stopped time is typed next.
        QCOMPARE(f.search.focusAfter(), QStringLiteral("EdEGestZt"));
    }

    void sailNumberTypedRecordsTheBoat() {
        FinishFixture f;
        QVERIFY(f.choose("1", "7"));
        f.results.setMode(Mode::FinishingOrder);
        const QString sail = f.sailNumber(f.results.finishList(), 10);
        const QString key = f.results.finishList().valueAt(10, "SSNr").toString();
        QCOMPARE(f.search.search(sail), Outcome::Recorded);
        QCOMPARE(f.seg().text("SSNr"), key);
        QCOMPARE(f.seg().text("GesegRg").trimmed(), QStringLiteral("1"));
        QCOMPARE(f.stored(0, "GesegRang"), QStringLiteral("1"));
        // After a ranked boat is recorded, focus returns to EdESNr for the next number; in the
        // timed test it goes to EdEGestZt instead.
        QCOMPARE(f.search.focusAfter(), QStringLiteral("EdESNr"));
        // The same number again is refused; nothing more is recorded.
        QCOMPARE(f.search.search(sail), Outcome::Refused);
        QCOMPARE(f.ui.texts(), QStringList{alreadyRecorded});
        QCOMPARE(f.ui.messages[0].icon, Icon::Warning);
        QCOMPARE(f.seg().rowCount(), 1);
        QCOMPARE(f.results.finishList().rowCount(), 24);
        f.ui.clear();
        // A number found in neither list is refused with the Error message, and no row is added.
        QCOMPARE(f.search.search("99999"), Outcome::Refused);
        QCOMPARE(f.ui.texts(), QStringList{nowhere});
        QCOMPARE(f.ui.messages[0].icon, Icon::Error);
        QCOMPARE(f.seg().rowCount(), 1);
    }

    void numberInTwoCountriesOffersTheMatchList() {
        FinishFixture f;
        // Two entries get the same number 777 under different countries, so a typed 777 is
        // ambiguous.
        f.renumber("1238", "777", "AUT");
        f.renumber("1423", "777", "DEN");
        QVERIFY(f.choose("1", "7"));
        f.results.setMode(Mode::FinishingOrder);
        QCOMPARE(f.search.search("777"), Outcome::Matches);
        QCOMPARE(f.search.matchLines().size(), 2);
        // Each match line is tab-separated and begins with the country and then the sail number.
        QVERIFY(f.search.matchLines()[0].startsWith("AUT\t777\t1\t"));
        QVERIFY(f.search.matchLines()[1].startsWith("DEN\t777\t1\t"));
        QCOMPARE(f.seg().rowCount(), 0);
        // Esc records nothing.
        f.search.cancel();
        QCOMPARE(f.seg().rowCount(), 0);
        QCOMPARE(f.results.finishList().rowCount(), 25);
        // Picking the second line records exactly the Danish boat.
        QCOMPARE(f.search.search("777"), Outcome::Matches);
        QCOMPARE(f.search.pick(1), Outcome::Recorded);
        QCOMPARE(f.seg().rowCount(), 1);
        QCOMPARE(f.seg().text("Nat"), QStringLiteral("DEN"));
        QCOMPARE(f.seg().text("GesegRg").trimmed(), QStringLiteral("1"));
        // With the Danish boat recorded, only the Austrian one still matches, so the search
        // records it at once without a match list.
        QCOMPARE(f.search.search("777"), Outcome::Recorded);
        QCOMPARE(f.seg().text("Nat"), QStringLiteral("AUT"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // In entry-list mode a found number only moves the current position; a refused number leaves
    // the position at 5.
    void entryListSearchMovesToTheBoat() {
        FinishFixture f;
        QVERIFY(f.choose("1", "1"));
        QCOMPARE(f.search.search(f.sailNumber(f.seg(), 5)), Outcome::Moved);
        QCOMPARE(f.seg().position(), 5);
        QCOMPARE(f.search.focusAfter(), QStringLiteral("EdERang"));
        QCOMPARE(f.search.search("99999"), Outcome::Refused);
        QCOMPARE(f.ui.texts(), QStringList{"Diese Segel-Nr. wurde in der ausgewählten Klasse  "
                                           "n i c h t  gefunden!"});
        QCOMPARE(f.seg().position(), 5);
    }

    void startTimeDialogOffersTimedPrimaryClassesOnly() {
        FinishFixture f;
        // Class 4 gets Erg_Art "Z" and Kl_Art "S"; its line, lines[3], is expected to be disabled.
        f.setClass(4, "Erg_Art", "Z");
        f.setClass(4, "Kl_Art", "S");
        QVERIFY(f.choose("2", "2"));
        StartTimes times(f.group, f.rules);
        times.open(2);
        QCOMPARE(times.heading(),
                 QStringLiteral("Startzeit oder Zeitversatz pro Klasse eingeben für Wettfahrt 2"));
        const auto& lines = times.lines();
        QCOMPARE(lines[0].label, QStringLiteral("1  Opti A"));
        QVERIFY(!lines[0].enabled); // ranked
        QVERIFY(lines[1].enabled);  // clock time
        QCOMPARE(lines[1].time, QStringLiteral("14:00:00"));
        QVERIFY(lines[2].enabled);  // stopwatch
        QVERIFY(!lines[3].enabled); // secondary
        QVERIFY(!lines[4].enabled); // no class
        for (const int n : {0, 3, 4, 14})
            QCOMPARE(lines[n].time, QStringLiteral("00:00:00"));
    }

    void shortStartTimeGetsFifteenSlots() {
        FinishFixture f;
        // StartZeit of class 3 starts as a single time value, shorter than the full per-race text.
        f.setClass(3, "StartZeit", "00:10:00");
        const QString ranked = f.startZeit(1);
        QVERIFY(f.choose("3", "2"));
        StartTimes times(f.group, f.rules);
        times.open(2);
        QStringList typed;
        for (const auto& line : times.lines())
            typed << line.time;
        typed[0] = "09:00:00";
        typed[2] = "00:05:00";
        // The group is marked saved first, so isChanged afterwards proves that accept marked it
        // changed.
        f.group.markSaved();
        times.accept(typed);
        // The stored text holds 15 slots of 8 characters. Only slot 2, for race 2, holds the typed
        // 00:05:00; the first slot reads 00:00:00 rather than the earlier 00:10:00.
        QCOMPARE(f.startZeit(3), QStringLiteral("00:00:00") + QStringLiteral("00:05:00") +
                                     QStringLiteral("00:00:00").repeated(13));
        QCOMPARE(f.startZeit(1), ranked);
        QVERIFY(f.group.isChanged());
        // The open race takes the new offset.
        f.results.startTimesChanged();
        QCOMPARE(f.seg().text("StartZt"), QStringLiteral("00:05:00"));
    }
};

QTEST_GUILESS_MAIN(TestFinishEntry)
#include "tst_finishentry.moc"
