// Scoring by an edition of the racing rules, chosen per class: the penalty
// of rules 30.2 and 44.3(c), A5.3 and the codes NSC and UFD.

#include "racefixture.h"
#include "scoring/racepoints.h"
#include "scoring/resultcode.h"
#include "scoring/scoringchecks.h"
#include "scriptedui.h"
#include "store/numbers.h"
#include "store/racingrules.h"

#include <QtTest>

using namespace scoring;
using namespace fixture;

namespace {

// Entries finishing 1 to count, the one at place penalised with code.
QStringList finishersWith(int count, int place, const QString& code) {
    // For count 20, place 3 and code "ZFP" the list is "1", "2", "ZFP 3", "4" … "20": the code
    // comes before the place with one space between them, and penalty() looks for that space to
    // tell a penalised finisher from a bare code.
    QStringList list;
    for (int p = 1; p <= count; ++p)
        list << (p == place ? code + QLatin1Char(' ') + QString::number(p) : QString::number(p));
    return list;
}

// An empty edition parses an empty stored text, which yields the program's own rules. Any other
// edition is parsed from "edition;20;0", and then the percentage and the A5.3 flag are
// overwritten, so the stored 20 and 0 only fill the text.
store::RacingRules rulesOf(const QString& edition, int percent = 20, bool a53 = false) {
    store::RacingRules rules =
        store::parseRacingRules(edition.isEmpty() ? QString() : edition + QStringLiteral(";20;0"));
    rules.penaltyPercent = percent;
    rules.a53 = a53;
    return rules;
}

WorkingSet scored(const QStringList& results, const store::RacingRules& rules,
                  const QString& system = QStringLiteral("LPS")) {
    // The set gets one entry per result, so the number entered equals results.size(). The rules
    // are put on the scored class before scoreRaces, so race 1 is scored under them.
    WorkingSet set = makeSet(system, int(results.size()));
    set.scoredClass().rules = rules;
    setRace(set, 1, results);
    scoreRaces(set);
    return set;
}

float pointsOf(const WorkingSet& set, int entryNumber) {
    // Entries are named E1, E2, …, so entry n is the one given the n-th result; only race 1 is
    // ever set in these tests.
    return entry(set, QStringLiteral("E%1").arg(entryNumber)).race(1).racePoints;
}

} // namespace

class TestRacingRules : public QObject {
    Q_OBJECT
private slots:
    // Race points are printed with a comma, so expected texts such as "7,2z" depend on this
    // separator being set before any test runs.
    void initTestCase() { store::setDecimalSeparator(QLatin1Char(',')); }

    // The penalty of a boat that finished, under each edition.
    void penalty_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("penalised");
        QTest::addColumn<float>("points");
        QTest::addColumn<QString>("text");

        // With 20 entered a DNF scores 21, and 20 % of 21 is 4.2. Under 2025 the 3rd boat scores 3
        // + 4.2 = 7.2 with marker z, while the program's own rules round the 4.2 to 4 and give
        // 7.0.
        QTest::newRow("20 entered, 2025, ZFP 3rd: 3 + 20 % of 21")
            << "2025" << 20 << finishersWith(20, 3, "ZFP") << 3 << 7.2f << "7,2z";
        QTest::newRow("20 entered, program's rules, ZFP 3rd: 3 + Round(4)")
            << "" << 20 << finishersWith(20, 3, "ZFP") << 3 << 7.0f << "7,0z";
        // With 13 entered the base is 14, and 20 % of 14 is 2.8; 2021 rounds this to 3, giving 5 +
        // 3 = 8, while 2025 keeps 5 + 2.8 = 7.8.
        QTest::newRow("13 entered, 2021, SCP 5th: 2.8 rounds to 3")
            << "2021" << 20 << finishersWith(13, 5, "SCP") << 5 << 8.0f << "8,0 ";
        QTest::newRow("13 entered, 2025, SCP 5th: 5 + 2.8")
            << "2025" << 20 << finishersWith(13, 5, "SCP") << 5 << 7.8f << "7,8 ";
        // 12 + 2.8 = 14.8 would exceed the 14 points of a DNF with 13 entered, so the score stops
        // at 14.
        QTest::newRow("13 entered, 2025, ZFP 12th: capped at DNF 14")
            << "2025" << 20 << finishersWith(13, 12, "ZFP") << 12 << 14.0f << "14,0z";
        // 30 % of 11 is 3.3, which 2021 rounds to 3, so the 4th place scores 4 + 3 = 7.
        QTest::newRow("10 entered, 2021, 30 %, ZFP 4th: 3.3 rounds to 3")
            << "2021" << 30 << finishersWith(10, 4, "ZFP") << 4 << 7.0f << "7,0z";
        // 20 % of 11 = 2.2; 25 % of 10 = 2.5 rounds upward, not to even.
        QTest::newRow("2021, half a point rounds upward")
            << "2021" << 25 << finishersWith(9, 2, "ZFP") << 2 << 5.0f << "5,0z";
        // 15 % of 11 = 1.65 rounds to 1.7.
        QTest::newRow("2025, 0.05 rounds upward")
            << "2025" << 15 << finishersWith(10, 2, "ZFP") << 2 << 3.7f << "3,7z";
        // Under 2025 each Z-flag penalty adds 4.2 to the 3rd place: 3 + 4.2 + 4.2 = 11.4.
        QTest::newRow("2025, two Z-flag penalties add up")
            << "2025" << 20 << finishersWith(20, 3, "ZFP 3 2") << 3 << 11.4f << "11,4z";
        // The typed 9 points replace the percentage penalty, and the marker changes from a blank
        // to s.
        QTest::newRow("2025, typed scoring penalty wins")
            << "2025" << 20 << finishersWith(13, 5, "SCP 5 9") << 5 << 9.0f << "9,0s";
        // With three entries a DNF scores 4; E2 is the entry holding NSC or UFD, and neither row
        // has a space, so the place check in penalty() is skipped.
        QTest::newRow("2021, NSC scores as DNF")
            << "2021" << 20 << QStringList{"1", "NSC", "2"} << 2 << 4.0f << "4,0 ";
        QTest::newRow("2025, UFD scores as BFD")
            << "2025" << 20 << QStringList{"1", "UFD", "2"} << 2 << 4.0f << "4,0 ";
    }
    void penalty() {
        QFETCH(QString, edition);
        QFETCH(int, percent);
        QFETCH(QStringList, results);
        QFETCH(int, penalised);
        QFETCH(float, points);
        QFETCH(QString, text);
        // The edition and percentage become the class's rules before the single race is scored.
        const WorkingSet set = scored(results, rulesOf(edition, percent));
        QCOMPARE(pointsOf(set, penalised), points);
        const RaceSlot& slot = entry(set, QStringLiteral("E%1").arg(penalised)).race(1);
        // The text ends in the code's marker or a blank: SCP scored by percentage shows a blank,
        // while a typed SCP shows s.
        QCOMPARE(racePointsText(slot), text);
        // The boats behind a penalised finisher keep their places.
        if (penalised < results.size() && results.at(penalised - 1).contains(QLatin1Char(' ')))
            QCOMPARE(pointsOf(set, penalised + 1), float(penalised + 1));
    }

    // A5.3: 20 entered, 15 came to the starting area.
    void startingArea_data() {
        // The dnf column is checked for both the DNF and the OCS entry.
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("a53");
        QTest::addColumn<float>("dnf");
        QTest::addColumn<float>("dnc");
        QTest::addColumn<float>("zfp");
        // With A5.3 the 15 boats that came to the starting area make DNF and OCS score 16, while
        // DNC stays at 21. The ZFP in 2nd place scores 2 + 20 % of 16 = 5.2 under 2025, and 2021
        // rounds 3.2 to 3 for 5.0.
        QTest::newRow("2025 with A5.3") << "2025" << true << 16.0f << 21.0f << 5.2f;
        QTest::newRow("2021 with A5.3") << "2021" << true << 16.0f << 21.0f << 5.0f;
        // Without A5.3 the base is the 21 of 20 entered: 2 + 4.2 = 6.2. The program's rules ignore
        // the A5.3 flag that rulesOf sets and round 4.2 to 4, giving 6.0.
        QTest::newRow("2025 without A5.3") << "2025" << false << 21.0f << 21.0f << 6.2f;
        QTest::newRow("program's rules") << "" << true << 21.0f << 21.0f << 6.0f;
    }
    void startingArea() {
        QFETCH(QString, edition);
        QFETCH(bool, a53);
        QFETCH(float, dnf);
        QFETCH(float, dnc);
        QFETCH(float, zfp);
        // 13 finishers (one with ZFP in 2nd place), a DNF, an OCS and five DNC.
        QStringList results = finishersWith(13, 2, "ZFP");
        // E14 is the DNF, E15 the OCS and E16 to E20 the DNC, so 13 + 1 + 1 = 15 boats count as
        // having come to the starting area.
        results << "DNF"
                << "OCS";
        for (int i = 0; i < 5; ++i)
            results << "DNC";
        const WorkingSet set = scored(results, rulesOf(edition, 20, a53));
        QCOMPARE(pointsOf(set, 2), zfp);
        QCOMPARE(pointsOf(set, 14), dnf);
        // The OCS entry is held to the same value as the DNF entry.
        QCOMPARE(pointsOf(set, 15), dnf);
        QCOMPARE(pointsOf(set, 20), dnc);
    }

    // The editions leave the bonus-point system as it is.
    void bonusPointsUnchanged() {
        const QStringList results{"1", "ZFP 2", "3", "4", "DNF"};
        // The same results are scored twice with the bonus-point system, once under the program's
        // rules and once under 2025 with 30 % and A5.3; every entry must score alike.
        const WorkingSet program = scored(results, rulesOf(""), "BPS");
        const WorkingSet edition = scored(results, rulesOf("2025", 30, true), "BPS");
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(pointsOf(edition, i), pointsOf(program, i));
    }

    // Without an edition NSC and UFD stay codes outside the list: scored as
    // non-finishers but without the flag, as always.
    void editionCodesOnlyUnderEditions() {
        using store::RulesEdition;
        // Under the program's rules or an unknown edition, NSC and UFD are not recognised at all.
        // Under an edition, lower case and a leading space are still accepted, NSC maps to DNF and
        // UFD to BFD.
        QCOMPARE(classifyCode(QStringLiteral("nsc"), RulesEdition::Program), ResultCode::Unknown);
        QCOMPARE(classifyCode(QStringLiteral("UFD"), RulesEdition::Unknown), ResultCode::Unknown);
        QCOMPARE(classifyCode(QStringLiteral(" NSC"), RulesEdition::Rrs2021), ResultCode::DNF);
        QCOMPARE(classifyCode(QStringLiteral("UFD"), RulesEdition::Rrs2025), ResultCode::BFD);
        QCOMPARE(classifyCode(QStringLiteral("XYZ"), RulesEdition::Rrs2025), ResultCode::Unknown);
        // An unknown edition offers the same pick list as no edition.
        QCOMPARE(codePickList(RulesEdition::Unknown), codePickList());
        const QStringList withCodes = codePickList(RulesEdition::Rrs2021);
        // 2021 adds exactly two lines, those for NSC and UFD.
        QCOMPARE(withCodes.size(), codePickList().size() + 2);
        // Returns the first four characters of the line after the first line that begins with
        // code. Pick lines are the code, a tab and a description, so four characters are the code
        // plus its tab; an empty string means the code was not found or was last.
        const auto after = [&](const char* code) {
            for (int i = 0; i + 1 < withCodes.size(); ++i)
                if (withCodes[i].startsWith(QLatin1String(code)))
                    return withCodes[i + 1].left(4);
            return QString();
        };
        QCOMPARE(after("DNF"), QStringLiteral("NSC\t"));
        QCOMPARE(after("BFD"), QStringLiteral("UFD\t"));
        // A lone NSC under the program's rules leaves the set's nonFinisher flag unset, while
        // under 2021 it counts as a non-finisher and sets the flag.
        const WorkingSet set = scored({"1", "NSC"}, rulesOf(""));
        QVERIFY(!set.codeFlags.nonFinisher);
        const WorkingSet edition = scored({"1", "NSC"}, rulesOf("2021"));
        QVERIFY(edition.codeFlags.nonFinisher);
    }

    void storedText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("a53");
        // The stored text is edition;percent;A5.3 flag. An empty text stands for the program's
        // rules with 20 % and no A5.3, and it round-trips back to empty.
        QTest::newRow("no option") << "" << int(store::RulesEdition::Program) << 20 << false;
        QTest::newRow("2021") << "2021;30;0" << int(store::RulesEdition::Rrs2021) << 30 << false;
        QTest::newRow("2025 A5.3")
            << "2025;20;1" << int(store::RulesEdition::Rrs2025) << 20 << true;
        // An edition not known here parses as Unknown, yet the round trip below still reproduces
        // "2029;20;0".
        QTest::newRow("newer edition")
            << "2029;20;0" << int(store::RulesEdition::Unknown) << 20 << false;
        // A percentage that cannot be read parses as 0, and for that row the round trip is
        // skipped.
        QTest::newRow("unreadable percent")
            << "2025;x;0" << int(store::RulesEdition::Rrs2025) << 0 << false;
    }
    void storedText() {
        QFETCH(QString, stored);
        QFETCH(int, edition);
        QFETCH(int, percent);
        QFETCH(bool, a53);
        const store::RacingRules rules = store::parseRacingRules(stored);
        QCOMPARE(int(rules.edition), edition);
        QCOMPARE(rules.penaltyPercent, percent);
        QCOMPARE(rules.a53, a53);
        // Only a zero percentage skips the round trip, since text rebuilt from 0 could not give
        // back the original characters.
        if (percent != 0)
            QCOMPARE(store::racingRulesText(rules), stored);
    }

    // An edition this version does not know, or a percentage outside its
    // range, stops the run before anything is scored.
    void unknownRulesRefused_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("newer edition") << "2029;20;0"
                                       << "Wettfahrtregeln \"2029\"";
        // Percentages must lie between 1 and 100, so 0 and 101 are refused with the same range
        // message.
        QTest::newRow("percent 0") << "2025;0;0"
                                   << "zwischen 1 und 100";
        QTest::newRow("percent 101") << "2021;101;0"
                                     << "zwischen 1 und 100";
    }
    void unknownRulesRefused() {
        QFETCH(QString, stored);
        QFETCH(QString, message);
        // Two plain finishers, so only the stored rules can cause the refusal.
        WorkingSet set = makeSet("LPS", 2);
        set.scoredClass().rules = store::parseRacingRules(stored);
        setRace(set, 1, {"1", "2"});
        ScriptedUi ui;
        // The check must return false and also mark the set as aborted, and the ScriptedUi must
        // have received exactly one message.
        QVERIFY(!checkBeforeScoring(set, RegattaScoringOptions(), ui));
        QVERIFY(set.aborted);
        QCOMPARE(ui.messages.size(), 1);
        // On failure the actual message text is printed.
        QVERIFY2(ui.messages.first().text.contains(message), qPrintable(ui.messages.first().text));
    }

    // A scoring penalty after a finish needs no typed points under an
    // edition; without a finish it still does.
    void scoringPenaltyChecks_data() {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("accepted");
        // Under an edition, SCP after a finishing place needs no typed points. Without a place, or
        // under the program's rules, the check refuses the result.
        QTest::newRow("2025, after a finish") << "2025"
                                              << "SCP 2" << true;
        QTest::newRow("2025, no finish") << "2025"
                                         << "SCP" << false;
        QTest::newRow("program's rules") << ""
                                         << "SCP 2" << false;
    }
    void scoringPenaltyChecks() {
        QFETCH(QString, edition);
        QFETCH(QString, result);
        QFETCH(bool, accepted);
        WorkingSet set = makeSet("LPS", 2);
        set.scoredClass().rules = rulesOf(edition);
        setRace(set, 1, {"1", result});
        ScriptedUi ui;
        // Only the returned flag is compared; the messages collected by ui are not inspected.
        QCOMPARE(checkBeforeScoring(set, RegattaScoringOptions(), ui), accepted);
    }
};

QTEST_GUILESS_MAIN(TestRacingRules)
#include "tst_racingrules.moc"
