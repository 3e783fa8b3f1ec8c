/*
 * Drives the scoring presenter of the entry tab against an in-memory regatta fixture and a
 * scripted UI that records messages and hands out queued answers. Each test builds a fresh Tab and
 * fills class, boat and race rows. It then selects a class by its typed number, ticks race boxes
 * and starts a run. Finally it checks the presenter's state, its signals, the stored table values
 * and the texts shown to the user. A class must be selected before boxes are ticked or a run is
 * started, because race and detail boxes stay disabled until then.
 */
#include "entry/scoringpresenter.h"
#include "regattafixture.h"
#include "scriptedui.h"
#include "store/finalparams.h"
#include "store/numbers.h"
#include "store/rulecontext.h"

#include <QSignalSpy>
#include <QtTest>

using entry::ScoringPresenter;
using scoring::ScoreOutcome;
using store::Icon;
using store::TableId;

namespace {

// One fresh set of tables, UI and presenter per test. The presenter is declared last so that, by
// C++ member order, tables and ui already exist when it is built from them.
struct Tab {
    RegattaFixture tables;
    ScriptedUi ui;
    ScoringPresenter presenter{tables.views, ui};

    // Boats of a class with places in races 1 to races.
    QStringList boats(int classNumber, int count, int races, const QStringList& secondary = {}) {
        QStringList keys;
        for (int b = 1; b <= count; ++b) {
            // Sail numbers are classNumber*100+b, so boat 2 of class 3 gets "302".
            keys << tables.addBoat(QString::number(classNumber * 100 + b), classNumber, {},
                                   secondary);
            // Each race row records place b, so boat 1 wins every race; boats(1, 3, 2) gives boat
            // 3 places 3 and 3.
            for (int race = 1; race <= races; ++race)
                tables.addRace(keys.last(), race, {{"GesegRang", QString::number(b)}});
        }
        // Keys come back in boat order, so keys[0] is the boat placed first.
        return keys;
    }
};

// A final in race 2 (factor 2,0): class 3 (three boats) is the final, 4
// (three boats) the fleet final, 7 the overall class of both; each class
// took race 1 over from the qualification. The boats of class 4 have
// results up to `fleetRaces`.
QStringList finalSeries(Tab& t, int fleetRaces = 2) {
    // Both classes store race 1 as ticked in both rows ('2'), matching the race taken over from
    // the qualification.
    for (int k : {3, 4})
        t.tables.addClass(k, {{"ReserveB", true}, {"Gewert_Wf", "200000000000000"}});
    t.tables.addClass(7, {{"ReserveB", true}, {"Kl_Art", "S"}, {"Gewert_Wf", "200000000000000"}});
    // The parameters tie the three classes together: race 2 is the final race, three boats reach
    // it, one fleet group whose class is 4, and class 7 is the overall secondary class.
    store::FinalParams params;
    params.planned = true;
    params.race = 2;
    params.boats = 3;
    params.fleetGroups = 1;
    params.finalClass = 3;
    params.fleetGroupClasses = {4, 0, 0};
    params.overallSecondaryClass = 7;
    store::writeFinalParams(t.tables.views.regatta, params);
    // All six boats name class 7 as secondary; the first three keys belong to the final (class 3),
    // the last three to the fleet final (class 4).
    return t.boats(3, 3, 2, {"7"}) + t.boats(4, 3, fleetRaces, {"7"});
}

} // namespace

class TestScoringPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests; the comma separator makes stored and shown numbers read as in
    // "6,0".
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Each row pairs the typed text with the single message expected; classes 1 and 2 exist, only
    // class 1 has results, and class 4 does not exist.
    void refusedClassNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString invalid = QStringLiteral("  ist keine gültige Klassen-Nr.! \rGültige "
                                               "Klassennummern sind 1 bis 15 ");
        QTest::newRow("zero") << "0"
                              << "0" + invalid;
        QTest::newRow("sixteen") << "16"
                                 << "16" + invalid;
        QTest::newRow("leading zero") << "07"
                                      << "07" + invalid;
        // The message echoes the input without its space, "a 1" becoming "a1".
        QTest::newRow("letters") << "a 1"
                                 << "a1" + invalid;
        QTest::newRow("missing class") << "4"
                                       << "Die Klassen-Nr. 4  existiert nicht!";
        QTest::newRow("no results") << "2"
                                    << "Für die Klassen-Nr. 2  wurden bisher keine Ergebnisse "
                                       "eingegeben!";
    }
    void refusedClassNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Tab t;
        t.tables.addClass(1);
        t.tables.addClass(2);
        t.boats(1, 2, 1);
        // Class 2 holds a boat but no race rows, which is what the "no results" row hits.
        t.tables.addBoat("7", 2);
        QVERIFY(!t.presenter.selectClass(typed));
        QCOMPARE(t.ui.texts(), QStringList{message});
        // A refused number leaves the tab empty: no number kept, no name, focus back on the class
        // field and race boxes disabled.
        QCOMPARE(t.presenter.classNumberText(), QString());
        QCOMPARE(t.presenter.className(), QString());
        QCOMPARE(t.presenter.focus(), ScoringPresenter::Focus::ClassNumber);
        QVERIFY(!t.presenter.raceEnabled(1));
    }

    void selectionPresetsTheTab() {
        Tab t;
        t.tables.addClass(3, {{"KlName", "Optimist A"},
                              {"KlHinweis", "Vorläufig"},
                              {"Gewert_Wf", "1010000000"},
                              {"Anz_Strei", 1}});
        // Stored marks "1010000000" come back padded to fifteen digits, and Anz_Strei presets one
        // discard.
        t.boats(3, 2, 3);
        QSignalSpy cleared(&t.presenter, &ScoringPresenter::gridCleared);
        QVERIFY(t.presenter.selectClass(" 3"));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(t.presenter.classNumber(), 3);
        QCOMPARE(t.presenter.className(), QStringLiteral("Optimist A"));
        QCOMPARE(t.presenter.classNote(), QStringLiteral("Vorläufig"));
        // The boats have results in races 1 to 3, so race 3 is the highest enabled box and race 4
        // stays off.
        QCOMPARE(t.presenter.highestRace(), 3);
        QVERIFY(t.presenter.raceEnabled(3));
        QVERIFY(!t.presenter.raceEnabled(4));
        QCOMPARE(t.presenter.marks().text(), QStringLiteral("101000000000000"));
        QCOMPARE(t.presenter.discards(), 1);
        QVERIFY(t.presenter.discardsEnabled());
        // The class has neither GR_Wert nor Kl_Art set, and both the fixed row and the take-over
        // choice stay hidden.
        QVERIFY(!t.presenter.fixedRowVisible());
        QVERIFY(!t.presenter.takeOverVisible());
        QCOMPARE(t.presenter.focus(), ScoringPresenter::Focus::FirstRace);
        // Boxes beyond the races with results stay off.
        t.presenter.setRaceChecked(5, true);
        QCOMPARE(t.presenter.marks().text(), QStringLiteral("101000000000000"));
    }

    // Typed counts are clamped into 0 to 6: -1 keeps 0 and 7 keeps 6.
    void discardCountStaysWithinItsBox_data() {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("below") << -1 << 0;
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("most") << 6 << 6;
        QTest::newRow("above") << 7 << 6;
    }
    void discardCountStaysWithinItsBox() {
        QFETCH(int, typed);
        QFETCH(int, kept);
        Tab t;
        t.presenter.setDiscards(typed);
        QCOMPARE(t.presenter.discards(), kept);
    }

    void fixedRowOfGroupScoredClass() {
        Tab t;
        t.tables.addClass(1, {{"GR_Wert", true}});
        // With GR_Wert the second row shows; race 1 ticked in both rows stores '2', race 2 ticked
        // only in the first stores '1', and unticked races store '0'.
        t.boats(1, 2, 2);
        QVERIFY(t.presenter.selectClass("1"));
        QVERIFY(t.presenter.fixedRowVisible());
        t.presenter.setRaceChecked(1, true);
        t.presenter.setFixedChecked(1, true);
        t.presenter.setRaceChecked(2, true);
        QCOMPARE(t.presenter.marks().text(), QStringLiteral("210000000000000"));
    }

    void startWritesAndMarksTheRegattaChanged() {
        Tab t;
        t.tables.addClass(1);
        // Three boats in two races; boat 3 placed third in both, so 3 + 3 gives the 6,0 checked
        // below.
        const QStringList keys = t.boats(1, 3, 2);
        QVERIFY(t.presenter.selectClass("1"));
        QSignalSpy changed(&t.presenter, &ScoringPresenter::regattaChanged);
        t.presenter.setRaceChecked(1, true);
        t.presenter.setRaceChecked(2, true);
        // One run emits regattaChanged once and stores the two ticked races as "11" padded to
        // fifteen digits.
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(t.tables.text(TableId::Segler, {keys[2]}, "GesamtPk"), QStringLiteral("6,0"));
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "Gewert_Wf"),
                 QStringLiteral("110000000000000"));
        // The next selection presets the boxes from the stored marks.
        QVERIFY(t.presenter.selectClass("1"));
        QVERIFY(t.presenter.raceChecked(2));
    }

    void ruleContextCountsAndMarksChanged() {
        Tab t;
        // Anz_Segler starts at 0 and the run counts the three boats into it.
        t.tables.addClass(1, {{"Anz_Segler", 0}});
        t.boats(1, 3, 1);
        bool changed = true; // entries were typed since the last save
        int marked = 0;
        store::RuleContext rules(t.tables.views, t.ui,
                                 {[&] { return changed; }, [&] { ++marked; }});
        t.presenter.setRuleContext(&rules);
        QVERIFY(t.presenter.selectClass("1"));
        t.presenter.setRaceChecked(1, true);
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        QCOMPARE(t.tables.value(TableId::Klassen, {1}, "Anz_Segler").toInt(), 3);
        // The context's mark callback must fire at least once, and its bulk-update flag must be
        // back to false once start returns.
        QVERIFY(marked >= 1);
        QCOMPARE(rules.flags.bulkUpdate, false);
    }

    void startWithoutMarkedRace() {
        Tab t;
        t.tables.addClass(1);
        t.boats(1, 2, 1);
        QVERIFY(t.presenter.selectClass("1"));
        const QStringList before = t.tables.snapshot();
        QSignalSpy cleared(&t.presenter, &ScoringPresenter::gridCleared);
        // With nothing ticked the run stops before writing: the grid is cleared once, a warning is
        // shown, every table matches the snapshot and class 1 stays selected.
        QCOMPARE(t.presenter.start(), ScoreOutcome::NoRaceMarked);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(t.ui.lastText(),
                 QStringLiteral("Es wurden keine Wettfahrten zur Wertung markiert!"));
        QCOMPARE(t.ui.messages.last().icon, Icon::Warning);
        QCOMPARE(t.tables.snapshot(), before);
        QCOMPARE(t.presenter.classNumber(), 1);
    }

    void abortedRunClearsTheTab() {
        Tab t;
        // The class uses Wert_Art "Y" and Erg_Art "Z" and its boat has only a stopped time; the
        // queued Cancel answers the question the run asks, and start returns Aborted.
        t.tables.addClass(1, {{"Wert_Art", "Y"}, {"Erg_Art", "Z"}});
        t.tables.addRace(t.tables.addBoat("1", 1), 1, {{"GestopZeit", "01:00:00"}});
        QVERIFY(t.presenter.selectClass("1"));
        t.presenter.setRaceChecked(1, true);
        t.ui.answers << store::Answer::Cancel;
        QCOMPARE(t.presenter.start(), ScoreOutcome::Aborted);
        // An abort resets the tab to its state before selection: class 0, empty number text, race
        // 1 unticked, focus on the class field and the scoring's working set emptied.
        QCOMPARE(t.presenter.classNumber(), 0);
        QCOMPARE(t.presenter.classNumberText(), QString());
        QVERIFY(!t.presenter.raceChecked(1));
        QCOMPARE(t.presenter.focus(), ScoringPresenter::Focus::ClassNumber);
        QVERIFY(t.presenter.scoring().workingSet().entries.empty());
    }

    void gridShowsTheRunWithTheStoredDetails() {
        Tab t;
        t.tables.addClass(1, {{"WeDetails", scoring::ClubDetail}});
        t.boats(1, 2, 2);
        QVERIFY(t.presenter.selectClass("1"));
        // At selection the grid takes the stored ClubDetail, giving four columns.
        QCOMPARE(t.presenter.details(), int(scoring::ClubDetail));
        QCOMPARE(t.presenter.view().columnCount(), 4);
        // The choice stored with the class when the run starts counts.
        t.tables.set(TableId::Klassen, {1},
                     {{"WeDetails", scoring::ClubDetail | scoring::BoatDetail}});
        t.presenter.setRaceChecked(1, true);
        QSignalSpy shown(&t.presenter, &ScoringPresenter::resultsChanged);
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        QCOMPARE(shown.count(), 1);
        const scoring::ScoringView& view = t.presenter.view();
        // Row 1 holds headings such as " Club" and " Boot"; row 2 is the winner, with "    1" in
        // column 0 and "     1,0 " in column 7.
        QCOMPARE(view.rowCount(), 4);
        QCOMPARE(view.text(1, 3), QStringLiteral(" Club"));
        QCOMPARE(view.text(1, 4), QStringLiteral(" Boot"));
        QCOMPARE(view.text(2, 0), QStringLiteral("    1"));
        QCOMPARE(view.text(2, 7), QStringLiteral("     1,0 "));
        // Starting again without a race empties the grid.
        QSignalSpy cleared(&t.presenter, &ScoringPresenter::gridCleared);
        t.presenter.setRaceChecked(1, false);
        t.presenter.start();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(t.presenter.view().rowCount(), 3);
    }

    void detailClickIsStoredWithTheClass_data() {
        // Each row sets the class's scoring and result kinds; stored is the detail mask left after
        // ticking all four details, which grows from 3 to 7 to 15 across the rows.
        QTest::addColumn<QString>("scoringKind");
        QTest::addColumn<QString>("resultKind");
        QTest::addColumn<int>("stored"); // after ticking every box
        QTest::newRow("places, class scoring") << "K"
                                               << "R" << 3;
        QTest::newRow("stopped times, class scoring") << "K"
                                                      << "Z" << 7;
        QTest::newRow("yardstick") << "Y"
                                   << "Z" << 15;
    }
    void detailClickIsStoredWithTheClass() {
        QFETCH(QString, scoringKind);
        QFETCH(QString, resultKind);
        QFETCH(int, stored);
        Tab t;
        t.tables.addClass(1, {{"Wert_Art", scoringKind}, {"Erg_Art", resultKind}});
        // Class 2 holds every detail and must keep them, showing that a click writes only the
        // selected class's row.
        t.tables.addClass(2, {{"WeDetails", scoring::AllViewDetails}});
        // Two boats with yardstick 100, places 1 and 2, and stopped times 01:01:00 and 01:02:00
        // built by arg.
        for (int b = 1; b <= 2; ++b)
            t.tables.addRace(t.tables.addBoat(QString::number(b), 1, {{"Ystck", "100"}}), 1,
                             {{"GesegRang", QString::number(b)},
                              {"GestopZeit", QStringLiteral("01:0%1:00").arg(b)}});
        // The rule context's mark callback sets changed, so the test can see that a detail click
        // marked the regatta changed.
        bool changed = false;
        store::RuleContext rules(t.tables.views, t.ui,
                                 {[&] { return changed; }, [&] { changed = true; }});
        t.presenter.setRuleContext(&rules);
        QVERIFY(t.presenter.selectClass("1"));
        t.presenter.setRaceChecked(1, true);
        // start(false) ends with Computed rather than Written, and the detail clicks below rebuild
        // the view of that run.
        QCOMPARE(t.presenter.start(false), ScoreOutcome::Computed);
        QSignalSpy rebuilt(&t.presenter, &ScoringPresenter::resultsChanged);
        for (auto detail : {scoring::ClubDetail, scoring::BoatDetail, scoring::SailedTimeDetail,
                            scoring::CorrectedTimeDetail})
            t.presenter.setDetailChecked(detail, true);
        QCOMPARE(t.presenter.details(), stored);
        QCOMPARE(t.tables.value(TableId::Klassen, {1}, "WeDetails").toInt(), stored);
        QVERIFY(changed);
        // Each of the four clicks emits resultsChanged once, even in rows where the stored mask
        // leaves some details out.
        QCOMPARE(rebuilt.count(), 4);
        QCOMPARE(t.presenter.view().text(1, 3), QStringLiteral(" Club"));
        // Unticking one keeps the others.
        t.presenter.setDetailChecked(scoring::ClubDetail, false);
        // Unticking Club clears only its bit in the stored mask.
        QCOMPARE(t.tables.value(TableId::Klassen, {1}, "WeDetails").toInt(),
                 stored & ~scoring::ClubDetail);
        QCOMPARE(t.tables.value(TableId::Klassen, {2}, "WeDetails").toInt(),
                 scoring::AllViewDetails);
    }

    void classNoteIsStoredWithTheClass() {
        Tab t;
        t.tables.addClass(1, {{"KlHinweis", "alt"}});
        t.boats(1, 1, 1);
        QSignalSpy changed(&t.presenter, &ScoringPresenter::regattaChanged);
        t.presenter.setClassNote(QStringLiteral("ohne Klasse"));
        // With no class selected the note is not stored, so "alt" remains; only the two notes set
        // after selection count as regatta changes.
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "KlHinweis"), QStringLiteral("alt"));
        QVERIFY(t.presenter.selectClass("1"));
        t.presenter.setClassNote(QStringLiteral("Wettfahrt 3 mit Bahnabkürzung"));
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "KlHinweis"),
                 QStringLiteral("Wettfahrt 3 mit Bahnabkürzung"));
        // A note of 300 characters is stored cut to its first 250.
        t.presenter.setClassNote(QString(300, QLatin1Char('x')));
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "KlHinweis"), QString(250, QLatin1Char('x')));
        QCOMPARE(changed.count(), 2);
    }

    void typingIntoTheClassFieldSwitchesTheTabOff() {
        Tab t;
        t.tables.addClass(1, {{"KlName", "Optimist A"}});
        t.tables.addClass(3, {{"KlName", "Laser"}});
        t.boats(1, 2, 2);
        // classList gives number, tab and name for each class, including class 3, which has no
        // boats.
        QCOMPARE(t.presenter.classList(), (QStringList{"1\tOptimist A", "3\tLaser"}));
        QVERIFY(t.presenter.selectClass("1"));
        t.presenter.setRaceChecked(1, true);
        t.presenter.start();
        QSignalSpy cleared(&t.presenter, &ScoringPresenter::gridCleared);
        // Typing a new number drops the selection but keeps the typed text; the grid is cleared
        // once, and race and detail boxes turn off until a class is selected again.
        t.presenter.classTyped(QStringLiteral("3"));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(t.presenter.classNumber(), 0);
        QCOMPARE(t.presenter.classNumberText(), QStringLiteral("3"));
        QVERIFY(!t.presenter.raceEnabled(1));
        QVERIFY(!t.presenter.detailEnabled(scoring::ClubDetail));
    }

    void takeOverChoice_data() {
        QTest::addColumn<bool>("takeOver");
        QTest::addColumn<QString>("secondBoatRank");
        // Both rows expect rank 1 for the lone boat of class 12; the points checked at the end
        // tell them apart.
        QTest::newRow("take over the primary class") << true << "1";
        QTest::newRow("score on its own") << false << "1";
    }
    void takeOverChoice() {
        QFETCH(bool, takeOver);
        Tab t;
        t.tables.addClass(1);
        // Class 12 is secondary with PrimWert set, which shows the take-over box and presets it to
        // chosen.
        t.tables.addClass(12, {{"Kl_Art", "S"}, {"PrimWert", true}});
        const QStringList keys = t.boats(1, 3, 1);
        // Only the second boat of class 1, placed second there, enters class 12 through SK1.
        t.tables.set(TableId::Segler, {keys[1]}, {{"SK1", "12"}});
        QVERIFY(t.presenter.selectClass("12"));
        QVERIFY(t.presenter.takeOverVisible());
        QVERIFY(t.presenter.takeOverChosen());
        t.presenter.setTakeOver(takeOver);
        t.presenter.setRaceChecked(1, true);
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        // The choice made in the tab is written back to PrimWert.
        QCOMPARE(t.tables.value(TableId::Klassen, {12}, "PrimWert").toBool(), takeOver);
        QTEST(t.tables.text(TableId::Segler, {keys[1]}, "GesamtRg"), "secondBoatRank");
        // Taken over, the boat keeps the points of its place in the whole field.
        QCOMPARE(t.tables.text(TableId::Segler, {keys[1]}, "GesamtPk"),
                 takeOver ? QStringLiteral("2,0") : QStringLiteral("1,0"));
    }

    // A race fixed when the boats were regrouped is taken out of the
    // scoring only after the question; Cancel checks the box again.
    void fixedGroupRaceAsksBeforeItIsUnchecked_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<bool>("firstRow");
        QTest::addColumn<store::Answer>("answer");
        QTest::addColumn<QString>("boxes"); // race 1: first row, second row
        // boxes reads race 1's first row, then its second, after the unticking: for class 1, OK on
        // the first row clears both and OK on the second clears only the second; for class 12, OK
        // clears both from either row; Cancel leaves both ticked.
        QTest::newRow("group, first row, OK") << 1 << true << store::Answer::Ok << "00";
        QTest::newRow("group, first row, Cancel") << 1 << true << store::Answer::Cancel << "11";
        QTest::newRow("group, second row, OK") << 1 << false << store::Answer::Ok << "10";
        QTest::newRow("overall, first row, OK") << 12 << true << store::Answer::Ok << "00";
        QTest::newRow("overall, second row, OK") << 12 << false << store::Answer::Ok << "00";
        QTest::newRow("overall, second row, Cancel")
            << 12 << false << store::Answer::Cancel << "11";
    }
    void fixedGroupRaceAsksBeforeItIsUnchecked() {
        QFETCH(int, classNumber);
        QFETCH(bool, firstRow);
        QFETCH(store::Answer, answer);
        QFETCH(QString, boxes);
        Tab t;
        // Class 1 stores race 1 fixed and race 2 only scored ("21"); class 12 stores both races
        // fixed ("22").
        t.tables.addClass(1, {{"GR_Wert", true}, {"Gewert_Wf", "21"}});
        t.tables.addClass(12, {{"Kl_Art", "S"}, {"GR_Wert", true}, {"Gewert_Wf", "22"}});
        t.boats(1, 3, 2, {"12"});
        QVERIFY(t.presenter.selectClass(QString::number(classNumber)));
        t.presenter.setRaceChecked(1, true);
        t.presenter.setFixedChecked(1, true);
        QVERIFY(t.ui.messages.isEmpty()); // set by the user, checked: no question
        // One answer is queued for the single question expected.
        t.ui.answers.enqueue(answer);
        if (firstRow)
            t.presenter.setRaceChecked(1, false);
        else
            t.presenter.setFixedChecked(1, false);
        QCOMPARE(t.ui.messages.size(), 1);
        QCOMPARE(t.ui.messages.first().icon, Icon::Warning);
        QCOMPARE(t.ui.messages.first().buttons, store::Buttons::OkCancel);
        const QString primary = QStringLiteral(
            "Vorsicht! Die Ergebnisse der Wettfahrt 1 wurden im Rahmen der Gruppen-Wertung "
            "fixiert,\rda diese Wettfahrt in einer anderen Gruppen-Aufteilung gesegelt wurde.\r"
            "Eine Änderung der Wertung dieser Wettfahrt führt zu falschen Ergebnissen!\r\rSoll "
            "die Wettfahrt trotzdem aus der Wertung genommen werden?");
        const QString secondary = QStringLiteral(
            "Vorsicht! Die Ergebnisse der Wettfahrt 1 wurden im Rahmen der Gruppen-Wertung "
            "fixiert!\rEine Änderung der Wertung dieser Wettfahrt führt zu falschen Ergebnissen "
            "im\rEndergebnis der Gruppen-Wertung.\r\rSoll die Wettfahrt trotzdem aus der Wertung "
            "genommen werden?");
        // The group class and the overall class get different warnings.
        QCOMPARE(t.ui.lastText(), classNumber == 1 ? primary : secondary);
        QCOMPARE(QString::number(t.presenter.raceChecked(1)) +
                     QString::number(t.presenter.fixedChecked(1)),
                 boxes);
        // Race 2 was not fixed: no question.
        t.presenter.setRaceChecked(2, true);
        // Clearing the recorded messages lets the check below see only what unticking race 2
        // shows.
        t.ui.clear();
        // Only class 1 stored race 2 as not fixed; class 12's "22" fixed race 2 too, so unticking
        // it there would ask.
        if (classNumber == 1) {
            t.presenter.setRaceChecked(2, false);
            QVERIFY(t.ui.messages.isEmpty());
        }
    }

    void overallGroupClassChecksBothBoxes() {
        Tab t;
        t.tables.addClass(1, {{"GR_Wert", true}});
        t.tables.addClass(12, {{"Kl_Art", "S"}, {"GR_Wert", true}});
        t.boats(1, 3, 2, {"12"});
        // For the overall class of group-scored classes, ticking either row of a race ticks both:
        // race 1 by its first row and race 2 by its second both store '2', with no question asked.
        QVERIFY(t.presenter.selectClass("12"));
        t.presenter.setRaceChecked(1, true);
        t.presenter.setFixedChecked(2, true);
        QCOMPARE(t.presenter.marks().text(), QStringLiteral("220000000000000"));
        QVERIFY(t.ui.messages.isEmpty());
    }

    void groupScoredSecondaryScoresItsGroupsFirst() {
        Tab t;
        // Two group classes of two and three boats share secondary class 12, and each stores race
        // 1 as scored ("1").
        t.tables.addClass(1, {{"GR_Wert", true}, {"Gewert_Wf", "1"}});
        t.tables.addClass(2, {{"GR_Wert", true}, {"Gewert_Wf", "1"}});
        t.tables.addClass(12, {{"Kl_Art", "S"}, {"GR_Wert", true}});
        const QStringList first = t.boats(1, 2, 1, {"12"});
        const QStringList second = t.boats(2, 3, 1, {"12"});
        QVERIFY(t.presenter.selectClass("12"));
        t.presenter.setRaceChecked(1, true);
        t.presenter.setFixedChecked(1, true);
        QSignalSpy changed(&t.presenter, &ScoringPresenter::regattaChanged);
        // Scoring class 12 emits regattaChanged just once.
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        QCOMPARE(changed.count(), 1);
        // The group winners share the first place of the overall result.
        QCOMPARE(t.tables.text(TableId::Segler, {first[0]}, "GesamtPk"), QStringLiteral("1,0"));
        QCOMPARE(t.tables.text(TableId::Segler, {second[0]}, "GesamtPk"), QStringLiteral("1,0"));
        // The third boat of class 2 placed third and gets 3,0.
        QCOMPARE(t.tables.text(TableId::Segler, {second[2]}, "GesamtPk"), QStringLiteral("3,0"));
        QCOMPARE(t.tables.text(TableId::Klassen, {12}, "Gewert_Ok"), QStringLiteral("J"));
        QCOMPARE(t.tables.text(TableId::Klassen, {1}, "Gewert_Ok"), QStringLiteral("N"));
    }
    // The two rows of race boxes of the classes of a final go together:
    // class 3 is the final, 4 the fleet final, 7 the overall class; race 1
    // was taken over from the qualification (fixed), race 2 is the final.
    void finalBoxesAreCoupled_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<int>("race");
        QTest::addColumn<bool>("secondRow");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("raceAfter");
        QTest::addColumn<bool>("fixedAfter");
        // In class 7 either row ticks both boxes. In classes 3 and 4, the second row on the final
        // race ticks the first row instead. Clearing either row of race 1 clears both.
        QTest::newRow("overall class: the first row ticks both")
            << 7 << 2 << false << true << true << true;
        QTest::newRow("overall class: the second row ticks both")
            << 7 << 2 << true << true << true << true;
        QTest::newRow("final: the second row ticks the first instead")
            << 3 << 2 << true << true << true << false;
        QTest::newRow("fleet final: the second row ticks the first instead")
            << 4 << 2 << true << true << true << false;
        // Ticking the first row of race 1, already fixed, keeps it ticked but clears the second
        // row.
        QTest::newRow("final: the first row clears the second")
            << 3 << 1 << false << true << true << false;
        QTest::newRow("final: clearing the second clears both")
            << 3 << 1 << true << false << false << false;
        QTest::newRow("fleet final: clearing the first clears both")
            << 4 << 1 << false << false << false << false;
        QTest::newRow("overall class: clearing the first clears both")
            << 7 << 1 << false << false << false << false;
    }
    void finalBoxesAreCoupled() {
        QFETCH(int, classNumber);
        QFETCH(int, race);
        QFETCH(bool, secondRow);
        QFETCH(bool, checked);
        QFETCH(bool, raceAfter);
        QFETCH(bool, fixedAfter);
        Tab t;
        // Every class of the series stores race 1 in both rows, so each case starts from race 1
        // ticked and fixed.
        finalSeries(t);
        QVERIFY(t.presenter.selectClass(QString::number(classNumber)));
        QVERIFY(t.presenter.fixedRowVisible());
        QVERIFY(t.presenter.raceChecked(1) && t.presenter.fixedChecked(1));
        if (secondRow)
            t.presenter.setFixedChecked(race, checked);
        else
            t.presenter.setRaceChecked(race, checked);
        QCOMPARE(t.presenter.raceChecked(race), raceAfter);
        QCOMPARE(t.presenter.fixedChecked(race), fixedAfter);
    }

    // A qualifying race taken over into a class of the final is fixed as
    // in group racing: clearing it asks first, Cancel keeps it.
    void fixedQualifyingRaceAsksInAFinal() {
        Tab t;
        finalSeries(t);
        QVERIFY(t.presenter.selectClass("3"));
        // fixedByProgram tells race 1, taken over from the qualification, apart from race 2, the
        // final.
        QVERIFY(t.presenter.fixedByProgram(1));
        QVERIFY(!t.presenter.fixedByProgram(2));
        // Cancel keeps both boxes of race 1.
        t.ui.answers.enqueue(store::Answer::Cancel);
        t.presenter.setRaceChecked(1, false);
        QCOMPARE(t.ui.texts(),
                 QStringList{QStringLiteral(
                     "Vorsicht! Die Ergebnisse der Wettfahrt 1 wurden aus der Qualifikation in "
                     "die Klassen des Finales übernommen und fixiert!\rEine Änderung der "
                     "Wertung dieser Wettfahrt führt zu falschen Ergebnissen im\rEndergebnis der "
                     "Meisterschaft.\r\rSoll die Wettfahrt trotzdem aus der Wertung genommen "
                     "werden?")});
        QVERIFY(t.presenter.raceChecked(1) && t.presenter.fixedChecked(1));
        QVERIFY(t.presenter.unfix(1)); // unscripted: OK
        // unfix clears both rows of race 1; a second call finds nothing fixed and returns false.
        QVERIFY(!t.presenter.raceChecked(1) && !t.presenter.fixedChecked(1));
        QVERIFY(!t.presenter.unfix(1));
    }

    // The fleet final has no results when it was not sailed: its race can
    // be ticked all the same.
    void fleetClassReachesTheFinalRace() {
        Tab t;
        // With fleetRaces 1 the boats of class 4 have only race 1, yet the final race 2 is enabled
        // and race 3 is not.
        finalSeries(t, 1);
        QVERIFY(t.presenter.selectClass("4"));
        QVERIFY(t.presenter.raceEnabled(2));
        QVERIFY(!t.presenter.raceEnabled(3));
    }

    // The overall class takes the final over from its classes, which are
    // scored first with their stored marks.
    void overallClassScoresTheFinalFirst() {
        Tab t;
        const QStringList boats = finalSeries(t);
        // Classes 3 and 4 store races 1 and 2 as scored, and the overall class scores them with
        // these marks first.
        for (int k : {3, 4})
            t.tables.set(TableId::Klassen, {k}, {{"Gewert_Wf", "110000000000000"}});
        QVERIFY(t.presenter.selectClass("7"));
        // Ticking the second row of race 2 ticks both, so class 7 holds "22".
        t.presenter.setFixedChecked(2, true);
        QCOMPARE(t.presenter.marks().text(), QStringLiteral("220000000000000"));
        QCOMPARE(t.presenter.start(), ScoreOutcome::Written);
        QCOMPARE(t.tables.text(TableId::Klassen, {7}, "Gewert_Wf"),
                 QStringLiteral("250000000000000"));
        // The final's winner: 1,0 + 2,0; the fleet final's: 1,0 + 22,0.
        QCOMPARE(t.tables.text(TableId::Ergeb, {boats[0], 2}, "WfPkt").trimmed(),
                 QStringLiteral("2,0"));
        QCOMPARE(t.tables.text(TableId::Segler, {boats[0]}, "GesamtPk").trimmed(),
                 QStringLiteral("3,0"));
        QCOMPARE(t.tables.text(TableId::Segler, {boats[3]}, "GesamtPk").trimmed(),
                 QStringLiteral("23,0"));
        // The fleet final's winner, with 23,0 points, ranks fourth in the overall class.
        QCOMPARE(t.tables.text(TableId::Segler, {boats[3]}, "GesamtRg"), QStringLiteral("4"));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no widgets are needed.
QTEST_GUILESS_MAIN(TestScoringPresenter)
#include "tst_scoringpresenter.moc"
