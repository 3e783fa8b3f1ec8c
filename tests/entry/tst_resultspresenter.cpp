/*
 * Qt Test cases that drive ResultsPresenter through a ResultsFixture: choosing a class and race,
 * typing into named controls, queueing answers to its questions, and checking the grid, the stored
 * result rows and the messages shown. Each case builds its own fixture, so no state carries from
 * one case to the next. The anonymous namespace holds the exact message texts expected and a few
 * helpers that trim a grid column, read one stored field, or move a boat to another group for the
 * group-racing cases. The last case hands a typed race to ScoringPresenter and checks the points
 * written.
 */
#include "entry/classselection.h"
#include "entry/scoringpresenter.h"
#include "resultsfixture.h"

#include "store/racingrules.h"
#include <QSignalSpy>

#include <QtTest>

using entry::ResultsPresenter;
using store::Answer;
using store::Icon;
using Mode = ResultsPresenter::Mode;

namespace {

// Expected error for race numbers outside 1 to 15 or not numeric. Three refusedChoices rows share
// it. Like every text here it uses \r as the line break and is compared with QCOMPARE, so it must
// match character for character, trailing blanks included.
const QString invalidRace = QStringLiteral(
    "Eine ungültige Wettfahrt-Nr. wurde eingegeben! \rGültige Wettfahrt-Nrn. sind 1 bis 15 !");
// Asked when a typed rank already exists in the class. Yes keeps both boats on that rank. No leads
// on to insertRank, as the rows of sameRankAsAnother show.
const QString deadHeat = QStringLiteral(
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dies als Totes Rennen "
    "gewertet werden? ");
// Second question after No to deadHeat. Yes inserts the rank and moves the following ranks up by
// one, stopping at the first gap (see insertionStopsAtTheFirstGap).
const QString insertRank = QStringLiteral(
    "Der eingegebene Rangplatz existiert in dieser Klasse schon! \rSoll dieser Rangplatz "
    "eingefügt werden? \r(Die nachfolgenden Ränge werden dann um jeweils einen Platz erhöht)");
// Asked when a rank is deleted. Yes lowers each higher rank by one, so 5 becomes 4 in
// deletedRankClosesGap. It is not asked when the deleted rank was a dead heat or when a code such
// as DNF replaces it.
const QString closeGap = QStringLiteral(
    "Sie haben den Rang gelöscht!\rSoll die dadurch entstandene Lücke geschlossen werden? \r(Die "
    "höheren Ränge werden dann um jeweils einen Platz verkleinert)");
// Asked when a typed rank exceeds the class's Anz_Segler count. In rankAboveEntryCountAsksOnce,
// rank 12 against 10 entries stores 12 on Yes and "-" on No.
const QString tooHigh = QStringLiteral(
    "Der eingegebene Rangplatz ist grösser als die Zahl der Segler in dieser Klasse!\rMöchten Sie "
    "diesen Rang trotzdem eingeben?");
// Shown when finish time minus start time comes out negative. The sailed time is then stored as
// 00:00:00, and a batch recalculation shows it only once.
const QString negativeTime = QStringLiteral(
    "Die errechnete gesegelte Zeit hat einen negativen Wert!\rDie gesegelte Zeit wurde deshalb "
    "auf 00:00:00 gesetzt!\r\rBitte überprüfen Sie die eingegebene Zielzeit des Seglers und\rdie "
    "Startzeit bzw. den Zeitversatz für diese Klasse und Wettfahrt.");

// Builds the common prefix of the time-refusal messages around the typed value. One of the endings
// below completes it, e.g. timeText("12:60:00", sixty) for a minute value of 60.
QString timeText(const QString& value, const QString& rest) {
    return QStringLiteral("Der eingegebene Wert \"") + value + QStringLiteral("\" stellt keine ") +
           rest;
}

// Ending for a time with a non-digit in one of its two-digit parts, as in "12:5 :00".
const QString twoDigits = QStringLiteral(
    "gültige Zeit dar!\rStunden, Minuten und Sekunden müssen zweistellig eingegeben werden.");
// Ending for hours above 23 in a clock-time class or an individual-start class. Its text points to
// the stopwatch type, which accepts up to 99 hours, as the "25 hours on the stopwatch" row
// confirms.
const QString clockHours = QStringLiteral(
    "gültige Uhrzeit dar!\rFür die Ergebnisart \"Uhrzeit/Funkuhr\" darf die Stundenzahl max. 23 "
    "sein.\rFür mehrtägige Wettfahrten bitte eine Stoppuhr verwenden.\rDie gestoppte Zeit kann bis "
    "zu 99 Stunden betragen.");
// Ending for minutes or seconds above 59.
const QString sixty = QStringLiteral(
    "gültige Zeit dar!\rMinuten bzw. Sekunden dürfen den Wert 59 nicht überschreiten.");

// Trims every entry so that rank comparisons do not depend on padding in the grid's column text.
// Empty entries stay empty, and the order and count are kept.
QStringList ranks(const QStringList& values) {
    QStringList trimmed;
    for (const QString& v : values)
        trimmed << v.trimmed();
    return trimmed;
}

// Reads one named field of a stored row as trimmed text, looking up the field index through the
// table layout on every call. A null value reads as an empty string.
QString fieldText(store::Table& table, store::RowId id, const char* name) {
    return table.row(id).at(table.layout().fieldIndex(name)).toString().trimmed();
}

// Group racing in the Opti (1) and 470er (4) groups: the first boat now in
// group "now" sailed race 1 in group "sailed". Its entry and race-1 result.
std::pair<store::RowId, store::RowId> sailedInAnotherGroup(ResultsFixture& f, const char* now,
                                                           const char* sailed) {
    // Both group classes get GR_Wert before the boat is moved. The choice of race 1 then reports
    // the other grouping, and the cases answer that question with a queued Yes.
    f.setClass(1, "GR_Wert", true);
    f.setClass(4, "GR_Wert", true);
    store::Table& segler = *f.group.table(store::TableId::Segler);
    store::Table& ergeb = *f.group.table(store::TableId::Ergeb);
    // Starts at -1, and the boat < 0 guard keeps only the first Segler row whose PKl matches, so
    // later boats of the same group are left alone.
    store::RowId boat = -1;
    for (const store::RowId id : segler.rowIds())
        if (boat < 0 && fieldText(segler, id, "PKl") == QLatin1String(now))
            boat = id;
    // The race-1 result is found by the composite key of sail number and race. Only its PKlGr is
    // rewritten, so the entry stays in its current group while the result claims the other one.
    const store::RowId result = ergeb.findByKey({fieldText(segler, boat, "SSNr"), 1});
    store::Row row = ergeb.row(result);
    row[ergeb.layout().fieldIndex("PKlGr")] = QString::fromLatin1(sailed);
    // row is a local copy of the stored row, so the edit reaches the table only through updateRow.
    ergeb.updateRow(result, row);
    return {boat, result};
}

} // namespace

// Each private slot is run by QtTest as one case. A slot ending in _data supplies the rows of the
// slot with the same name minus the suffix, and QFETCH reads each row's columns by name.
class TestResultsPresenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a class and race input with the single error expected. Class 9 has no entry
    // in the fixture, and class 4 is made secondary in refusedChoices itself.
    void refusedChoices_data() {
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("message");
        QTest::newRow("race 16") << "1"
                                 << "16" << invalidRace;
        QTest::newRow("race 0") << "1"
                                << "0" << invalidRace;
        QTest::newRow("race A") << "1"
                                << "A" << invalidRace;
        QTest::newRow("class 16") << "16"
                                  << "1"
                                  << "Eine ungültige Klassen-Nr. wurde eingegeben! \rGültige "
                                     "Klassennummern sind 1 bis 15! ";
        QTest::newRow("missing class") << "9"
                                       << "1"
                                       << "Die Klassen-Nr. 9 existiert nicht!";
        QTest::newRow("secondary class")
            << "4"
            << "1"
            << "Die ausgewählte Klasse ist eine Sekundär-Klasse (S) !\rErgebnisse können aber nur "
               "für Primär-Klassen (P) eingegeben werden.";
    }
    void refusedChoices() {
        QFETCH(QString, classNumber);
        QFETCH(QString, race);
        QFETCH(QString, message);
        ResultsFixture f;
        // Marking class 4 as secondary (Kl_Art "S") triggers only the "secondary class" row. The
        // other rows are refused before the class type matters.
        f.setClass(4, "Kl_Art", "S");
        // A refused choice returns false and must leave the presenter unbuilt, with the grid
        // disabled and no rows loaded. Exactly one message with the Error icon is expected.
        QVERIFY(!f.choose(classNumber, race));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages[0].icon, Icon::Error);
        QVERIFY(!f.results.isBuilt());
        QVERIFY(!f.results.gridEnabled());
        QCOMPARE(f.seg().rowCount(), 0);
    }

    void classAndRaceOpenTheRace() {
        ResultsFixture f;
        // Blanks around both numbers are accepted, and the class and race are shown right-aligned
        // in three characters ("  1").
        QVERIFY(f.choose(" 1", "1 "));
        QCOMPARE(f.results.classText(), QStringLiteral("  1"));
        QCOMPARE(f.results.className(), QStringLiteral("Opti A"));
        QCOMPARE(f.results.raceText(), QStringLiteral("  1"));
        QCOMPARE(f.seg().rowCount(), 25);
        QVERIFY(f.results.gridEnabled());
        QVERIFY(f.results.codeButtonsEnabled());
        // Delete-last stays off while ranks are typed directly. finishingOrderAndDeleteLast shows
        // it switched on in finishing-order mode.
        QVERIFY(!f.results.deleteLastEnabled());
        // Ranked class: the rank column and field, no times.
        QVERIFY(f.results.columns().rank);
        QVERIFY(!f.results.columns().times);
        QVERIFY(f.results.panel().rankEnabled);
        QVERIFY(!f.results.panel().stopEnabled);
        // Sorted by sail number, every stored result loaded.
        QStringList keys = f.column("SSNr");
        QStringList sorted = keys;
        sorted.sort();
        QCOMPARE(keys, sorted);
        // The fixture's race 1 of class 1 holds exactly one DNF and one boat without a rank, so
        // all 25 stored results reached the grid.
        QCOMPARE(f.column("DNF").count("DNF"), 1);
        QCOMPARE(f.column("GesegRg").count(QString()), 1);
    }

    void severalClassesTimeBasedFirst() {
        ResultsFixture f;
        // Class 4 is made secondary so the selection callback can check that its box is offered
        // disabled.
        f.setClass(4, "Kl_Art", "S");
        bool secondaryOffered = true;
        // The dialog callback ticks boxes 1 and 2 and records whether the fourth box was enabled.
        // Returning true accepts the selection, and "m" as class input is what opens the dialog.
        f.results.setClassSelectionDialog([&](entry::ClassSelection& selection) {
            secondaryOffered = selection.boxes()[3].enabled;
            selection.setChecked(1, true);
            selection.setChecked(2, true);
            return true;
        });
        QVERIFY(f.choose("m", "1"));
        QVERIFY(!secondaryOffered);
        QCOMPARE(f.results.className(), QStringLiteral("1, 2"));
        // 33 rows are 25 boats of class 1 plus 8 of class 2. Class 2's rows come first, and
        // because one chosen class is time-based, both the rank and the time columns are shown.
        QCOMPARE(f.seg().rowCount(), 33);
        const QStringList classes = f.column("PKl");
        QCOMPARE(classes.mid(0, 8), QStringList(8, "2"));
        QCOMPARE(classes.mid(8), QStringList(25, "1"));
        QVERIFY(f.results.columns().rank);
        QVERIFY(f.results.columns().times);
    }

    void typingIntoClassFieldEmptiesView() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "1"));
        // Typing alone empties the grid and clears the class name. The race stays at 1, so leaving
        // the field reloads with class 2's 8 boats.
        f.results.typeClass("2");
        QCOMPARE(f.seg().rowCount(), 0);
        QVERIFY(!f.results.gridEnabled());
        QCOMPARE(f.results.className(), QString());
        // Leaving the field chooses the class and runs the race again.
        QVERIFY(f.results.leaveClass());
        QCOMPARE(f.seg().rowCount(), 8);
    }

    void controlGroupsFollowTheChoices() {
        ResultsFixture f;
        // controlGroupChanged carries a group number and its new state. The spy records each
        // emission as a two-element list, which is compared against the expected trace at the end.
        QSignalSpy switched(&f.results, &ResultsPresenter::controlGroupChanged);
        // Reads the enabled state of control groups 9, 10 and 11 in that order.
        auto groups = [&f] {
            QList<bool> on;
            for (const int group : {9, 10, 11})
                on << f.results.isControlGroupEnabled(group);
            return on;
        };
        QCOMPARE(groups(), (QList<bool>{false, false, false}));
        f.results.typeClass("1");
        QVERIFY(f.results.leaveClass());
        QCOMPARE(groups(), (QList<bool>{true, false, false}));
        // A non-numeric race is refused on leaving, and the groups stay as they were.
        f.results.typeRace("A");
        QVERIFY(!f.results.leaveRace());
        QCOMPARE(groups(), (QList<bool>{true, false, false}));
        f.results.typeRace("1");
        QVERIFY(f.results.leaveRace());
        QCOMPARE(groups(), (QList<bool>{true, true, true}));
        // The code list moves left by the hidden time columns.
        QCOMPARE(f.results.hiddenTimeColumns(), (QStringList{"StartZt", "GestopZt", "GesegZt"}));
        f.results.typeClass("2");
        QCOMPARE(groups(), (QList<bool>{false, false, true}));
        QVERIFY(f.results.leaveClass());
        QCOMPARE(groups(), (QList<bool>{true, true, true}));
        QCOMPARE(f.results.hiddenTimeColumns(), QStringList{"StartZt"});
        // Trace of emissions: class 1 enables 9, race 1 enables 10 and 11, typing class 2 disables
        // 9 and 10, and leaving re-enables them. Group 11 never appears again, so the presenter
        // emits only on real changes.
        QList<QList<QVariant>> expected = {{9, true},   {10, true}, {11, true}, {9, false},
                                           {10, false}, {9, true},  {10, true}};
        QCOMPARE(QList<QList<QVariant>>(switched), expected);
    }

    void fixedFinalRaceNotOpened() {
        ResultsFixture f;
        // ReserveB together with the Gewert_Wf marks makes race 3 fixed for this class. Race 2
        // still opens afterwards, so the refusal depends on the race and not on the class alone.
        f.setClass(1, "ReserveB", true);
        f.setClass(1, "Gewert_Wf", "112111000000000");
        QVERIFY(!f.choose("1", "3"));
        QCOMPARE(f.ui.messages.size(), 1);
        // The refusal is an Information message, not an Error, and no rows are loaded.
        QCOMPARE(f.ui.messages[0].icon, Icon::Information);
        QVERIFY(f.ui.lastText().startsWith(
            "Die Wettfahrt  3  gehört zu einer MO-F Wertungsklasse und ist fixiert!"));
        QCOMPARE(f.seg().rowCount(), 0);
        QVERIFY(f.choose("1", "2"));
    }

    void raceOfAnEarlierDivisionIsScoredAgain() {
        ResultsFixture f;
        f.setClass(1, "Gewert_Wf", "211111000000000");
        // A boat now in the 470er group sailed race 1 in the Opti group.
        const auto [boat, result] = sailedInAnotherGroup(f, "4", "1");
        store::Table& segler = *f.group.table(store::TableId::Segler);
        store::Table& ergeb = *f.group.table(store::TableId::Ergeb);
        // A local alias for the helper, which keeps the many field reads below short.
        const auto field = fieldText;
        const QString key = field(segler, boat, "SSNr");

        // The queued Yes answers the question about the other grouping. choose then succeeds with
        // group rescoring pending.
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(f.choose("1", "1"));
        QVERIFY(f.results.isGroupRescoringPending());
        // 26 rows: the 25 Optis plus the moved boat. Its entry temporarily gets PKl 1, and SavePKl
        // keeps its current group 4 for restoring later.
        QCOMPARE(f.seg().rowCount(), 26);
        QCOMPARE(field(segler, boat, "PKl"), QStringLiteral("1"));
        QCOMPARE(field(segler, boat, "SavePKl"), QStringLiteral("4"));
        QVERIFY(f.type(f.seg().indexOf({"SSNr"}, {key}, true), "EdEDNF", "DNF"));
        // Leaving runs the automatic scoring of race 1 in the original grouping. It then restores
        // PKl from SavePKl, clears SavePKl and the class field, and leaves the presenter unbuilt.
        f.results.leave();

        // Three messages are expected in order: the question on choosing, the confirmation that
        // the grouping was switched back, and the notice after rescoring.
        QCOMPARE(
            f.ui.texts(),
            (QStringList{
                "Die Wettfahrt  1  wurde in einer anderen Gruppeneinteilung gesegelt!\r"
                "Möchten Sie trotzdem die Ergebnisse dieser Wettfahrt ändern? \r\r"
                "Beim Verlassen der Funktion \"Ergebnisse\" erfolgt dann eine automatische "
                "Wertung,\rdie die Ergebnisse neu berechnet!",
                "Die Gruppeneinteilung entspricht jetzt wieder der, in der die Wettfahrt  1  "
                "gesegelt wurde.\r\rSie können nun die Ergebnisse dieser Wettfahrt ändern!",
                "Die Wettfahrt  1  wurde in der ursprünglichen Gruppeneinteilung erneut "
                "gewertet!\rDanach wurde die aktuelle Gruppeneinteilung wieder hergestellt!"
                "\r\rBitte werten Sie jetzt die Gruppen und die Gesamtwertung erneut: Ihre "
                "gespeicherten Ergebnisse enthalten die geänderte Wettfahrt noch nicht."}));
        QVERIFY(!f.results.isGroupRescoringPending());
        QCOMPARE(f.results.classText(), QString());
        QVERIFY(!f.results.isBuilt());
        QCOMPARE(field(segler, boat, "PKl"), QStringLiteral("4"));
        QCOMPARE(field(segler, boat, "SavePKl"), QString());
        // Scored in the Opti group of 26 boats; the class keeps its marks.
        QCOMPARE(field(ergeb, result, "WfPkt"), QStringLiteral("27,0"));
        store::Table& klassen = *f.group.table(store::TableId::Klassen);
        QCOMPARE(field(klassen, klassen.findByKey({1}), "Gewert_Wf"),
                 QStringLiteral("211111000000000"));
    }

    // A boat of the Opti group sailed race 1 in the 470er group; its DNF
    // there scores as in the largest group, as every group's non-finishers do.
    void nonFinisherOfASmallGroupScoresByTheLargest() {
        ResultsFixture f;
        // Class 4 gets its own points system and race marks, so the rescoring on leaving scores
        // race 1 for the 470er group.
        f.setClass(4, "Pkt_System", "LPS");
        f.setClass(4, "Gewert_Wf", "211111000000000");
        const auto [boat, result] = sailedInAnotherGroup(f, "1", "4");
        const QString key = fieldText(*f.group.table(store::TableId::Segler), boat, "SSNr");

        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(f.choose("4", "1"));
        // 11 rows: the 470er boats plus the Opti moved back for race 1.
        QCOMPARE(f.seg().rowCount(), 11);
        QVERIFY(f.type(f.seg().indexOf({"SSNr"}, {key}, true), "EdEDNF", "DNF"));
        f.results.leave();
        QVERIFY(!f.results.isGroupRescoringPending());
        // 24 Optis against 11 470er: 25 points, not 12.
        QCOMPARE(fieldText(*f.group.table(store::TableId::Ergeb), result, "WfPkt"),
                 QStringLiteral("25,0"));
    }

    void dncOnlyForBoatsWithoutResult() {
        ResultsFixture f;
        // Race 7 starts without results in the fixture, so every row is free apart from what is
        // typed here.
        QVERIFY(f.choose("1", "7"));
        f.type(0, "EdERang", "1");
        f.type(1, "EdEDNF", "DNS");
        // DNC goes only to rows with neither a rank nor a code. Row 0 keeps rank 1, row 1 keeps
        // DNS, rows 2 to 24 get DNC, and no question is asked.
        f.results.assignToUnfinished("DNC");
        QCOMPARE(f.stored(0, "GesegRang"), QStringLiteral("1"));
        QCOMPARE(f.stored(0, "DNF"), QString());
        QCOMPARE(f.stored(1, "DNF"), QStringLiteral("DNS"));
        for (int i = 2; i < 25; ++i)
            QCOMPARE(f.stored(i, "DNF"), QStringLiteral("DNC"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // What the lower panel offers follows the race and the mode: the record
    // and its code with a boat in front, the search in finishing order even
    // before the first finisher; the focus waits where the next value goes.
    void lowerPanelFollowsTheRaceAndTheMode() {
        ResultsFixture f;
        QSignalSpy focus(&f.results, &ResultsPresenter::focusRequested);
        f.results.enter();
        // Before any choice, enter puts the focus on the class number field.
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdEKlNr"));
        QVERIFY(!f.results.recordShown());
        QVERIFY(!f.results.searchEnabled());
        QVERIFY(f.choose("1", "7"));
        QVERIFY(f.results.recordShown());
        QVERIFY(f.results.searchEnabled());
        QVERIFY(f.results.rankShown());
        QVERIFY(!f.results.finishListShown());
        // Finishing-order mode shows only boats with a rank. Race 7 has none yet, so the grid is
        // empty while the search stays enabled and the focus goes to the sail-number field.
        f.results.setMode(Mode::FinishingOrder);
        QCOMPARE(f.seg().rowCount(), 0);
        QVERIFY(!f.results.recordShown());
        QVERIFY(f.results.searchEnabled());
        QVERIFY(f.results.finishListShown());
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdESNr"));
        focus.clear();
        // Enter in finishing-order mode keeps the focus on the sail-number field for the next
        // finisher.
        f.results.enter();
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdESNr"));
        // A class typed by time has no rank field.
        ResultsFixture times;
        // Erg_Art "Z" makes class 1 time-based in the second fixture, which hides the rank field
        // and raises no message.
        times.setClass(1, "Erg_Art", "Z");
        QVERIFY(times.choose("1", "7"));
        QVERIFY(!times.results.rankShown());
        QVERIFY(times.ui.messages.isEmpty());
    }

    void finishingOrderAndDeleteLast() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        f.type(0, "EdERang", "1");
        f.type(1, "EdERang", "2");
        f.results.setMode(Mode::FinishingOrder);
        // After ranks 1 and 2, the grid shows those 2 finishers and the finish list holds the
        // other 23 of 25. Both the counter and the grid report 2.
        QCOMPARE(f.seg().rowCount(), 2);
        QCOMPARE(f.results.finishList().rowCount(), 23);
        QCOMPARE(f.results.finishCounter(1), 2);
        QVERIFY(f.results.deleteLastEnabled());
        QVERIFY(!f.results.codeButtonsEnabled());
        // The sail number is read before recording, because recording row 5 removes it from the
        // finish list and shifts the later rows up. The next recordFinisher(0) therefore takes a
        // different boat.
        const QString third = f.results.finishList().valueAt(5, "SSNr").toString();
        QVERIFY(f.results.recordFinisher(5));
        QVERIFY(f.results.recordFinisher(0));
        // Each recorded finisher gets the next rank, 3 and then 4, and the boat from list row 5 is
        // the third.
        QCOMPARE(ranks(f.column("GesegRg")), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(f.column("SSNr")[2], third);
        QCOMPARE(f.stored(3, "GesegRang"), QStringLiteral("4"));
        const QString last = f.column("SSNr")[3];
        // Deleting the last finisher puts it back in the finish list (23 - 2 + 1 = 22) and frees
        // rank 4, so the counter drops to 3.
        QVERIFY(f.results.deleteLast());
        QCOMPARE(f.seg().rowCount(), 3);
        QCOMPARE(f.results.finishList().rowCount(), 22);
        QVERIFY(f.results.finishList().indexOf({"SSNr"}, {last}, true) >= 0);
        QCOMPARE(f.results.finishCounter(1), 3);
        // The next finisher takes the freed place.
        QVERIFY(f.results.recordFinisher(0));
        QCOMPARE(ranks(f.column("GesegRg")).last(), QStringLiteral("4"));
    }

    void deleteAll_data() {
        QTest::addColumn<bool>("yes");
        // Yes and No rows check both answers to the Warning question.
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteAll() {
        QFETCH(bool, yes);
        ResultsFixture f;
        QVERIFY(f.choose("1", "2"));
        const QStringList before = f.column("GesegRg");
        f.ui.answers.enqueue(yes ? Answer::Yes : Answer::No);
        QCOMPARE(f.results.deleteAll(), yes);
        QCOMPARE(f.ui.messages[0].icon, Icon::Warning);
        // The grid keeps all 25 rows either way; only their values change.
        QCOMPARE(f.seg().rowCount(), 25);
        store::Table& klassen = *f.group.table(store::TableId::Klassen);
        const QString marks = klassen.row(klassen.findByKey({1}))
                                  .at(klassen.layout().fieldIndex("Gewert_Wf"))
                                  .toString();
        // Yes clears ranks and codes, stores "-" as the rank, and changes race 2's character in
        // Gewert_Wf from 1 to 0. No keeps both the grid and the marks.
        if (yes) {
            QCOMPARE(f.column("GesegRg"), QStringList(25, QString()));
            QCOMPARE(f.column("DNF"), QStringList(25, QString()));
            QCOMPARE(f.stored(0, "GesegRang"), QStringLiteral("-"));
            QCOMPARE(marks, QStringLiteral("101111000000000"));
        } else {
            QCOMPARE(f.column("GesegRg"), before);
            QCOMPARE(marks, QStringLiteral("111111000000000"));
        }
    }

    void deleteAllResetsAnUnscoredGrouping_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<bool>("scoredAfter");
        // Only race 1 is marked in the first row; the second row also marks race 4. The GrupWfn
        // flag is expected cleared only in the first case.
        QTest::newRow("last scored race") << "100000000000000" << false;
        QTest::newRow("another race scored") << "100200000000000" << true;
    }
    void deleteAllResetsAnUnscoredGrouping() {
        QFETCH(QString, marks);
        QFETCH(bool, scoredAfter);
        ResultsFixture f;
        f.setClass(1, "GR_Wert", true);
        f.setClass(1, "Gewert_Wf", marks);
        // GrupWfn is set true on the first Regatta row before the race is chosen, so the effect of
        // deleteAll on it can be seen.
        store::Table& regatta = *f.group.table(store::TableId::Regatta);
        const int scored = regatta.layout().fieldIndex("GrupWfn");
        const store::RowId id = regatta.rowIds().front();
        store::Row row = regatta.row(id);
        row[scored] = true;
        regatta.updateRow(id, row);
        QVERIFY(f.choose("1", "1"));
        f.ui.answers.enqueue(Answer::Yes);
        QVERIFY(f.results.deleteAll());
        QCOMPARE(regatta.row(id).at(scored).toBool(), scoredAfter);
    }

    void sailNumberHeaderTurnsOnSecondClick() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "1"));
        QStringList ascending = f.column("SSNr");
        // The view opens sorted by ascending sail number, so the first click leaves the order as
        // it is and the second reverses it.
        f.results.headerClicked("SNr");
        QCOMPARE(f.column("SSNr"), ascending);
        f.results.headerClicked("SNr");
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(f.column("SSNr"), descending);
        // A rank header orders by place: ranked boats, then the code.
        f.results.headerClicked("GesegRg");
        const QStringList byRank = ranks(f.column("GesegRg"));
        QCOMPARE(byRank.mid(0, 3), (QStringList{"1", "2", "3"}));
        QCOMPARE(f.column("DNF").last(), QStringLiteral("DNF"));
    }

    // --- the checks of a typed value ---

    // NSC and UFD are codes of the classes scored by an edition of the
    // racing rules only.
    void editionCodes_data() {
        // An empty rules value leaves the Klassen table without the racing-rules column, which
        // means the program's own rules. The other row adds the column and sets an edition.
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("program's rules") << QString() << false;
        QTest::newRow("2025") << "2025;20;0" << true;
    }
    void editionCodes() {
        QFETCH(QString, rules);
        QFETCH(bool, accepted);
        ResultsFixture f;
        if (!rules.isEmpty()) {
            store::Table& klassen = *f.group.table(store::TableId::Klassen);
            // The column must exist before setClass can write the rules value into it.
            klassen.addField({store::racingRulesColumn, store::FieldType::Text, 0, {}});
            f.setClass(1, store::racingRulesColumn, rules);
        }
        QVERIFY(f.choose("1", "1"));
        // The pick list offers them beside DNF and BFD, and a wrong code's
        // message names them, where the class knows them.
        const QStringList list = f.results.codeList();
        // With the edition known, the pick list grows from 15 to 17 entries, with NSC placed right
        // after DNF and UFD right after BFD.
        QCOMPARE(list.size(), accepted ? 17 : 15);
        if (accepted) {
            QVERIFY(list[list.indexOf(QRegularExpression("^DNF\t.*")) + 1].startsWith("NSC\t"));
            QVERIFY(list[list.indexOf(QRegularExpression("^BFD\t.*")) + 1].startsWith("UFD\t"));
        }
        f.ui.clear();
        QVERIFY(!f.type(0, "EdEDNF", "XYZ"));
        // The refusal for an unknown code lists the valid codes in alphabetical order, so the two
        // codes appear between their neighbours only when the edition accepts them.
        QCOMPARE(f.ui.texts().value(0).contains("DSQ, NSC, OCS"), accepted);
        QCOMPARE(f.ui.texts().value(0).contains("SRS, UFD, ZFP"), accepted);
        // Case does not matter: "ufd" is accepted and stored upper-cased where the edition knows
        // it, and refused with a message otherwise.
        for (const char* code : {"NSC", "ufd"}) {
            f.ui.clear();
            QCOMPARE(f.type(0, "EdEDNF", code), accepted);
            QCOMPARE(f.ui.texts().isEmpty(), accepted);
            if (accepted)
                QCOMPARE(f.stored(0, "DNF"), QString::fromLatin1(code).toUpper());
        }
    }

    // Columns: the class (where "S" means class 3 switched to individual start), the control typed
    // into, a code typed first, the refused value, the single message expected, the grid field
    // checked afterwards, and its expected text.
    void refusedValues_data() {
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("code"); // typed first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept"); // the field's value afterwards, "=" as before
        QTest::newRow("unknown code")
            << "1"
            << "EdEDNF" << QString() << "XYZ"
            << "Der eingegebener Wert \"XYZ\" ist ungültig! \r\rGültige Werte sind:\rBFD, DGM, "
               "DPL, DNA, DNC, DNE, DNF, DNS, DSQ, OCS, RAF, RDG, SCP, SRS, ZFP oder Leereingabe."
               "\r\rMit Doppelklick auf das Feld \"DNF..\" erhalten Sie eine Auswahlliste."
            << "DNF" << QString();
        // Points are refused when the code next to them is DSQ. The refused "5" stays in the
        // field, as does the too-large "1000" in the next row.
        QTest::newRow("points without redress")
            << "1"
            << "EdEWiedGut"
            << "DSQ"
            << "5"
            << "Hier können nur Werte eingegeben werden, wenn das linke Nachbar-Feld\r"
               "              \"RDG\" (Wiedergutmachung) oder\r"
               "              \"SCP\" (Wertungsstrafe) oder\r"
               "              \"DPL\" (Discretionary Penalty) enthält."
            << "WiedGutPk"
            << "5";
        QTest::newRow("points too large")
            << "1"
            << "EdEWiedGut"
            << "RDG"
            << "1000"
            << "Der eingegebene Wert  \"1000\"  ist zu groß! \rBitte nur Werte bis max.  999,9  "
               "eingeben! "
            << "WiedGutPk"
            << "1000";
        // Ranks with letters, rank 0 and ranks of four digits are refused and restore the field's
        // previous text ("=").
        QTest::newRow("rank with letter")
            << "1"
            << "EdERang" << QString() << "1a"
            << "\"1a\"  ist kein gültiger Rang!\rBitte den gesegelten Rang in Ziffern eingeben!"
            << "GesegRg"
            << "=";
        QTest::newRow("rank 0") << "1"
                                << "EdERang" << QString() << "0"
                                << "\"0\"  ist kein gültiger Rang!\rBitte den gesegelten Rang in "
                                   "Ziffern eingeben!"
                                << "GesegRg"
                                << "=";
        QTest::newRow("rank of four digits")
            << "1"
            << "EdERang" << QString() << "1000"
            << "\"1000\"  ist kein gültiger Rang!\rBitte den gesegelten Rang in Ziffern eingeben!"
            << "GesegRg"
            << "=";
        QTest::newRow("code of four letters")
            << "1"
            << "EdEDNF" << QString() << "DNFX"
            << "Der eingegebener Wert \"DNFX\" ist ungültig! \r\rGültige Werte sind:\rBFD, DGM, "
               "DPL, DNA, DNC, DNE, DNF, DNS, DSQ, OCS, RAF, RDG, SCP, SRS, ZFP oder Leereingabe."
               "\r\rMit Doppelklick auf das Feld \"DNF..\" erhalten Sie eine Auswahlliste."
            << "DNF" << QString();
        // A code without a finish blocks a rank; the rank field is then emptied.
        QTest::newRow("rank after DNF")
            << "1"
            << "EdERang"
            << "DNF"
            << "3"
            << "Für diese Wettfahrt wurde bereits  \"DNF\"  als Ergebnis eingegeben!\rEin Rang "
               "kann nicht eingegeben werden, da kein Zieldurchgang vorliegt!"
            << "GesegRg" << QString();
        QTest::newRow("time after DNS")
            << "3"
            << "EdEGestZt"
            << "DNS"
            << "01:00:00"
            << "Für diese Wettfahrt wurde bereits  \"DNS\"  als Ergebnis eingegeben!\rEine "
               "Gestoppte Zeit kann nicht eingegeben werden, da kein Zieldurchgang vorliegt!"
            << "GestopZt" << QString();
        // Class 2 measures clock times, so hours above 23 are refused. Class 3 with individual
        // start refuses them the same way.
        QTest::newRow("25 hours on the clock")
            << "2"
            << "EdEGestZt" << QString() << "25:10:00" << timeText("25:10:00", clockHours)
            << "GestopZt" << QString();
        QTest::newRow("25 hours individual start")
            << "S"
            << "EdEGestZt" << QString() << "25:10:00" << timeText("25:10:00", clockHours)
            << "GestopZt" << QString();
        QTest::newRow("60 minutes") << "3"
                                    << "EdEGestZt" << QString() << "12:60:00"
                                    << timeText("12:60:00", sixty) << "GestopZt" << QString();
        QTest::newRow("blank minute digit")
            << "3"
            << "EdEGestZt" << QString() << "12:5 :00" << timeText("12:5 :00", twoDigits)
            << "GestopZt" << QString();
        QTest::newRow("start hour 24")
            << "S"
            << "EdEIndStartZt" << QString() << "24:00:00"
            << timeText("24:00:00", "gültige Uhrzeit dar!\rFür die Startzeit darf die "
                                    "Stundenzahl max. 23 sein.")
            << "StartZt" << QString();
        QTest::newRow("start after OCS")
            << "S"
            << "EdEIndStartZt"
            << "OCS"
            << "10:00:00"
            << "Für diese Wettfahrt wurde bereits  \"OCS\"  als Ergebnis eingegeben!\rEine "
               "Startzeit kann nicht eingegeben werden, da dies Boot nicht gestartet ist!"
            << "StartZt" << QString();
    }
    void refusedValues() {
        QFETCH(QString, classNumber);
        QFETCH(QString, control);
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        ResultsFixture f;
        // Data rows cannot change the fixture, so the "S" marker is resolved here before choosing.
        if (classNumber == QLatin1String("S")) {
            f.setClass(3, "Erg_Art", "S");
            classNumber = "3";
        }
        QVERIFY(f.choose(classNumber, "1"));
        if (!code.isEmpty())
            QVERIFY(f.type(0, "EdEDNF", code));
        QSignalSpy focus(&f.results, &ResultsPresenter::focusRequested);
        // Stored values are captured after the optional code and before the refused input, so the
        // final checks see only the refused value's effect.
        const QString storedRank = f.stored(0, "GesegRang");
        const QString storedTime = f.stored(0, "GestopZeit");
        // "=" becomes the field's text just before the refused input.
        if (kept == QLatin1String("="))
            kept = f.results.fieldText(field);
        f.ui.clear();
        // The refusal returns false, shows exactly the expected message, and sends the focus back
        // to the control that was typed into.
        QVERIFY(!f.type(0, control, typed));
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(focus.last()[0].toString(), control);
        QCOMPARE(f.results.fieldText(field), kept);
        // Nothing of the refused value reached the stored result.
        QCOMPARE(f.stored(0, "GesegRang"), storedRank);
        QCOMPARE(f.stored(0, "GestopZeit"), storedTime);
    }

    void acceptedValues_data() {
        QTest::addColumn<QString>("classNumber");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedField");
        QTest::addColumn<QString>("stored");
        // "rdg" is accepted in lower case and enables the points field, and "5" is stored as "5,0"
        // with one decimal after the comma.
        QTest::newRow("redress points") << "1"
                                        << "rdg"
                                        << "EdEWiedGut"
                                        << "5"
                                        << "WiedgutPkt"
                                        << "5,0";
        QTest::newRow("penalty points") << "1"
                                        << "SCP"
                                        << "EdEWiedGut"
                                        << "2,5"
                                        << "WiedgutPkt"
                                        << "2,5";
        QTest::newRow("code in upper case") << "1" << QString() << "EdEDNF"
                                            << "dsq"
                                            << "DNF"
                                            << "DSQ";
        // Class 3 uses a stopwatch, so 25:10:00 is accepted and stored unchanged as the sailed
        // time.
        QTest::newRow("25 hours on the stopwatch") << "3" << QString() << "EdEGestZt"
                                                   << "25:10:00"
                                                   << "GesegZeit"
                                                   << "25:10:00";
        // Class 2's race-1 start is 11:00:00, so the clock time 11:45:30 gives a sailed time of
        // 00:45:30.
        QTest::newRow("clock time minus start") << "2" << QString() << "EdEGestZt"
                                                << "11:45:30"
                                                << "GesegZeit"
                                                << "00:45:30";
    }
    void acceptedValues() {
        QFETCH(QString, classNumber);
        QFETCH(QString, code);
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, storedField);
        QFETCH(QString, stored);
        ResultsFixture f;
        QVERIFY(f.choose(classNumber, "1"));
        if (!code.isEmpty()) {
            QVERIFY(f.type(0, "EdEDNF", code));
            QVERIFY(f.results.panel().pointsEnabled);
        }
        QVERIFY(f.type(0, control, typed));
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.stored(0, storedField), stored);
    }

    void keystrokesReachTheRecordAtOnce_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("keystrokes");
        QTest::addColumn<QStringList>("record");
        // Each keystroke reaches the record at once. A trailing blank is dropped ("12 " gives
        // "12") but an inner one stays ("1 2"), codes are upper-cased letter by letter, and an
        // empty text clears the field.
        QTest::newRow("rank") << "GesegRg" << QStringList{"1", "12", "12 ", "1 2", ""}
                              << QStringList{"1", "12", "12", "1 2", ""};
        QTest::newRow("code") << "DNF" << QStringList{"d", "ds", "ds ", "dsq"}
                              << QStringList{"D", "DS", "DS", "DSQ"};
        QTest::newRow("points") << "WiedGutPk" << QStringList{"1", "1,", "1, ", "1,5", ""}
                                << QStringList{"1", "1,", "1,", "1,5", ""};
    }
    void keystrokesReachTheRecordAtOnce() {
        QFETCH(QString, field);
        QFETCH(QStringList, keystrokes);
        QFETCH(QStringList, record);
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        QStringList seen;
        for (const QString& text : keystrokes) {
            if (field == QLatin1String("GesegRg"))
                f.results.typeRank(text);
            else if (field == QLatin1String("DNF"))
                f.results.typeCode(text);
            else
                f.results.typePoints(text);
            seen << f.seg().text(field);
        }
        QCOMPARE(seen, record);
    }

    void codeSetsPointsFieldAndZfp() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        // SCP turns the points caption in both the panel and the grid into the penalty label and
        // enables the points field.
        f.type(0, "EdEDNF", "SCP");
        f.results.selectRow(0);
        QCOMPARE(f.results.panel().pointsLabel, QStringLiteral("Straf-Pkt"));
        QCOMPARE(f.results.columns().pointsCaption, QStringLiteral("Straf-Pkt"));
        QVERIFY(f.results.panel().pointsEnabled);
        // ZFP shows its own count control, disables points, and stores 1 in ReserveS. A count of 3
        // reaches the store only after post.
        f.type(1, "EdEDNF", "ZFP");
        f.results.selectRow(1);
        QVERIFY(f.results.panel().zfpShown);
        QVERIFY(!f.results.panel().pointsEnabled);
        QCOMPARE(f.stored(1, "ReserveS"), QStringLiteral("1"));
        f.results.setZfpCount(3);
        QVERIFY(f.results.post());
        QCOMPARE(f.stored(1, "ReserveS"), QStringLiteral("3"));
    }

    // --- rank rules ---

    void sameRankAsAnother_data() {
        // The first five rows hold ranks 1 to 5 and row 5 gets rank 3. A dead heat leaves 1 to 5
        // and adds 3; insertion turns 3, 4, 5 into 4, 5, 6; refusing both leaves row 5 without a
        // rank.
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("dead heat") << QList<Answer>{Answer::Yes} << QStringList{deadHeat}
                                   << QStringList{"1", "2", "3", "4", "5", "3"};
        QTest::newRow("inserted") << QList<Answer>{Answer::No, Answer::Yes}
                                  << QStringList{deadHeat, insertRank}
                                  << QStringList{"1", "2", "4", "5", "6", "3"};
        QTest::newRow("neither") << QList<Answer>{Answer::No, Answer::No}
                                 << QStringList{deadHeat, insertRank}
                                 << QStringList{"1", "2", "3", "4", "5", ""};
    }
    void sameRankAsAnother() {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, after);
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        f.rankFirst(5);
        // Answers are taken in order, one per question asked.
        f.ui.answers.append(answers);
        f.type(5, "EdERang", "3");
        QCOMPARE(f.ui.texts(), questions);
        QCOMPARE(ranks(f.column("GesegRg").mid(0, 6)), after);
        QStringList stored;
        for (int i = 0; i < 6; ++i)
            stored << f.stored(i, "GesegRang");
        // An empty rank in the grid is stored as "-", so the last expectation is rewritten before
        // the stored ranks are compared. The conditional is used only for its assignment.
        after.last().isEmpty() ? after.last() = "-" : after.last();
        QCOMPARE(stored, after);
    }

    void insertionStopsAtTheFirstGap() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        // Ranks 1 to 5 and 7 leave a gap at 6, with row 5 unranked.
        for (const int rank : {1, 2, 3, 4, 5, 7})
            f.type(rank - 1, "EdERang", QString::number(rank));
        f.ui.answers.append(QList<Answer>{Answer::No, Answer::Yes});
        // No to dead heat, Yes to insert: 3, 4 and 5 move to 4, 5 and 6, the shift stops at the
        // gap, and 7 stays.
        f.type(7, "EdERang", "3");
        QCOMPARE(ranks(f.column("GesegRg").mid(0, 8)),
                 (QStringList{"1", "2", "4", "5", "6", "", "7", "3"}));
    }

    void deletedRankClosesGap_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("after");
        // Deleting rank 4 of row 3: Yes renumbers the following 5 to 4, No keeps 5. Either way the
        // deleted rank is stored as "-".
        QTest::newRow("closed") << Answer::Yes << QStringList{"1", "2", "3", "", "4"};
        QTest::newRow("kept") << Answer::No << QStringList{"1", "2", "3", "", "5"};
    }
    void deletedRankClosesGap() {
        QFETCH(Answer, answer);
        QFETCH(QStringList, after);
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        f.rankFirst(5);
        f.ui.answers.append(QList<Answer>{answer});
        f.type(3, "EdERang", "");
        QCOMPARE(f.ui.texts(), QStringList{closeGap});
        QCOMPARE(ranks(f.column("GesegRg").mid(0, 5)), after);
        QCOMPARE(f.stored(4, "GesegRang"), after[4]);
        QCOMPARE(f.stored(3, "GesegRang"), QStringLiteral("-"));
    }

    void deletedDeadHeatAsksNothing() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        f.rankFirst(3);
        // Rank 3 typed again makes rows 2 and 3 a dead heat.
        f.type(3, "EdERang", "3"); // dead heat, answered Yes
        f.ui.clear();
        // Removing one of the two 3s leaves no gap, so the closeGap question is not asked.
        f.type(3, "EdERang", "");
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(ranks(f.column("GesegRg").mid(0, 4)), (QStringList{"1", "2", "3", ""}));
    }

    void rankAboveEntryCountAsksOnce_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("meant") << Answer::Yes << "12";
        QTest::newRow("typo") << Answer::No << "-";
    }
    void rankAboveEntryCountAsksOnce() {
        QFETCH(Answer, answer);
        QFETCH(QString, stored);
        ResultsFixture f;
        // With Anz_Segler set to 10, rank 12 exceeds the entry count and triggers exactly one
        // question.
        f.setClass(1, "Anz_Segler", 10);
        QVERIFY(f.choose("1", "7"));
        f.ui.answers.append(QList<Answer>{answer});
        f.type(0, "EdERang", "12");
        QCOMPARE(f.ui.texts(), QStringList{tooHigh});
        QCOMPARE(f.stored(0, "GesegRang"), stored);
    }

    void dnfClosesGapWithoutQuestion() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "7"));
        f.rankFirst(6);
        // A DNF on the rank-2 row renumbers ranks 3 to 6 as 2 to 5 without asking. Its stored rank
        // becomes empty rather than "-".
        f.type(1, "EdEDNF", "DNF");
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(ranks(f.column("GesegRg").mid(0, 6)), (QStringList{"1", "", "2", "3", "4", "5"}));
        QCOMPARE(f.stored(5, "GesegRang"), QStringLiteral("5"));
        QCOMPARE(f.stored(1, "DNF"), QStringLiteral("DNF"));
        QCOMPARE(f.stored(1, "GesegRang"), QString());
    }

    void negativeTimeShownOncePerBatch() {
        ResultsFixture f;
        QVERIFY(f.choose("2", "1")); // start 11:00:00
        // Finish 10:59:00 against the 11:00:00 start is 1 minute negative, so 00:00:00 is stored
        // with one message.
        f.type(0, "EdEGestZt", "10:59:00");
        QCOMPARE(f.ui.texts(), QStringList{negativeTime});
        QCOMPARE(f.stored(0, "GesegZeit"), QStringLiteral("00:00:00"));
        // A later start makes every boat's time negative: one message.
        f.ui.clear();
        // StartZeit holds one eight-character time per race, so the same start repeated 15 times
        // gives every race 13:00:00. After startTimesChanged, all 8 boats get a negative time but
        // only one message.
        f.setClass(2, "StartZeit", QStringLiteral("13:00:00").repeated(15));
        f.results.startTimesChanged();
        QCOMPARE(f.ui.texts(), QStringList{negativeTime});
        QCOMPARE(f.column("StartZt"), QStringList(8, "13:00:00"));
        QCOMPARE(f.column("GesegZt"), QStringList(8, "00:00:00"));
        QCOMPARE(f.stored(7, "GesegZeit"), QStringLiteral("00:00:00"));
    }

    void sameClockTimeAsksForDeadHeat_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("stored");
        // Yes stores the same clock time for both boats. No keeps the cursor on row 1, empties the
        // time field and leaves the stored time as before.
        QTest::newRow("dead heat") << Answer::Yes << "12:00:00";
        QTest::newRow("refused") << Answer::No << "as before";
    }
    void sameClockTimeAsksForDeadHeat() {
        QFETCH(Answer, answer);
        QFETCH(QString, stored);
        ResultsFixture f;
        QVERIFY(f.choose("2", "1"));
        // "as before" is replaced by the stored time read before anything is typed.
        if (stored == QLatin1String("as before"))
            stored = f.stored(1, "GestopZeit");
        f.type(0, "EdEGestZt", "12:00:00");
        f.ui.answers.append(QList<Answer>{answer});
        f.type(1, "EdEGestZt", "12:00:00");
        QCOMPARE(f.ui.texts(),
                 QStringList{"Die eingegebene Zeit existiert in dieser Klasse schon! \rSoll dies "
                             "als Totes Rennen gewertet werden? "});
        if (answer == Answer::Yes) {
            QCOMPARE(f.stored(1, "GestopZeit"), QStringLiteral("12:00:00"));
        } else {
            QCOMPARE(f.seg().position(), 1);
            QCOMPARE(f.results.fieldText("GestopZt"), QString());
            QCOMPARE(f.stored(1, "GestopZeit"), stored);
        }
    }

    void clockTimeWithoutStartWarnsOnce() {
        ResultsFixture f;
        // An empty StartZeit leaves class 2 without start times.
        f.setClass(2, "StartZeit", QString());
        QVERIFY(f.choose("2", "1"));
        f.type(0, "EdEGestZt", "12:00:00");
        f.type(1, "EdEGestZt", "12:01:00");
        // The missing start is reported once across two typed times, and the clock time itself is
        // then stored as the sailed time.
        QCOMPARE(f.ui.texts(),
                 QStringList{"Für die Klasse 2 wurde als Ergebnisart \"Uhrzeit\" definiert!\r"
                             "Bitte geben Sie die Startzeit für diese Klasse und Wettfahrt ein.\r"
                             "(Menü \"Bearbeiten / Startzeit eingeben\")"});
        QCOMPARE(f.stored(1, "GesegZeit"), QStringLiteral("12:01:00"));
    }

    // --- a whole race, typed and scored ---

    void wholeRaceTypedThenScored() {
        ResultsFixture f;
        QVERIFY(f.choose("1", "1"));
        f.ui.answers.append(QList<Answer>{Answer::Yes});
        // Existing results of race 1 are deleted first, so every rank is typed fresh.
        QVERIFY(f.results.deleteAll());
        f.ui.clear();
        // Rank Enter, rank Enter...: the focus stays in the rank field and
        // the view moves on by itself.
        QSignalSpy focus(&f.results, &ResultsPresenter::focusRequested);
        f.results.selectRow(0);
        int rank = 0;
        for (int i = 0; i < 22; ++i) {
            // Row i gets rank i + 1, except row 4, which repeats rank 4. Rank 5 is therefore never
            // typed and the ranks run 1, 2, 3, 4, 4, 6 … 22.
            rank = i == 4 ? 4 : i + 1; // boats 4 and 5 cross together
            f.results.typeRank(QString::number(rank));
            // Enter accepts the rank, moves the grid one row down and keeps the focus in the rank
            // field. The dead-heat question at row 4 is answered by the single queued Yes.
            QVERIFY(f.results.enterPressed("EdERang"));
            QCOMPARE(f.seg().position(), i + 1);
            QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdERang"));
        }
        QCOMPARE(f.ui.texts(), QStringList{deadHeat});
        // Rows 22, 23 and 24 get DNF, DNC and RDG. RDG moves the focus to the points field for its
        // 5 points.
        f.results.typeCode("DNF");
        QVERIFY(f.results.enterPressed("EdEDNF"));
        f.results.typeCode("dnc");
        QVERIFY(f.results.enterPressed("EdEDNF"));
        f.results.typeCode("RDG");
        QVERIFY(f.results.enterPressed("EdEDNF"));
        QCOMPARE(focus.last()[0].toString(), QStringLiteral("EdEWiedGut"));
        f.results.typePoints("5");
        QVERIFY(f.results.enterPressed("EdEWiedGut"));
        QCOMPARE(f.ui.texts(), QStringList{deadHeat});

        // Scoring class 1 with only race 1 checked and no discards must write results.
        entry::ScoringPresenter scoring(f.group.views(), f.ui);
        scoring.setRuleContext(&f.rules.context());
        QVERIFY(scoring.selectClass("1"));
        scoring.setRaceChecked(1, true);
        scoring.setDiscards(0);
        QCOMPARE(scoring.start(), scoring::ScoreOutcome::Written);
        QStringList points;
        for (int i = 0; i < 25; ++i)
            points << f.stored(i, "WfPkt").trimmed();
        QStringList expected;
        // The tied rows 3 and 4 share (4 + 5) / 2 = 4,5 points. DNF and DNC score 26,0, which is
        // 25 boats plus one, and the redress points show as 5,0 with a w suffix.
        for (int i = 0; i < 22; ++i)
            expected << (i == 3 || i == 4 ? "4,5" : QString::number(i + 1) + ",0");
        expected << "26,0"
                 << "26,0"
                 << "5,0w";
        QCOMPARE(points, expected);
    }
};

// Runs the cases without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source.
QTEST_GUILESS_MAIN(TestResultsPresenter)
#include "tst_resultspresenter.moc"
