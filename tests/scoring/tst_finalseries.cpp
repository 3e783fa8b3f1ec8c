#include "regattafixture.h"
#include "scoring/classscoring.h"
#include "scriptedui.h"
#include "store/finalparams.h"
#include "store/numbers.h"

#include <QtTest>

using namespace scoring;
using store::TableId;

namespace {

// A final series in working files: classes with "MO-F", boats finishing in
// the order given, and the parameters stored with the regatta record.
struct Final {
    RegattaFixture tables;
    ScriptedUi ui;
    ClassScoring scoring{tables.views, ui};
    store::FinalParams params;

    Final() {
        params.planned = true;
        params.race = 1;
        params.boats = 10;
        params.fleetGroups = 1;
    }
    void addClass(int n, bool secondary = false) {
        tables.addClass(n, {{"ReserveB", true}, {"Kl_Art", secondary ? "S" : "P"}});
    }
    // Boats of primary class n, finishing in race `race` in the order of
    // `places` (0: no result; a text: that code).
    QStringList boats(int n, const QVariantList& places, int race = 1,
                      const QStringList& secondary = {}) {
        QStringList keys;
        for (int b = 0; b < places.size(); ++b) {
            keys << tables.addBoat(QString::number(n * 100 + b + 1), n, {}, secondary);
            const QVariant place = places[b];
            if (place.typeId() == QMetaType::QString)
                tables.addRace(keys.last(), race, {{"DNF", place}});
            else if (place.toInt() > 0)
                tables.addRace(keys.last(), race, {{"GesegRang", place}});
        }
        return keys;
    }
    void store() { QVERIFY(store::writeFinalParams(tables.views.regatta, params)); }
    ScoreOutcome score(int classNumber, const QString& marks, int discards = 0) {
        scoring.reloadSettings();
        scoring.load(classNumber);
        RunRequest request;
        request.marks = RaceMarks::fromText(marks);
        request.discards = discards;
        return scoring.run(request, false);
    }
    QString points(const QString& key, int race = 1) {
        return tables.text(TableId::Ergeb, {key, race}, "WfPkt").trimmed();
    }
    QString rank(const QString& key) { return tables.text(TableId::Segler, {key}, "GesamtRg"); }
    store::FinalParams stored() {
        return store::readFinalParams(tables.table(TableId::Regatta), 0);
    }
};

QVariantList places(int count) {
    QVariantList list;
    for (int p = 1; p <= count; ++p)
        list << p;
    return list;
}

// A worked fleet of 12: races 1 and 2 sailed as the qualification in
// class 1 and fixed in the final class 3 and the overall class 7, ten
// boats in the final (race 3, factor 2,0), the other two left in class
// 1. Boats 301 and 302 tie on 15 points: 302 has the one first place
// (A8.1 puts it ahead), 301 sailed the final better (3rd against 5th).
struct Worked {
    Final f;
    QStringList finalists;
    QStringList others;
    Worked(bool tiesByFinalRace, bool noFleetFinal) {
        f.params.race = 3;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, 0, 0};
        f.params.overallSecondaryClass = 7;
        f.params.qualificationClass = 1;
        f.params.tiesByFinalRace = tiesByFinalRace;
        f.params.noFleetFinal = noFleetFinal;
        if (noFleetFinal)
            f.params.fleetGroupClasses = {};
        for (int n : {1, 3, 4})
            f.addClass(n);
        f.addClass(7, true);
        // race 1, race 2, place in the final
        const QList<QList<int>> finals = {{2, 7, 3}, {1, 4, 5},   {3, 1, 1}, {4, 2, 2},
                                          {5, 3, 4}, {6, 5, 6},   {7, 6, 7}, {8, 8, 8},
                                          {9, 9, 9}, {10, 10, 10}};
        for (int b = 0; b < 10; ++b) {
            finalists << f.tables.addBoat(QString::number(301 + b), 3, {}, {"7"});
            fixedRaces(finalists.last(), finals[b][0], finals[b][1]);
            f.tables.addRace(finalists.last(), 3, {{"GesegRang", finals[b][2]}});
        }
        for (int b = 0; b < 2; ++b) {
            others << f.tables.addBoat(QString::number(111 + b), 1, {}, {"7"});
            fixedRaces(others.last(), 11 + b, 11 + b);
        }
        f.store();
    }
    void fixedRaces(const QString& key, int first, int second) {
        for (const auto& [race, place] : {std::pair{1, first}, {2, second}})
            f.tables.addRace(key, race,
                             {{"GesegRang", place},
                              {"BerechRang", place},
                              {"WfPkt", QStringLiteral("%1,0").arg(place)}});
    }
    ScoreOutcome score(int classNumber, const QString& marks) {
        f.scoring.reloadSettings(QString(), 1);
        f.scoring.load(classNumber);
        RunRequest request;
        request.marks = RaceMarks::fromText(marks);
        return f.scoring.run(request, false);
    }
    QString rank(const QString& key) { return f.rank(key).trimmed(); }
    QString total(const QString& key) {
        return f.tables.text(TableId::Segler, {key}, "GesamtPk").trimmed();
    }
};

} // namespace

class TestFinalSeries : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // Factor 1,5, a final of 12 boats and a fleet final.
    void finalAndFleetFinalPoints() {
        Final f;
        f.params.factor = 1.5;
        f.params.boats = 12;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, 0, 0};
        f.addClass(3);
        f.addClass(4);
        const QStringList final = f.boats(3, places(11) << QStringLiteral("DNF"));
        const QStringList fleet = f.boats(4, places(5));
        f.store();
        QCOMPARE(f.score(3, "1"), ScoreOutcome::Written);
        QCOMPARE(f.points(final[0]), QStringLiteral("1,5"));
        QCOMPARE(f.points(final[3]), QStringLiteral("6,0"));
        QCOMPARE(f.points(final[11]), QStringLiteral("19,5")); // (12 + 1) × 1,5
        QCOMPARE(f.score(4, "1"), ScoreOutcome::Written);
        QCOMPARE(f.points(fleet[0]), QStringLiteral("21,5"));
        QCOMPARE(f.points(fleet[2]), QStringLiteral("24,5"));
    }

    // Nobody typed a result of the fleet final: every boat gets its 20
    // points, no place, and a result record of the race.
    void fleetFinalNotHeld() {
        Final f;
        f.params.race = 2;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, 0, 0};
        f.params.fleetFinalNotHeld = true;
        f.addClass(3);
        f.addClass(4);
        const QStringList fleet = f.boats(4, places(4));
        f.store();
        QCOMPARE(f.score(4, "11"), ScoreOutcome::Written);
        QCOMPARE(f.ui.texts(), QStringList());
        for (const QString& key : fleet) {
            QVERIFY(f.tables.contains(TableId::Ergeb, {key, 2}));
            QCOMPARE(f.points(key, 2), QStringLiteral("20,0"));
            QCOMPARE(f.tables.text(TableId::Ergeb, {key, 2}, "BerechRang"), QStringLiteral("0"));
        }
    }

    // The fleet final was not sailed, but the final was: a final boat
    // whose result was forgotten does not win the final race, the run stops
    // with the message; the fleet boats still need no result.
    void fleetFinalNotHeldStillChecksTheFinal() {
        Final f;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, 0, 0};
        f.params.fleetFinalNotHeld = true;
        f.addClass(3);
        f.addClass(4);
        f.boats(3, {1, 0, 2});
        f.boats(4, {0, 0});
        f.store();
        QCOMPARE(f.score(3, "1"), ScoreOutcome::Aborted);
        QVERIFY2(f.ui.texts().join('\n').contains(QStringLiteral(" 302\r   Wettfahrt "
                                                                 "1\rErgebnis-Daten "
                                                                 "unvollständig eingegeben!")),
                 qPrintable(f.ui.texts().join('\n')));
        f.ui.clear();
        QCOMPARE(f.score(4, "1"), ScoreOutcome::Written);
        QCOMPARE(f.ui.texts(), QStringList());
    }

    void tiesAfterTheFinal_data() {
        QTest::addColumn<bool>("byFinalRace");
        QTest::addColumn<QString>("rank301");
        QTest::addColumn<QString>("rank302");
        QTest::newRow("racing rules (as before)") << false << "4"
                                                  << "3";
        QTest::newRow("the final race first") << true << "3"
                                              << "4";
    }
    void tiesAfterTheFinal() {
        QFETCH(bool, byFinalRace);
        QFETCH(QString, rank301);
        QFETCH(QString, rank302);
        Worked w(byFinalRace, false);
        QCOMPARE(w.score(3, "223"), ScoreOutcome::Written);
        QCOMPARE(w.total(w.finalists[0]), QStringLiteral("15,0"));
        QCOMPARE(w.total(w.finalists[1]), QStringLiteral("15,0"));
        QCOMPARE(w.rank(w.finalists[0]), rank301);
        QCOMPARE(w.rank(w.finalists[1]), rank302);
        QCOMPARE(w.rank(w.finalists[2]), QStringLiteral("1"));
        QCOMPARE(w.f.scoring.workingSet().scoreLegend.contains("Finalwettfahrt"), byFinalRace);
    }

    // No fleet final: the two boats outside keep their qualification
    // points (no 20 added) and rank 11 and 12, in the qualification class
    // and in the overall class, where 111 would otherwise be sixth on 22.
    void noFleetFinalRanksTheOthersAfterTheFinalists() {
        Worked w(true, true);
        QCOMPARE(w.score(3, "223"), ScoreOutcome::Written);
        // The qualification class holds its races fixed since the take-over.
        QCOMPARE(w.score(1, "22"), ScoreOutcome::Written);
        QCOMPARE(w.rank(w.others[0]), QStringLiteral("11"));
        QCOMPARE(w.rank(w.others[1]), QStringLiteral("12"));
        QCOMPARE(w.total(w.others[0]), QStringLiteral("22,0"));
        QCOMPARE(w.score(7, "222"), ScoreOutcome::Written);
        QCOMPARE(w.f.ui.texts(), QStringList());
        QCOMPARE(w.f.tables.text(TableId::Klassen, {7}, "Gewert_Wf"),
                 QStringLiteral("225000000000000"));
        QStringList ranks;
        for (const QString& key : w.finalists + w.others)
            ranks << w.rank(key);
        QCOMPARE(ranks, QString("3,4,1,2,5,6,7,8,9,10,11,12").split(','));
        QCOMPARE(w.total(w.others[0]), QStringLiteral("22,0"));
        QCOMPARE(w.total(w.others[1]), QStringLiteral("24,0"));
        QVERIFY(w.f.scoring.workingSet().scoreLegend.contains(
            QStringLiteral("Nicht im Finale: Punkte der Qualifikation")));
        // Without the rule the overall class ranks by points alone.
        w.f.params.noFleetFinal = false;
        w.f.store();
        QCOMPARE(w.score(7, "222"), ScoreOutcome::Aborted); // 111 has no final result
    }

    // A final race is never discarded: 1 + 1 + 2 + 10 × 2,0 with one
    // discard drops the 2,0 and keeps the final's 20.
    void finalRaceIsNeverDiscarded() {
        Final f;
        f.params.race = 4;
        f.params.finalClass = 1;
        f.addClass(1);
        const QStringList keys = f.boats(1, places(10));
        auto race = [&](int number, const QList<int>& ranks) {
            for (int b = 0; b < 10; ++b)
                f.tables.addRace(keys[b], number, {{"GesegRang", ranks[b]}});
        };
        race(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        race(3, {2, 1, 3, 4, 5, 6, 7, 8, 9, 10});
        race(4, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        f.store();
        QCOMPARE(f.score(1, "1111", 1), ScoreOutcome::Written);
        QCOMPARE(f.points(keys[0], 4), QStringLiteral("20,0"));
        QCOMPARE(f.tables.text(TableId::Segler, {keys[0]}, "GesamtPk").trimmed(),
                 QStringLiteral("22,0"));
        QVERIFY(f.points(keys[0], 3).startsWith(QLatin1Char('(')));
        QCOMPARE(f.tables.text(TableId::Klassen, {1}, "Gewert_Wf"),
                 QStringLiteral("111300000000000"));
    }

    // The final race takes the mark of the class's role, ticked or fixed;
    // scoring a race marked "3" is stored with the regatta.
    void finalRaceMarkByRole_data() {
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("finalScored");
        QTest::newRow("final class") << 3 << "11"
                                     << "130000000000000" << true;
        QTest::newRow("final class, final fixed") << 3 << "12"
                                                  << "130000000000000" << true;
        QTest::newRow("final class, final not ticked") << 3 << "1"
                                                       << "100000000000000" << false;
        QTest::newRow("fleet group class") << 4 << "11"
                                           << "140000000000000" << false;
        QTest::newRow("overall secondary class") << 7 << "12"
                                                 << "150000000000000" << false;
        QTest::newRow("qualification class") << 2 << "11"
                                             << "110000000000000" << false;
    }
    void finalRaceMarkByRole() {
        QFETCH(int, classNumber);
        QFETCH(QString, marks);
        QFETCH(QString, stored);
        QFETCH(bool, finalScored);
        Final f;
        f.params.race = 2;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, 0, 0};
        f.params.overallSecondaryClass = 7;
        f.params.qualificationClass = 2;
        for (int n : {2, 3, 4})
            f.addClass(n);
        f.addClass(7, true);
        for (int n : {2, 3, 4}) {
            const QStringList keys = f.boats(n, places(3), 1, {"7"});
            for (int b = 0; b < 3; ++b)
                f.tables.addRace(keys[b], 2, {{"GesegRang", b + 1}});
        }
        f.store();
        f.scoring.reloadSettings(QString(), 2);
        f.scoring.load(classNumber);
        RunRequest request;
        request.marks = RaceMarks::fromText(marks);
        QCOMPARE(f.scoring.run(request, false), ScoreOutcome::Written);
        QCOMPARE(f.tables.text(TableId::Klassen, {classNumber}, "Gewert_Wf"), stored);
        QCOMPARE(f.stored().scored, finalScored);
        // The rest of the parameters stays as it was.
        QCOMPARE(store::finalDigits(f.stored()), store::finalDigits(f.params));
        QVERIFY(f.stored().planned);
    }

    // Fleet-final classes rank behind the final boats: the one fleet group,
    // or the overall class of a fleet final in groups.
    void fleetRanksFollowTheFinal_data() {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("classNumber");
        QTest::addColumn<QString>("firstRank");
        QTest::newRow("one fleet group after a final of 10") << 1 << 4 << "11";
        QTest::newRow("a group of the fleet final in groups") << 2 << 4 << "1";
        QTest::newRow("fleet secondary class of two groups") << 2 << 6 << "11";
        QTest::newRow("overall secondary class by position") << 2 << 7 << "1";
        QTest::newRow("the final class") << 1 << 3 << "1";
    }
    void fleetRanksFollowTheFinal() {
        QFETCH(int, groups);
        QFETCH(int, classNumber);
        QFETCH(QString, firstRank);
        Final f;
        f.params.fleetGroups = groups;
        f.params.finalClass = 3;
        f.params.fleetGroupClasses = {4, groups > 1 ? 5 : 0, 0};
        f.params.fleetSecondaryClass = groups > 1 ? 6 : 0;
        f.params.overallSecondaryClass = 7;
        for (int n : {3, 4, 5})
            f.addClass(n);
        f.addClass(6, true);
        f.addClass(7, true);
        f.boats(3, places(3), 1, {"7"});
        f.boats(4, places(3), 1, {"7", "6"});
        f.boats(5, places(3), 1, {"7", "6"});
        f.store();
        QCOMPARE(f.score(classNumber, "1"), ScoreOutcome::Written);
        // The best rank any boat got (the others of the regatta keep none).
        const store::Table& segler = f.tables.table(TableId::Segler);
        const int field = segler.layout().fieldIndex("GesamtRg");
        int best = 0;
        for (const store::RowId id : segler.rowIds()) {
            const int rank = segler.row(id).at(field).toInt();
            if (rank > 0 && (best == 0 || rank < best))
                best = rank;
        }
        QCOMPARE(QString::number(best), firstRank);
    }
};

QTEST_GUILESS_MAIN(TestFinalSeries)
#include "tst_finalseries.moc"
